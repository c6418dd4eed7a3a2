// AxisTurn: the rotation of one frame's turn of a spinning wheel about one
// local axis, kept for its angle: a frame's turn is the same quaternion as
// long as the angle is, so it is made again only when the angle changed
// (the speed, the frame time, or the sign of a zero).
#pragma once
#include <cmath>

#include "platform/core/Math.h"

namespace world {

struct AxisTurn {
  float angle = 0.f;
  eng::Quat q{1, 0, 0, 0};
  bool made = false;

  const eng::Quat& about(int axis, float degrees) {
    if (!made || degrees != angle || std::signbit(degrees) != std::signbit(angle)) {
      eng::Vec3 e(0.f);
      e[axis] = degrees;
      q = eng::quatFromEuler(e);
      angle = degrees;
      made = true;
    }
    return q;
  }
};

}  // namespace world
