// BusPlacement: where a level puts the player's bus. Every level root carries
// a child "Start" whose position and heading the mission controller gives the
// bus; the builders place it with the bus's size in mind (the bus's centre is
// half a length behind its front bumper). The start point is made even when a
// level's other objects wait to be built (LevelContent), because the
// controllers reach it by path when the scene loads.
#pragma once
#include "world/LevelJson.h"

namespace world {

struct BusSize {
  // Body length, half width, and how far behind the front bumper the door's centre is.
  static constexpr float kLength = 11.f;
  static constexpr float kHalfWidth = 1.25f;
  static constexpr float kDoorBehindFront = 1.5f;
};

// The start point entry "Start" at p, heading yaw (degrees).
lj::Json startPoint(lj::V2 p, float yaw);

}  // namespace world
