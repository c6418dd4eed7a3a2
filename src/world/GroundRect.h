// GroundRect: an oriented rectangle on the ground (x, z), turned by a yaw in
// degrees like the level objects, and whether two of them overlap; used by
// the scenery builders to keep things clear of one another.
#pragma once
#include <cmath>
#include <utility>
#include <vector>

#include "world/LevelJson.h"

namespace world {

struct GroundRect {
  lj::V2 c;                       // the middle
  float yaw = 0, hx = 0, hz = 0;  // the turn; half its size across (x) and along (z)
  lj::V2 axisX() const { return lj::rightOf(lj::headingOf(yaw)); }
  lj::V2 axisZ() const { return lj::headingOf(yaw); }
  // The point at (x, z) of its own frame.
  lj::V2 at(float x, float z) const { return c + axisX() * x + axisZ() * z; }
};

// Whether a and b overlap (touching is not overlapping).
inline bool overlap(const GroundRect& a, const GroundRect& b) {
  for (const GroundRect* r : {&a, &b})
    for (lj::V2 axis : {r->axisX(), r->axisZ()}) {
      auto extent = [&](const GroundRect& q) {
        const float mid = lj::dot(q.c, axis);
        const float reach = q.hx * std::fabs(lj::dot(q.axisX(), axis)) + q.hz * std::fabs(lj::dot(q.axisZ(), axis));
        return std::pair<float, float>(mid - reach, mid + reach);
      };
      const auto [a0, a1] = extent(a);
      const auto [b0, b1] = extent(b);
      if (a1 <= b0 || b1 <= a0) return false;
    }
  return true;
}

inline bool overlapsAny(const GroundRect& r, const std::vector<GroundRect>& all) {
  for (const GroundRect& q : all)
    if (overlap(r, q)) return true;
  return false;
}

}  // namespace world
