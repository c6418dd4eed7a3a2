// wheelrotator: spins its object about the set local axes, `speed` degrees per
// second. Scene files put it on level objects; the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "world/AxisTurn.h"

namespace world {

class wheelrotator : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float speed = 360.f;  // degrees per second
  bool x = true, y = false, z = false;

  void onFrame() override;

 private:
  AxisTurn turns_[3];  // x, y, z
};

}  // namespace world
