// Turntable: turns its object slowly about `axis` (its up axis) in scaled time, so a
// menu's bus shows itself from every side (and stands still while the game's
// time does). On the main menu's turntable; the scene owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace frontend {

class Turntable : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float degreesPerSecond = 12.f;
  eng::Vec3 axis{0, 1, 0};  // in the object's own space
  void onFrame() override;
};

}  // namespace frontend
