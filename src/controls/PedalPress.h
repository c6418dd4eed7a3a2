// PedalPress: a driving-screen pedal goes down while it is held: its plate
// (the child "Plate") tilts away, shortened toward its hinge at the bottom,
// and darkens; it comes back up when let go. Held means the bus's input has
// that pedal down, so keys and a pad press it too.
// On the Gas and Brake controls; runs in the late frame.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/vehicle/VehicleInput.h"

namespace ctl {

class PedalPress : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::VehicleInput> input;
  std::string pedal = "gas";    // "gas" or "brake"
  float pressedHeight = 0.86f;  // of the plate's height, fully down

  bool pressed() const { return pressed_; }
  void onLateFrame() override;

 private:
  bool pressed_ = false;
  bool placed_ = false;
};

}  // namespace ctl
