/*
 * Passes Player::count to the shared showHealth every frame; a count that went back to 4 would
 * leave the last value and colour.
 */
#include "missions/HealthParking.h"

#include "missions/MissionPanels.h"
#include "missions/Player.h"
#include "platform/core/Registry.h"

namespace mission {

void HealthParking::onFrame() { mission::showHealth(Player::count, HealthBarslider, fillarea); }

void HealthParking::bind(eng::Registry& reg) {
  reg.type<HealthParking>("HealthParking")
      .field("HealthBarslider", &HealthParking::HealthBarslider)
      .field("fillarea", &HealthParking::fillarea);
}

}  // namespace mission
