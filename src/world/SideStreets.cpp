// SideStreets: the side streets of a route level.
//
// Sections:
//   helpers       ground rectangles of colliders, overlap, the footprint
//   trimPlot      a building plot's border narrowed where a street comes
//   choose        the spots, clear of everything the level holds
//   make          asphalt, kerbs, pavements and corners, the closing hedge
#include "world/SideStreets.h"

#include <algorithm>
#include <cmath>

#include "world/BuildingPlots.h"
#include "world/GroundRect.h"
#include "world/LevelJson.h"
#include "world/RoadPieces.h"

namespace world {

using namespace lj;

namespace {

constexpr float kPieceStep = 4.f;  // the main road's kerb and pavement pieces

using Rect = GroundRect;

// The ground rectangles of every collider below o, o placed at `at` turned
// by `yaw` (levels turn things about y only).
void solids(const Json& o, V2 at, float yaw, std::vector<Rect>& out) {
  if (!o.is_object()) return;
  const Json pos = o.value("position", Json::array({0, 0, 0}));
  const V2 p = at + rightOf(headingOf(yaw)) * numberAt(pos, 0) + headingOf(yaw) * numberAt(pos, 2);
  const float y = yaw + (o.contains("rotation") ? numberAt(o["rotation"], 1) : 0.f);
  for (const Json& c : o.value("components", Json::array())) {
    const std::string type = c.value("type", "");
    const Json centre = c.value("center", Json::array({0, 0, 0}));
    const V2 cc = p + rightOf(headingOf(y)) * numberAt(centre, 0) + headingOf(y) * numberAt(centre, 2);
    if (type == "BoxCollider") {
      const Json size = c.value("size", Json::array({1, 1, 1}));
      out.push_back({cc, y, std::fabs(numberAt(size, 0)) / 2.f, std::fabs(numberAt(size, 2)) / 2.f});
    } else if (type == "SphereCollider" || type == "CapsuleCollider") {
      const float r = c.value("radius", 0.5f);
      out.push_back({cc, 0.f, r, r});
    }
  }
  // A house may be drawn wider than its collider (two houses drawn as one).
  GroundRect look;
  if (o.value("name", "").rfind("Building", 0) == 0 && houseLook(o, look)) {
    look.c = at + rightOf(headingOf(yaw)) * dot(look.c, rightOf(headingOf(0.f))) +
             headingOf(yaw) * dot(look.c, headingOf(0.f));
    look.yaw += yaw;
    out.push_back(look);
  }
  for (const Json& ch : o.value("children", Json::array())) solids(ch, p, y, out);
}

// How far the mouth reaches along the main road: its asphalt, kerbs and pavements.
constexpr float kMouthHalf = SideStreets::kWidth / 2.f + SideStreets::kKerb + SideStreets::kWalk;

// What the side street takes of the ground, `margin` wider all round: its
// asphalt, pavements and the hedge at its end; and the strip of the main
// road's kerb and pavement its corners take (as far as the pieces left out).
std::vector<Rect> footprint(const Road& road, const SideStreetSpot& s, float margin) {
  const float half = road.width() / 2.f, sign = static_cast<float>(s.side);
  const float out = s.length + 1.f + margin;
  const float strip = SideStreets::kKerb + SideStreets::kMainWalk + margin;
  return {
      {road.side(s.at, sign * (half + out / 2.f)), road.yaw(s.at), out / 2.f, kMouthHalf + margin},
      {road.side(s.at, sign * (half + strip / 2.f)), road.yaw(s.at), strip / 2.f, kMouthHalf + kPieceStep + margin}};
}

}  // namespace

// ---------------------------------------------------------------- choose

bool SideStreets::takesPiece(const SideStreetSpot& spot, float pieceMiddle, int side) {
  return side == spot.side && std::fabs(pieceMiddle - spot.at) < kMouthHalf + kPieceStep / 2.f;
}

bool SideStreets::covers(const Road& road, const SideStreetSpot& spot, lj::V2 p, float margin) {
  for (const Rect& r : footprint(road, spot, margin)) {
    const V2 d = p - r.c;
    if (std::fabs(dot(d, r.axisX())) <= r.hx && std::fabs(dot(d, r.axisZ())) <= r.hz) return true;
  }
  return false;
}

std::vector<SideStreetSpot> SideStreets::choose(const RouteLevelDef& def, const std::vector<const Json*>& objects) {
  const Road& road = *def.road;
  const float half = road.width() / 2.f, end = def.end(), parkAt = def.parkAt();
  std::vector<Rect> taken;
  for (const Json* o : objects) solids(*o, {0, 0}, 0.f, taken);
  std::vector<float> junctions;
  const Json& file = def.file;
  if (file.contains("world") && file["world"].is_object() && file["world"].contains("junctions") &&
      file["world"]["junctions"].is_array())
    for (const Json& j : file["world"]["junctions"])
      if (j.is_number()) junctions.push_back(j.get<float>());

  // Where StreetMarkings may lay a zebra crossing: every 88 m from 46 m, on
  // a straight stretch away from the fuel station, the stops with the
  // guide arrows before them, and the junctions.
  std::vector<float> crossings;
  for (float z = 46.f; z < end; z += 88.f) {
    bool free = road.bendWithin(z - 8.f, z + 8.f) < 0.05f && std::fabs(def.fuelAt - z) >= 20.f;
    for (const RouteStopDef& st : def.stops)
      free = free && std::fabs(st.at - z) >= 16.f && !(z - 3.f < st.at - 20.f && st.at - 37.f < z + 3.f);
    for (float j : junctions) free = free && !(z - 3.f < j + 26.f && j - 30.f < z + 3.f);
    if (free) crossings.push_back(z);
  }

  auto clear = [&](const SideStreetSpot& c) {
    // Straight across the mouth and as far as its corners reach.
    const float reach = kMouthHalf + kPieceStep + 1.f;
    if (road.bendWithin(c.at - reach, c.at + reach) >= 0.04f) return false;
    // The stops' shelters and passengers and the fuel station stand on the right.
    for (const RouteStopDef& st : def.stops)
      if (std::fabs(st.at - c.at) < (c.side > 0 ? 21.f : 14.f)) return false;
    if (std::fabs(def.fuelAt - c.at) < (c.side > 0 ? 21.f : 14.f)) return false;
    // The junctions' signals, side roads and volumes.
    for (float j : junctions)
      if (std::fabs(j - c.at) < 22.f) return false;
    // The zebra crossings StreetMarkings paints need their pavements.
    for (float z : crossings)
      if (std::fabs(z - c.at) < 10.f) return false;
    // Where the bus swerves round a block into the other lane.
    for (const RouteBlockDef& b : def.blocks)
      if (c.at > b.at - 45.f && c.at < b.at + 25.f) return false;
    const std::vector<Rect> ground = footprint(road, c, 0.5f);
    for (const Rect& t : taken)
      if (overlapsAny(t, ground)) return false;
    const Rect& f = ground[0];
    // Off the road where it comes back round.
    for (float x = -f.hx; x <= f.hx + 1e-3f; x += 2.f)
      for (float z = -f.hz; z <= f.hz + 1e-3f; z += 2.f) {
        const V2 p = f.c + f.axisX() * x + f.axisZ() * z;
        for (float q = 0.f; q <= end; q += 2.f)
          if (std::fabs(q - c.at) > f.hz + 2.f && len(road.at(q).p - p) < half + 2.f) return false;
      }
    return true;
  };

  std::vector<SideStreetSpot> spots;
  float next = 36.f;
  for (float at = next; at < parkAt - 20.f && static_cast<int>(spots.size()) < kMost; at += 1.f) {
    if (at < next) continue;
    // Take turns at the side to look at first, so the streets come from both.
    const int first = spots.size() % 2 ? 1 : -1;
    bool found = false;
    for (int side : {first, -first})
      for (float l = kLength; l >= kShortest && !found; l -= 2.f)
        if (clear({at, side, l})) {
          spots.push_back({at, side, l});
          next = at + 50.f;
          found = true;
        }
  }
  return spots;
}

void SideStreets::trimPlot(const Road& road, const std::vector<SideStreetSpot>& spots, Json& building) {
  std::vector<Rect> streets;
  for (const SideStreetSpot& s : spots)
    for (const Rect& f : footprint(road, s, 0.f)) streets.push_back(f);
  world::trimPlot(building, streets);
}

// ---------------------------------------------------------------- make

Json SideStreets::asphalt(const Road& road, const std::vector<SideStreetSpot>& spots) {
  Json g = object("SideStreets");
  const float half = road.width() / 2.f;
  int n = 0;
  for (const SideStreetSpot& s : spots) {
    Json street = object(numbered("SideStreet", ++n));
    const V2 toMain = rightOf(road.at(s.at).d) * static_cast<float>(-s.side);
    const V2 mouth = road.side(s.at, static_cast<float>(s.side) * half);
    Json slab = placed("SideRoad", mouth - toMain * (s.length / 2.f), 0.f, yawOf(toMain));
    addComponent(slab, model("road.slab:" + modelArgs({s.length, kWidth, 0.04f}), mat("road")));
    addChild(street, std::move(slab));
    addChild(g, std::move(street));
  }
  return g;
}

Json SideStreets::make(const Road& road, const std::vector<SideStreetSpot>& spots) {
  Json g = object("SideStreets");
  const float half = road.width() / 2.f;
  const float w = kWidth;
  int n = 0;
  for (const SideStreetSpot& s : spots) {
    const float l = s.length;
    Json street = object(numbered("SideStreet", ++n));
    // Its own frame: z toward the main road, the mouth at z = 0 on the main road's edge.
    const V2 mouth = road.side(s.at, static_cast<float>(s.side) * half);
    const V2 toMain = rightOf(road.at(s.at).d) * static_cast<float>(-s.side);
    const V2 right = rightOf(toMain);
    const float yaw = yawOf(toMain);
    auto at = [&](float x, float z) { return mouth + right * x + toMain * z; };
    // A box of `material` over x in [x0, x1], z in [z0, z1], h high.
    auto piece = [&](const std::string& name, float x0, float x1, float z0, float z1, float h, const char* material) {
      Json o = placed(name, at((x0 + x1) / 2.f, (z0 + z1) / 2.f), 0.f, yaw);
      addComponent(o, renderer("box", vec3(x1 - x0, h, z1 - z0), mat(material), vec3(0, h / 2.f, 0)));
      addChild(street, std::move(o));
    };
    // How far along the main road its kerb and pavement pieces were left out
    // (each side of the mouth), for the corners to reach.
    float reach = kMouthHalf;
    for (float m = kPieceStep / 2.f; m < road.length(); m += kPieceStep)
      if (takesPiece(s, m, s.side)) reach = std::max(reach, std::fabs(m - s.at) + kPieceStep / 2.f);
    const float kerbOut = w / 2.f + kKerb, walkOut = kerbOut + kWalk;
    for (int k = -1; k <= 1; k += 2) {
      const float sx = static_cast<float>(k);
      const std::string tag = k < 0 ? "A" : "B";
      auto span = [&](float a, float b) {
        return std::pair<float, float>(std::min(sx * a, sx * b), std::max(sx * a, sx * b));
      };
      // Along the side street: its kerb up to the main road's edge, its pavement behind.
      auto [k0, k1] = span(w / 2.f, kerbOut);
      piece("Kerb" + tag, k0, k1, -l, 0.f, 0.16f, "kerbStone");
      auto [p0, p1] = span(kerbOut, walkOut);
      piece("Walk" + tag, p0, p1, -l, -kKerb, 0.12f, "pavement");
      // The corner: the main road's kerb and pavement up to the side street's.
      if (reach > walkOut + 0.05f) {
        auto [c0, c1] = span(kerbOut, reach);
        piece("CornerKerb" + tag, c0, c1, -kKerb, 0.f, 0.16f, "kerbStone");
        auto [d0, d1] = span(walkOut, reach);
        piece("CornerWalk" + tag, d0, d1, -kKerb - kMainWalk, -kKerb, 0.12f, "pavement");
      }
    }
    // A hedge closes its far end.
    piece("Hedge", -walkOut, walkOut, -l - 0.9f, -l, 0.9f, "hedge");
    addChild(g, std::move(street));
  }
  return g;
}

}  // namespace world
