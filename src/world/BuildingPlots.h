// BuildingPlots: tidies a scenery group's buildings (LevelProps::building:
// a house box with its collider, a roof, a plant room and the paved plot
// round it) after the builder has laid them, so that no two look as if they
// stood in each other. The colliders stay exactly where they are (levels
// keep their solids); only what is drawn changes:
//  - where two houses stand into each other, the first is drawn over both
//    (its box, roof and plot grown to hold the second's walls, as high as
//    the taller) and the second is drawn no more, so every collider stays
//    inside a house that shows;
//  - a plot's paved border is narrowed on the sides where it would reach
//    onto another house or an earlier plot.
#pragma once
#include <vector>

#include "world/GroundRect.h"
#include "world/LevelJson.h"

namespace world {

// The paved border round a house.
inline constexpr float kPlotBorder = 2.5f;

// The ground rectangle of what a building draws (its box), false if it has none.
bool houseLook(const lj::Json& building, GroundRect& out);
// Narrows the border of the building's plot, side by side, until it keeps off `keepOff`.
void trimPlot(lj::Json& building, const std::vector<GroundRect>& keepOff);
// Merges and trims the buildings among the children of `scenery` (those named "Building...").
void tidyBuildings(lj::Json& scenery);

}  // namespace world
