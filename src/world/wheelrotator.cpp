/*
 * Turns the object by an angle scaled to the frame time, so the speed does not depend on the frame
 * rate: 360 over 0.02 s gives 7.2 degrees.
 */
#include "world/wheelrotator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace world {

void wheelrotator::onFrame() {
  const float a = speed * eng::Time::deltaTime();
  eng::Transform& t = transform();
  // The same products as Transform::rotate, in the same order.
  if (x) t.setLocalRotation(t.localRotation() * turns_[0].about(0, a));
  // Multiplied on the right, so this turn is about the y axis as the x turn left it.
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
