#include "world/wheelrotator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace world {

void wheelrotator::onFrame() {
  const float a = speed * eng::Time::deltaTime();
  eng::Transform& t = transform();
  if (x) t.rotate(eng::Vec3(a, 0, 0));
  if (y) t.rotate(eng::Vec3(0, a, 0));
  if (z) t.rotate(eng::Vec3(0, 0, a));
}

void wheelrotator::bind(eng::Registry& reg) {
  reg.type<wheelrotator>("wheelrotator")
      .field("speed", &wheelrotator::speed)
      .field("x", &wheelrotator::x)
      .field("y", &wheelrotator::y)
      .field("z", &wheelrotator::z);
}

}  // namespace world
