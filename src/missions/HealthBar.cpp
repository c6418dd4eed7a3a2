/*
 * Hands the route damage count to showHealth every frame; a count of 4 writes nothing, so the
 * scene's own look stays.
 */
#include "missions/HealthBar.h"

#include "missions/MissionPanels.h"
#include "platform/core/Registry.h"
#include "world/trigger.h"

namespace mission {

void HealthBar::onFrame() { mission::showHealth(world::trigger::count, HealthBarslider, fillarea); }

void HealthBar::bind(eng::Registry& reg) {
  reg.type<HealthBar>("HealthBar")
      .field("HealthBarslider", &HealthBar::HealthBarslider)
      .field("fillarea", &HealthBar::fillarea);
}

}  // namespace mission
