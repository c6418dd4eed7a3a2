// PadButtons: the game controller on the driving screen. Each entry of
// `bindings` ("button:object path", for example "a:Canvas/Controls/DoorRequest")
// makes that pad button press that dashboard button, as a tap on it would:
// only while it is shown, interactable and not under a dialog (a dialog's
// own buttons are walked by PadNavigator then). A pad button listed more than
// once presses the first of its buttons that can be pressed now, only that one. Driving itself (stick,
// d-pad, triggers, handbrake) is read by the bus's VehicleInput.
//
// While the pad is in use (its last input came after the last touch) the
// on-screen controls under `fade` fade out over `fadeSeconds`; a touch brings
// them back. When the pad is taken out during the level, the `unplug` button
// (the pause button) is pressed, so the bus does not drive on unattended.
//
// The driving screen holds one on its controls; the scene owns it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ctl {

class PadButtons : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<std::string> bindings;  // "a:Canvas/Controls/DoorRequest", ...
  eng::Handle<eng::GameObject> fade;  // the controls that fade while the pad drives
  std::string unplug;                 // object path of the button pressed when the pad goes
  float fadeSeconds = 0.4f;
  float alpha = 1.f;  // the controls' fade now, 0..1
  bool padInUse = false;

  void onStart() override;
  void onFrame() override;
  void onDisable() override;

 private:
  bool press(const std::string& path, const char* why);
  void setAlpha(float a);
  bool wasConnected_ = false;
};

}  // namespace ctl
