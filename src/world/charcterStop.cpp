/*
 * On contact with a "Car" object one figure is hidden and the other shown; either handle may be
 * empty, and the other is still handled.
 */
#include "world/charcterStop.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace world {

void charcterStop::onTriggerEnter(eng::GameObject& other) {
  if (!other.compareTag("Car")) return;
  if (char1) char1->setActive(false);
  if (char2) char2->setActive(true);
}

void charcterStop::bind(eng::Registry& reg) {
  reg.type<charcterStop>("charcterStop").field("char1", &charcterStop::char1).field("char2", &charcterStop::char2);
}

}  // namespace world
