/*
 * Lights three objects in turn from a routine that onStart begins and that has no end of its own.
 */
#include "world/MovingArrows.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace world {

void MovingArrows::onStart() { startRoutine(Arrows()); }

eng::Routine MovingArrows::Arrows() {
  // Each step sets all three states, so whatever the scene left active is put right on the first
  // pass. At speed 0.5 a full round takes 1.5 s.
  for (;;) {
    eng::setActive(one, true);
    eng::setActive(two, false);
    eng::setActive(three, false);
    co_await eng::WaitSeconds(speed);
    eng::setActive(one, false);
    eng::setActive(two, true);
    eng::setActive(three, false);
    co_await eng::WaitSeconds(speed);
    eng::setActive(one, false);
    eng::setActive(two, false);
    eng::setActive(three, true);
    co_await eng::WaitSeconds(speed);
  }
}

void MovingArrows::bind(eng::Registry& reg) {
  reg.type<MovingArrows>("MovingArrows")
      .field("one", &MovingArrows::one)
      .field("two", &MovingArrows::two)
      .field("three", &MovingArrows::three)
      .field("speed", &MovingArrows::speed)
      .routine("Arrows", &MovingArrows::Arrows);
}

}  // namespace world
