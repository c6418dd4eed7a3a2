/*
 * Aims at the target's position as it stands that frame; without a target the rotation is left
 * alone.
 */
#include "missions/cameraTaregt.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace mission {

void cameraTaregt::onFrame() {
  if (eng::GameObject* t = tragetPlayer.get()) transform().lookAt(t->transform().position());
}

void cameraTaregt::bind(eng::Registry& reg) {
  reg.type<cameraTaregt>("cameraTaregt").field("tragetPlayer", &cameraTaregt::tragetPlayer);
}

}  // namespace mission
