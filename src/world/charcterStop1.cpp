/*
 * An "idle" contact swaps the figures at once and starts a delayed routine that raises the static
 * isMove, which the charcterMove1 figures poll.
 */
#include "world/charcterStop1.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace world {

void charcterStop1::onTriggerEnter(eng::GameObject& other) {
  if (!other.compareTag("idle")) return;
  if (char1) char1->setActive(false);
  if (char2) char2->setActive(true);
  if (char3) char3->setActive(true);
  if (char4) char4->setActive(false);
  startRoutine(letWalk());
}

eng::Routine charcterStop1::letWalk() {
  co_await eng::WaitSeconds(3.5f);
  // Nothing here sets the flag back, so a further contact that runs the routine again leaves it
  // true.
  isMove = true;
}

void charcterStop1::bind(eng::Registry& reg) {
  reg.type<charcterStop1>("charcterStop1")
      .field("char1", &charcterStop1::char1)
      .field("char2", &charcterStop1::char2)
      .field("char3", &charcterStop1::char3)
      .field("char4", &charcterStop1::char4)
      .routine("letWalk", &charcterStop1::letWalk);
  // The flag belongs to the class rather than to one volume, so it is registered apart from the
  // fields.
  reg.staticField("charcterStop1.isMove", &charcterStop1::isMove);
}

}  // namespace world
