// BuildingPlots: buildings that keep out of each other's way.
//
// Sections:
//   helpers        reading a building's frame, its look, its plot
//   trimPlot
//   tidyBuildings  merging houses that stand into each other, then the plots
#include "world/BuildingPlots.h"

#include <algorithm>
#include <string>

namespace world {

using namespace lj;

namespace {

struct Frame {
  V2 p;
  float yaw;
};
Frame frameOf(const Json& b) {
  const Json pos = b.value("position", Json::array({0, 0, 0}));
  return {{numberAt(pos, 0), numberAt(pos, 2)}, b.contains("rotation") ? numberAt(b["rotation"], 1) : 0.f};
}

// The box renderer of o (the first), or null.
Json* boxLook(Json& o) {
  if (!o.contains("components")) return nullptr;
  for (Json& c : o["components"])
    if (c.value("type", "") == "MeshRenderer" && c.value("mesh", "") == "box") return &c;
  return nullptr;
}
const Json* boxLook(const Json& o) { return boxLook(const_cast<Json&>(o)); }

Json* child(Json& o, const char* name) {
  if (!o.contains("children")) return nullptr;
  for (Json& c : o["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

GroundRect rectOf(const Frame& f, const Json& box) {
  const Json size = box.value("size", Json::array({1, 1, 1}));
  const Json centre = box.value("center", Json::array({0, 0, 0}));
  const GroundRect frame{f.p, f.yaw, 0, 0};
  return {frame.at(numberAt(centre, 0), numberAt(centre, 2)), f.yaw, std::fabs(numberAt(size, 0)) / 2.f,
          std::fabs(numberAt(size, 2)) / 2.f};
}

// The collider's rectangle.
bool solidOf(const Json& b, GroundRect& out) {
  for (const Json& c : b.value("components", Json::array()))
    if (c.value("type", "") == "BoxCollider") {
      out = rectOf(frameOf(b), c);
      return true;
    }
  return false;
}

struct Bounds {  // in the building's own frame
  float x0, x1, z0, z1, h;
};

// Draws the building's box, roof, plant room and plot over `b`.
void reshape(Json& building, const Bounds& b) {
  const float w = b.x1 - b.x0, d = b.z1 - b.z0, cx = (b.x0 + b.x1) / 2.f, cz = (b.z0 + b.z1) / 2.f;
  if (Json* box = boxLook(building)) {
    (*box)["size"] = vec3(w, b.h, d);
    (*box)["center"] = vec3(cx, b.h / 2.f, cz);
  }
  if (Json* roof = child(building, "Roof"))
    if (Json* r = boxLook(*roof)) {
      (*r)["size"] = vec3(w + 0.3f, 0.5f, d + 0.3f);
      (*r)["center"] = vec3(cx, b.h + 0.2f, cz);
    }
  if (Json* plant = child(building, "Plant"))
    if (Json* r = boxLook(*plant)) {
      (*r)["size"] = vec3(w * 0.3f, 1.6f, d * 0.25f);
      (*r)["center"] = vec3(cx + w * 0.15f, b.h + 1.2f, cz - d * 0.2f);
    }
  if (Json* plot = child(building, "Plot"))
    if (Json* r = boxLook(*plot)) {
      const float ph = numberAt((*r)["size"], 1);
      (*r)["size"] = vec3(w + 2.f * kPlotBorder, ph, d + 2.f * kPlotBorder);
      (*r)["center"] = vec3(cx, ph / 2.f, cz);
    }
}

}  // namespace

bool houseLook(const Json& building, GroundRect& out) {
  const Json* box = boxLook(building);
  if (!box) return false;
  out = rectOf(frameOf(building), *box);
  return true;
}

// ---------------------------------------------------------------- trimPlot

void trimPlot(Json& building, const std::vector<GroundRect>& keepOff) {
  Json* plot = child(building, "Plot");
  Json* r = plot ? boxLook(*plot) : nullptr;
  if (!r) return;
  const Frame f = frameOf(building);
  const GroundRect frame{f.p, f.yaw, 0, 0};
  const Json size = (*r)["size"];
  const Json centre = r->value("center", Json::array({0, numberAt(size, 1) / 2.f, 0}));
  // The house within: the plot less its border (the same all round as laid).
  const float cx = numberAt(centre, 0), cz = numberAt(centre, 2);
  const float wx = numberAt(size, 0) / 2.f - kPlotBorder, wz = numberAt(size, 2) / 2.f - kPlotBorder;
  if (wx <= 0.f || wz <= 0.f) return;
  auto rectWith = [&](const float e[4]) {  // borders +x, -x, +z, -z
    const float x0 = cx - wx - e[1], x1 = cx + wx + e[0], z0 = cz - wz - e[3], z1 = cz + wz + e[2];
    return GroundRect{frame.at((x0 + x1) / 2.f, (z0 + z1) / 2.f), f.yaw, (x1 - x0) / 2.f, (z1 - z0) / 2.f};
  };
  float edge[4] = {kPlotBorder, kPlotBorder, kPlotBorder, kPlotBorder};
  bool trimmed = false;
  for (int k = 0; k < 4; ++k) {
    float only[4] = {0, 0, 0, 0};
    for (only[k] = kPlotBorder; only[k] > 0.f && overlapsAny(rectWith(only), keepOff); only[k] -= 0.25f) trimmed = true;
    edge[k] = std::max(0.f, only[k]);
  }
  if (!trimmed) return;
  // Where two borders meet at a corner they may still reach in together.
  while (overlapsAny(rectWith(edge), keepOff) && *std::max_element(edge, edge + 4) > 0.f)
    for (float& e : edge) e = std::max(0.f, e - 0.25f);
  const float x0 = cx - wx - edge[1], x1 = cx + wx + edge[0], z0 = cz - wz - edge[3], z1 = cz + wz + edge[2];
  (*r)["size"] = vec3(x1 - x0, numberAt(size, 1), z1 - z0);
  (*r)["center"] = vec3((x0 + x1) / 2.f, numberAt(centre, 1), (z0 + z1) / 2.f);
}

// ---------------------------------------------------------------- tidyBuildings

void tidyBuildings(Json& scenery) {
  if (!scenery.contains("children")) return;
  std::vector<Json*> houses;
  for (Json& c : scenery["children"])
    if (c.value("name", "").rfind("Building", 0) == 0 && boxLook(c)) houses.push_back(&c);
  // Each house's drawn bounds in its own frame, and whether it still shows.
  std::vector<Bounds> bounds;
  std::vector<bool> shown(houses.size(), true);
  for (Json* h : houses) {
    const Json* box = boxLook(*h);
    const Json size = (*box)["size"], centre = box->value("center", Json::array({0, 0, 0}));
    const float cx = numberAt(centre, 0), cz = numberAt(centre, 2);
    bounds.push_back({cx - numberAt(size, 0) / 2.f, cx + numberAt(size, 0) / 2.f, cz - numberAt(size, 2) / 2.f,
                      cz + numberAt(size, 2) / 2.f, numberAt(size, 1)});
  }
  auto lookOf = [&](size_t i) {
    const Frame f = frameOf(*houses[i]);
    const Bounds& b = bounds[i];
    return GroundRect{GroundRect{f.p, f.yaw, 0, 0}.at((b.x0 + b.x1) / 2.f, (b.z0 + b.z1) / 2.f), f.yaw,
                      (b.x1 - b.x0) / 2.f, (b.z1 - b.z0) / 2.f};
  };
  for (size_t j = 1; j < houses.size(); ++j) {
    GroundRect solid;
    if (!solidOf(*houses[j], solid)) continue;
    for (size_t i = 0; i < j; ++i) {
      if (!shown[i] || !overlap(lookOf(i), solid)) continue;
      // House i is drawn over both: its bounds grown to hold j's walls.
      const Frame f = frameOf(*houses[i]);
      const V2 ax = rightOf(headingOf(f.yaw)), az = headingOf(f.yaw);
      Bounds& b = bounds[i];
      for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
          const V2 q = solid.at(sx * solid.hx, sz * solid.hz) - f.p;
          b.x0 = std::min(b.x0, dot(q, ax));
          b.x1 = std::max(b.x1, dot(q, ax));
          b.z0 = std::min(b.z0, dot(q, az));
          b.z1 = std::max(b.z1, dot(q, az));
        }
      b.h = std::max(b.h, bounds[j].h);
      reshape(*houses[i], b);
      // House j is drawn no more; its collider stays, inside house i.
      Json& hj = *houses[j];
      Json kept = Json::array();
      for (const Json& c : hj["components"])
        if (c.value("type", "") != "MeshRenderer") kept.push_back(c);
      hj["components"] = std::move(kept);
      hj.erase("children");
      shown[j] = false;
      break;
    }
  }
  // The plots, in order: each keeps off the other houses and the plots before it.
  std::vector<GroundRect> plotsSoFar;
  for (size_t i = 0; i < houses.size(); ++i) {
    if (!shown[i]) continue;
    std::vector<GroundRect> keepOff = plotsSoFar;
    for (size_t k = 0; k < houses.size(); ++k)
      if (k != i && shown[k]) keepOff.push_back(lookOf(k));
    trimPlot(*houses[i], keepOff);
    if (Json* plot = child(*houses[i], "Plot"))
      if (const Json* r = boxLook(*plot)) plotsSoFar.push_back(rectOf(frameOf(*houses[i]), *r));
  }
}

}  // namespace world
