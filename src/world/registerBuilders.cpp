// Registration of the world folder's scene builders: "routeLevel" expands a
// route level file into the objects of that level (see RouteLevelBuilder);
// "parkingLevel" and "parkingBays" expand a parking level and a car park (its
// bay set) (see ParkingLevelBuilder).
#include "platform/core/Registry.h"
#include "world/ParkingLevelBuilder.h"
#include "world/RouteLevelBuilder.h"

void registerRouteBuilders(eng::Registry& reg) {
  reg.builder("routeLevel", [](const nlohmann::json& params) { return world::RouteLevelBuilder::build(params); });
  reg.builder("parkingLevel",
              [](const nlohmann::json& params) { return world::ParkingLevelBuilder::buildLevel(params); });
  reg.builder("parkingBays",
              [](const nlohmann::json& params) { return world::ParkingLevelBuilder::buildBays(params); });
}
