/*
 * One-shot link in a chain of targets: the player's entry switches this volume off and the next
 * target on.
 */
#include "world/pickTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace world {

void pickTrigger::onTriggerEnter(eng::GameObject& other) {
  if (!other.compareTag("Player")) return;
  gameObject()->setActive(false);  // fires once
  // The volume is already off by now, so a missing target is logged once, not retried.
  if (!parkObj.empty() && parkObj[0]) parkObj[0]->setActive(true);
  else eng::Log::error("pickTrigger on " + gameObject()->path() + ": no target (parkObj[0]) to show");
}

void pickTrigger::bind(eng::Registry& reg) {
  reg.type<pickTrigger>("pickTrigger").field("parkObj", &pickTrigger::parkObj);
}

}  // namespace world
