/*
 * Object positions are gathered into one axis-aligned rectangle, and four walls are then laid
 * along its widened edges. The gathering must be finished before the fence is made, since the
 * walls are sized from the bounds at that moment.
 */
#include "world/LevelBoundary.h"

#include <algorithm>

namespace world {

using namespace lj;

namespace {
constexpr float kWallHeight = 1.2f;  // the visible wall
constexpr float kWallThickness = 0.4f;
constexpr float kHoldHeight = 4.f;     // the collider: above the bus's body ...
constexpr float kHoldDepth = 1.f;      // ... and below the ground, so no edge lies at wheel level
constexpr float kHoldThickness = 2.f;  // more than the bus moves in one physics step at top speed

Json wall(const std::string& name, V2 centre, float yaw, float length) {
  Json w = placed(name, centre, 0.f, yaw);
  addComponent(w, renderer("box", vec3(length, kWallHeight, kWallThickness), mat("concreteWall"),
                           vec3(0, kWallHeight / 2.f, 0)));
  // The box is 5 high and centred at 1.5, so it spans -1 to 4. The added length carries it 1 past
  // each end, which fills the corners where two walls meet.
  addComponent(w, boxCollider(vec3(length + kHoldThickness, kHoldHeight + kHoldDepth, kHoldThickness),
                              vec3(0, (kHoldHeight - kHoldDepth) / 2.f, 0), false));
  return w;
}
}  // namespace

void BoundaryArea::add(V2 p, float r) {
  minX = std::min(minX, p.x - r);
  maxX = std::max(maxX, p.x + r);
  minZ = std::min(minZ, p.z - r);
  maxZ = std::max(maxZ, p.z + r);
}

void BoundaryArea::addObjects(const Json& entry, V2 parent) {
  if (entry.is_array()) {
    for (const Json& e : entry) addObjects(e, parent);
    return;
  }
  if (!entry.is_object()) return;
  V2 here = parent;
  if (entry.contains("position")) {
    const Json& p = entry["position"];
    // An entry without a usable position adds no point, but its children are still visited,
    // measured from the parent's place.
    if (p.is_array() && p.size() == 3 && p[0].is_number() && p[2].is_number()) {
      here = parent + V2{p[0].get<float>(), p[2].get<float>()};
      add(here);
    }
  }
  if (entry.contains("children")) addObjects(entry["children"], here);
}

Json boundaryFence(const BoundaryArea& area, float margin) {
  Json g = object("Boundary");
  // The untouched bounds are inverted and would give walls of negative length, so the group stays
  // childless.
  if (area.empty()) return g;
  const float x0 = area.minX - margin, x1 = area.maxX + margin;
  const float z0 = area.minZ - margin, z1 = area.maxZ + margin;
  const float cx = (x0 + x1) / 2.f, cz = (z0 + z1) / 2.f;
  addChild(g, wall("BoundaryNorth", {cx, z1}, 0.f, x1 - x0));
  addChild(g, wall("BoundarySouth", {cx, z0}, 0.f, x1 - x0));
  // A wall's length lies along its own x, so the quarter turn lays it along z.
  addChild(g, wall("BoundaryEast", {x1, cz}, 90.f, z1 - z0));
  addChild(g, wall("BoundaryWest", {x0, cz}, 90.f, z1 - z0));
  return g;
}

}  // namespace world
