// LevelBoundary: the fence round a level's ground. The ground plane of the
// mission scenes reaches far past every level; without a boundary the bus
// could drive off the route or out of the car park into endless grass. The
// level builders gather where a level's objects stand (BoundaryArea), and
// boundaryFence() closes that area, widened by a margin, with four walls: box
// colliders that hold the bus, taller than it and thick enough that it cannot
// slip through in one physics step, each with a plain low concrete wall as its
// visible mesh. The objects are named "Boundary" (the group) and
// "BoundaryNorth", "BoundarySouth", "BoundaryEast", "BoundaryWest", carry no
// tag (touching them costs no life or hit) and may be restyled freely as long
// as the colliders stay.
#pragma once
#include "world/LevelJson.h"

namespace world {

// The rectangle on the ground (x, z) that a level's objects cover.
struct BoundaryArea {
  float minX = 1e9f, minZ = 1e9f, maxX = -1e9f, maxZ = -1e9f;
  bool empty() const { return minX > maxX || minZ > maxZ; }
  // Widens the area to hold a disc of radius r round p.
  void add(lj::V2 p, float r = 0.f);
  // Every object of a built level entry (or an array of them), where it
  // stands: nested positions add up (their parents' turns are ignored, which
  // the margin covers).
  void addObjects(const lj::Json& entry, lj::V2 parent = {0.f, 0.f});
};

// The "Boundary" group: four walls along the area widened by `margin` metres.
lj::Json boundaryFence(const BoundaryArea& area, float margin);

}  // namespace world
