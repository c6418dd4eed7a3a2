// Registration of the world folder's scene builders: "routeLevel" expands a
// route level file into the objects of that level (see RouteLevelBuilder);
// "parkingLevel" and "parkingBays" expand a parking level and a car park (its
// bay set) (see ParkingLevelBuilder).
#include "platform/core/Registry.h"
#include "world/ParkingLevelBuilder.h"
#include "world/RouteLevelBuilder.h"

void registerRouteBuilders(eng::Registry& reg) {
  // Their answers are kept with the level definitions (KeptAnswers): the scene
  // loader builds from the kept trees.
  reg.keptBuilder("routeLevel",
                  [](const nlohmann::json& params) { return world::RouteLevelBuilder::keptBuild(params); });
  reg.keptBuilder("parkingLevel",
                  [](const nlohmann::json& params) { return world::ParkingLevelBuilder::keptBuildLevel(params); });
  reg.keptBuilder("parkingBays",
                  [](const nlohmann::json& params) { return world::ParkingLevelBuilder::keptBuildBays(params); });
}
