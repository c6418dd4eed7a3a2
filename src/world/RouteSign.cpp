#include "world/RouteSign.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "state/SharedStatics.h"

namespace world {

int RouteSign::shownNumber() {
  const std::string scene = eng::World::sceneName();
  if (scene == "GameParking" && state::shared::LevelSelection::LevelNo > 0)
    return state::shared::LevelSelection::LevelNo;
  if (state::shared::levelPlay::LevelNo1 > 0) return state::shared::levelPlay::LevelNo1;
  return 1;
}

void RouteSign::onStart() {
  auto* r = gameObject()->getComponent<eng::MeshRenderer>();
  if (!r) return;
  eng::Material& m = r->makeMaterialOwn();
  m.setMainTexture("routeSign" + std::to_string(shownNumber()));
  // The sign's face looks forward, so its picture runs right to left in the
  // box's texture space: turned round, it reads from the street.
  m.setTextureScale("_MainTex", {-1.f, 1.f});
  m.setTextureOffset("_MainTex", {1.f, 0.f});
}

void RouteSign::bind(eng::Registry& reg) { reg.type<RouteSign>("RouteSign"); }

}  // namespace world
