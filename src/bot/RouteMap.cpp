/*
 * Turns the scene objects of a route level into a polyline measured by distance, then answers
 * questions about it. The points and their running distances are parallel arrays with the same
 * index. The line is built first, because stops, fuel zone and end are all placed by projecting
 * them onto it. Heights are dropped, so distances are measured on the ground plane. The later
 * queries index the arrays unchecked and rely on the two points that a successful read guarantees.
 */
#include "bot/RouteMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/World.h"

namespace bot {

using eng::GameObject;
using eng::Vec3;

namespace {

// The number after a name's prefix ("p12" -> 12, "Stop3" -> 3); -1 when there is none.
int suffix(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  char* end = nullptr;
  const long v = std::strtol(name.c_str() + prefix.size(), &end, 10);
  // The whole rest of the name must be the number: "p12b" stops at the "b" and gives -1, so a
  // stray copy of a point stays out of the line.
  return (end && *end == '\0' && v >= 0) ? static_cast<int>(v) : -1;
}

Vec3 flat(Vec3 v) { return Vec3(v.x, 0.f, v.z); }

}  // namespace

std::optional<RouteMap> RouteMap::read(int level, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<RouteMap> {
    if (error) *error = why;
    return std::nullopt;
  };
  GameObject* root = eng::World::find("Levels/Level" + std::to_string(level));
  if (!root) return fail("the scene has no route level " + std::to_string(level));
  if (!root->activeInHierarchy()) return fail("route level " + std::to_string(level) + " is not switched on");
  RouteMap m;
  m.root_ = eng::Handle<GameObject>(root);

  GameObject* route = root->findChild("Route");
  if (!route) return fail("route level " + std::to_string(level) + " has no driving line (Route)");
  std::vector<std::pair<int, Vec3>> pts;
  for (auto& c : route->children())
    if (int k = suffix(c->name(), "p"); k >= 0) pts.push_back({k, flat(c->transform().position())});
  // Children may stand in any order in the scene; the number in the name decides. Gaps in the
  // numbering do no harm.
  std::sort(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [k, p] : pts) {
    // A point within a millimetre of the last one kept is dropped, so no segment has zero length
    // and the distances strictly rise.
    if (!m.points_.empty() && glm::length(p - m.points_.back()) < 1e-3f) continue;
    m.s_.push_back(m.points_.empty() ? 0.f : m.s_.back() + glm::length(p - m.points_.back()));
    m.points_.push_back(p);
  }
  if (m.points_.size() < 2)
    return fail("route level " + std::to_string(level) + ": its driving line has fewer than two points");

  if (GameObject* stops = root->findChild("Stops")) {
    for (auto& c : stops->children()) {
      const int k = suffix(c->name(), "Stop");
      GameObject* vol = c->findChild("Volume");
      if (k < 0 || !vol) continue;
      RouteStop st;
      st.index = k;
      st.pick = vol->compareTag("pick");
      // A stop whose volume has neither tag is left out of the route.
      if (!st.pick && !vol->compareTag("dropPAs")) continue;
      // The volume's near face lies half its length before its centre.
      st.s = m.along(vol->transform().position()) - 2.5f;
      st.volume = eng::Handle<GameObject>(vol);
      if (GameObject* act = c->findChild("Active")) {
        st.active = eng::Handle<GameObject>(act);
        for (auto& w : act->children())
          if (suffix(w->name(), "Passenger") >= 0) st.walkers.emplace_back(w.get());
      }
      m.stops_.push_back(std::move(st));
    }
  }
  // Ordered by place on the line, not by the number in the name, which stays in index.
  std::sort(m.stops_.begin(), m.stops_.end(), [](const RouteStop& a, const RouteStop& b) { return a.s < b.s; });

  if (GameObject* zone = root->findChild("Fuel/Zone")) {
    // Without a zone fuelAt_ keeps its -1; a level may lack a station, but not an end volume.
    m.fuelZone_ = eng::Handle<GameObject>(zone);
    m.fuelAt_ = m.along(zone->transform().position());
  }
  GameObject* park = root->findChild("Park/Volume");
  if (!park) return fail("route level " + std::to_string(level) + " has no end volume (Park/Volume)");
  m.parkAt_ = m.along(park->transform().position()) - 3.f;
  return m;
}

float RouteMap::along(const Vec3& p) const {
  // A negative hint searches the whole line.
  int hint = -1;
  return project(p, hint);
}

float RouteMap::project(const Vec3& pos, int& hint) const {
  const Vec3 p = flat(pos);
  const int n = static_cast<int>(points_.size());
  int from = 0, to = n - 2;
  // Searches only from 3 segments behind the hint to 12 ahead: hint 20 looks at 17 to 32. Where
  // the line passes close to itself, this keeps the result from jumping to the other stretch.
  if (hint >= 0) {
    from = std::max(0, hint - 3);
    to = std::min(n - 2, hint + 12);
  }
  float best = 1e30f, bestS = 0.f;
  int bestI = from;
  for (int i = from; i <= to; ++i) {
    const Vec3 a = points_[static_cast<size_t>(i)], b = points_[static_cast<size_t>(i) + 1];
    const Vec3 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    // Clamped so that the nearest point stays on the segment, even when p lies beyond one of its
    // ends.
    const float t = l2 > 1e-9f ? std::clamp(glm::dot(p - a, ab) / l2, 0.f, 1.f) : 0.f;
    const Vec3 q = a + ab * t;
    const float d = glm::dot(p - q, p - q);
    if (d < best) {
      best = d;
      bestI = i;
      bestS = s_[static_cast<size_t>(i)] + (s_[static_cast<size_t>(i) + 1] - s_[static_cast<size_t>(i)]) * t;
    }
  }
  hint = bestI;
  return bestS;
}

Vec3 RouteMap::pointAt(float s) const {
  // Before the start and past the end the line runs straight on, so a look-ahead point beyond the
  // last one still exists.
  if (s <= 0.f) return points_.front() + directionAt(0.f) * s;
  if (s >= length()) return points_.back() + directionAt(length()) * (s - length());
  // Finds the first distance greater than s; the segment starts one before it. With distances 0,
  // 10, 25 and s = 10 that is index 2, so segment 1 at t = 0.
  const auto it = std::upper_bound(s_.begin(), s_.end(), s);
  const size_t i = static_cast<size_t>(it - s_.begin()) - 1;
  const float span = s_[i + 1] - s_[i];
  const float t = span > 1e-6f ? (s - s_[i]) / span : 0.f;
  return points_[i] + (points_[i + 1] - points_[i]) * t;
}

Vec3 RouteMap::directionAt(float s) const {
  const size_t n = points_.size();
  size_t i = 0;
  if (s >= length()) i = n - 2;
  else if (s > 0.f) i = static_cast<size_t>(std::upper_bound(s_.begin(), s_.end(), s) - s_.begin()) - 1;
  i = std::min(i, n - 2);
  const Vec3 d = points_[i + 1] - points_[i];
  const float l = glm::length(d);
  return l > 1e-6f ? d / l : Vec3(0, 0, 1);
}

float RouteMap::curvatureAt(float s, float span) const {
  const Vec3 a = directionAt(s - span), b = directionAt(s + span);
  // Rounding can push the dot product just past 1, where acos would give NaN.
  const float c = std::clamp(glm::dot(a, b), -1.f, 1.f);
  // Turned angle over the distance looked at: a right angle with span 5 gives 1.571 / 10, about
  // 0.157.
  return std::acos(c) / (2.f * span);
}

}  // namespace bot
