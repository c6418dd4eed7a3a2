/*
 * Turns the object a little each frame in proportion to the frame's length, so the speed doesn't
 * depend on the frame rate: at 12 degrees per second a full turn takes 30 s.
 */
#include "frontend/Turntable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace frontend {

void Turntable::onFrame() { gameObject()->transform().rotate(axis * (degreesPerSecond * eng::Time::deltaTime())); }

void Turntable::bind(eng::Registry& reg) {
  reg.type<Turntable>("Turntable")
      .field("degreesPerSecond", &Turntable::degreesPerSecond)
      .field("axis", &Turntable::axis);
}

}  // namespace frontend
