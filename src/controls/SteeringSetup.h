// SteeringSetup: the steering mode of the player's settings on the driving
// screen, tilt included. The runner has already shown the wheel or the
// buttons and put the sensitivity on the bus's input when the scene loaded
// (missions/DrivingSettings); at start this shows the controls of the mode
// once more with tilting among them: the wheel (`wheel`, the frame of the
// on-screen wheel), the left and right buttons (`buttons`), or neither, which
// switches the scene's TiltSteering (`tilt`) on with the saved calibration.
// A tilt mode saved on a device without the sensor drives with the wheel (the
// saved choice stays as it is). A mode chosen while the scene runs (the
// driving screen's own Wheel and Keys buttons, which save it) is shown at
// once, so those buttons also end tilting. `choose` saves and shows a mode;
// `Apply` applies the saved settings again.
//
// The driving screen holds one on its controls; the scene owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "state/PlayerSettings.h"

namespace ctl {

class SteeringSetup : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> wheel;    // the on-screen wheel's frame
  eng::Handle<eng::GameObject> buttons;  // the left and right buttons
  eng::Handle<eng::GameObject> tilt;     // the object with the TiltSteering
  int mode = 0;                          // the mode in use: 0 wheel, 1 buttons, 2 tilt

  void onStart() override;
  void onDestroy() override;
  void Apply();
  void choose(int mode);

 private:
  void show(state::settings::SteeringMode m);
  int listener_ = 0;
};

}  // namespace ctl
