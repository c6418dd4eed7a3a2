/*
 * Passes on the static count each frame and keeps no copy.
 */
#include "missions/HealthBar.h"

#include "missions/MissionPanels.h"
#include "world/trigger.h"

void HealthBar::onFrame() { mission::showHealth(trigger::count, HealthBarslider, fillarea); }
