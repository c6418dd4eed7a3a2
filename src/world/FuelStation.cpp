/*
 * Entry remembers the bus and zeroes a standing clock, which the frame update runs while the bus
 * is slow; when it is full, the dialog opens and the bus turns kinematic.
 */
#include "world/FuelStation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "world/PlayerBus.h"

namespace world {

void FuelStation::onTriggerEnter(eng::GameObject& other) {
  if (!other.compareTag("Player")) return;
  bus_ = eng::Handle<eng::GameObject>(&other);
  stood_ = 0;
}

void FuelStation::onTriggerExit(eng::GameObject& other) {
  if (&other != bus_.get()) return;
  bus_.reset();
  opened_ = false;
}

void FuelStation::onFrame() {
  eng::GameObject* bus = bus_.get();
  if (!bus || opened_ || !dialog) return;
  auto* body = bus->getComponent<eng::RigidBody>();
  if (!body || body->isKinematic) return;  // already held by a stop, a dialog or a panel
  const float kmh = glm::length(body->velocity()) * 3.6f;
  // Speed is converted from m/s, so the default limit is about 0.42 m/s; one faster frame restarts
  // the count.
  stood_ = kmh < stopSpeed ? stood_ + eng::Time::deltaTime() : 0.f;
  if (stood_ < stopSeconds) return;
  // Stays set until the exit, so a bus released but still standing here does not reopen the
  // dialog.
  opened_ = true;
  dialog->setActive(true);
  world::playerBus::setKinematic(true, "FuelStation");
}

void FuelStation::bind(eng::Registry& reg) {
  reg.type<FuelStation>("FuelStation")
      .field("dialog", &FuelStation::dialog)
      .field("stopSpeed", &FuelStation::stopSpeed)
      .field("stopSeconds", &FuelStation::stopSeconds);
}

}  // namespace world
