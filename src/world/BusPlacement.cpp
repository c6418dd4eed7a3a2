/*
 * Makes the start point a bare entry at height 0, with no components.
 */
#include "world/BusPlacement.h"

namespace world {

lj::Json startPoint(lj::V2 p, float yaw) { return lj::placed("Start", p, 0.f, yaw); }

}  // namespace world
