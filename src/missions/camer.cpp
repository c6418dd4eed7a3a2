/*
 * Looks up the tagged camera once at start and aims at its current position each frame; with none
 * found, the rotation stays as it is.
 */
#include "missions/camer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace mission {

void camer::onStart() { cameraobject = eng::World::findWithTag("MainCamera"); }

void camer::onFrame() {
  if (eng::GameObject* c = cameraobject.get()) transform().lookAt(c->transform().position());
}

void camer::bind(eng::Registry& reg) { reg.type<camer>("camer").field("cameraobject", &camer::cameraobject); }

}  // namespace mission
