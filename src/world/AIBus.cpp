/*
 * Stops the bus that BusAI refers to when this object's trigger meets the tagged volume. The bus
 * is reached through the handle, so it need not be the object carrying this script.
 */
#include "world/AIBus.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/RigidBody.h"

namespace world {

void AIBus::onTriggerEnter(eng::GameObject& other) {
  if (!other.compareTag("complete")) return;
  eng::GameObject* bus = BusAI.get();
  // An empty handle and a bus without a body end in the same error line.
  if (auto* rb = bus ? bus->getComponent<eng::RigidBody>() : nullptr) {
    rb->setKinematic(true);
    // A bus that a path mover drives stops dead too.
    if (auto* mover = bus->getComponent<eng::PathMover>()) mover->switchOff();
  } else eng::Log::error("AIBus on " + gameObject()->path() + ": BusAI has no RigidBody");
}

void AIBus::bind(eng::Registry& reg) { reg.type<AIBus>("AIBus").field("BusAI", &AIBus::BusAI); }

}  // namespace world
