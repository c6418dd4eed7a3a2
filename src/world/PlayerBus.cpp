/*
 * Finds the tagged bus afresh on each call and caches nothing; setKinematic builds on body(), so a
 * tagged object without a rigid body counts as no bus: it logs an error and returns false.
 */
#include "world/PlayerBus.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"

namespace world::playerBus {

eng::RigidBody* body() {
  eng::GameObject* bus = eng::World::findWithTag("Player");
  return bus ? bus->getComponent<eng::RigidBody>() : nullptr;
}

bool setKinematic(bool on, const char* who) {
  eng::RigidBody* rb = body();
  if (!rb) {
    eng::Log::error(std::string(who) + ": no bus with a physics body tagged \"Player\" in scene \"" +
                    eng::World::sceneName() + "\"");
    return false;
  }
  rb->setKinematic(on);
  return true;
}

}  // namespace world::playerBus
