/*
 * Swaps two figures on a vehicle's entry; an unset handle is skipped.
 */
#include "world/charcterStop.h"

#include "platform/core/GameObject.h"

void charcterStop::onTriggerEnter(eng::GameObject& other) {
  if (!other.compareTag("Car")) return;
  if (char1) char1->setActive(false);
  if (char2) char2->setActive(true);
}
