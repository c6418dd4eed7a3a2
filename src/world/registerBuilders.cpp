// Registration of the world folder's scene builders: "routeLevel" expands a
// route level file into the objects of that level (see RouteLevelBuilder).
#include "platform/core/Registry.h"
#include "world/RouteLevelBuilder.h"

void registerRouteBuilders(eng::Registry& reg) {
  reg.builder("routeLevel", [](const nlohmann::json& params) { return world::RouteLevelBuilder::build(params); });
}
