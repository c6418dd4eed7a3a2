// BusPlacement: where a level puts the player's bus. Every level root carries
// a child "Start" whose position and heading the mission controller gives the
// bus; the builders place it with the bus's size in mind (BusDefinition: its centre is
// half a length behind its front bumper). The start point is made even when a
// level's other objects wait to be built (LevelContent), because the
// controllers reach it by path when the scene loads.
#pragma once
#include "state/BusDefinition.h"
#include "world/LevelJson.h"

namespace world {

// The start point entry "Start" at p, heading yaw (degrees).
lj::Json startPoint(lj::V2 p, float yaw);

}  // namespace world
