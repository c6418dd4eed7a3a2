// SteeringSetup: applies the player's steering settings to the driving screen
// at the start of every mission scene, and saves a steering choice made there.
//
// At start it reads the steering settings (state/PlayerSettings.h) and
//   - shows the controls of the mode: the wheel (`wheel`, the frame of the
//     on-screen wheel) for the wheel, the left and right buttons (`buttons`)
//     for the buttons, neither for tilting, which switches the scene's
//     TiltSteering (`tilt`) on; a tilt mode saved on a device without the
//     sensor drives with the wheel (the saved choice stays as it is);
//   - applies the sensitivity: the wheel reaches full lock after
//     270 / sensitivity degrees of turning, the buttons (and keys) after
//     their ramp time / sensitivity, the pad's stick steers its value times
//     the sensitivity and the tilt its roll times it;
//   - gives TiltSteering the saved calibration.
// `choose` (bound beside the driving screen's own wheel and keys buttons)
// saves the mode picked there; `Apply` applies the saved settings again.
//
// The driving screen holds one on its controls; the scene owns it.
#pragma once
#include "state/PlayerSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class SteeringSetup : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> wheel;    // the on-screen wheel's frame
  eng::Handle<eng::GameObject> buttons;  // the left and right buttons
  eng::Handle<eng::GameObject> tilt;     // the object with the TiltSteering
  eng::Handle<eng::GameObject> bus;      // the player's bus (its VehicleInput)
  int mode = 0;                          // the mode in use: 0 wheel, 1 buttons, 2 tilt

  void onStart() override;
  void Apply();
  void choose(int mode);

 private:
  void show(settings::SteeringMode m);
  bool captured_ = false;
  float wheelAngle_ = 270.f;   // the design's values, before any sensitivity
  float keySeconds_ = 0.9f;
  float keyReturn_ = 0.5f;
};
