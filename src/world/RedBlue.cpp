/*
 * Starts one endless routine that shows one object and hides the other, red first, then suspends
 * for 0.2 s before swapping them, so a full cycle takes 0.4 s.
 */
#include "world/RedBlue.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace world {

void RedBlue::onStart() { startRoutine(Flash()); }

eng::Routine RedBlue::Flash() {
  for (;;) {
    eng::setActive(_Red, true);
    eng::setActive(_Blue, false);
    co_await eng::WaitSeconds(0.2f);
    eng::setActive(_Red, false);
    eng::setActive(_Blue, true);
    co_await eng::WaitSeconds(0.2f);
  }
}

void RedBlue::bind(eng::Registry& reg) {
  reg.type<RedBlue>("RedBlue")
      .field("_Red", &RedBlue::_Red)
      .field("_Blue", &RedBlue::_Blue)
      .routine("Flash", &RedBlue::Flash);
}

}  // namespace world
