#include "world/wheelrotator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace world {

// A frame's turn about one axis is the same quaternion as long as the angle is:
// it is made again only when the speed or the frame time changed.
const eng::Quat& wheelrotator::Turn::about(int axis, float degrees) {
  if (!made || degrees != angle || std::signbit(degrees) != std::signbit(angle)) {
    eng::Vec3 e(0.f);
    e[axis] = degrees;
    q = eng::quatFromEuler(e);
    angle = degrees;
    made = true;
  }
  return q;
}

void wheelrotator::onFrame() {
  const float a = speed * eng::Time::deltaTime();
  eng::Transform& t = transform();
  // The same products as Transform::rotate, in the same order.
  if (x) t.setLocalRotation(t.localRotation() * turns_[0].about(0, a));
  if (y) t.setLocalRotation(t.localRotation() * turns_[1].about(1, a));
  if (z) t.setLocalRotation(t.localRotation() * turns_[2].about(2, a));
}

void wheelrotator::bind(eng::Registry& reg) {
  reg.type<wheelrotator>("wheelrotator")
      .field("speed", &wheelrotator::speed)
      .field("x", &wheelrotator::x)
      .field("y", &wheelrotator::y)
      .field("z", &wheelrotator::z);
}

}  // namespace world
