/*
 * Same display call as the route slider, fed from the parking count.
 */
#include "missions/HealthParking.h"

#include "missions/MissionPanels.h"
#include "missions/Player.h"

void HealthParking::onFrame() { mission::showHealth(Player::count, HealthBarslider, fillarea); }
