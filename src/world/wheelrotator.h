// wheelrotator: spins its object about the set local axes, `speed` degrees per
// second. Scene files put it on level objects; the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace world {

class wheelrotator : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float speed = 360.f;  // degrees per second
  bool x = true, y = false, z = false;

  void onFrame() override;

 private:
  // The rotation of one frame's turn about an axis, kept for its angle.
  struct Turn {
    float angle = 0.f;
    eng::Quat q{1, 0, 0, 0};
    bool made = false;
    const eng::Quat& about(int axis, float degrees);
  };
  Turn turns_[3];  // x, y, z
};

}  // namespace world
