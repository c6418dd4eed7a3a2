// StreetMarkings: the paint on a route level's street.
//
// Sections:
//   helpers          Span lists (the stretches a line runs over), tree lookups
//   Painter          strips, solid and dashed lines along the road, marks placed
//   MarkingsMaker    the level's features; edges, centre, crossings, junctions
//   StreetMarkings   make
#include "world/StreetMarkings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "world/LevelJson.h"
#include "world/RoadPieces.h"
#include "world/RouteLevelBuilder.h"
#include "world/SideStreets.h"

namespace world {

using namespace lj;

namespace {

constexpr int kWhite = 0, kYellow = 1;
constexpr float kLineWidth = 0.15f;
constexpr float kEdgeInset = 0.35f;  // an edge line's middle, in from the road's edge

struct Span {
  float a, b;
};

// [a, b] with the gaps taken out.
std::vector<Span> without(Span whole, std::vector<Span> gaps) {
  std::sort(gaps.begin(), gaps.end(), [](const Span& x, const Span& y) { return x.a < y.a; });
  std::vector<Span> out;
  float at = whole.a;
  for (const Span& g : gaps) {
    if (g.b <= at || g.a >= whole.b) continue;
    if (g.a > at) out.push_back({at, std::min(g.a, whole.b)});
    at = std::max(at, g.b);
  }
  if (at < whole.b) out.push_back({at, whole.b});
  out.erase(std::remove_if(out.begin(), out.end(), [](const Span& s) { return s.b - s.a < 0.5f; }), out.end());
  return out;
}

bool overlaps(Span x, Span y) { return x.a < y.b && y.a < x.b; }
const Json* childNamed(const Json& o, const std::string& name) {
  if (!o.is_object() || !o.contains("children")) return nullptr;
  for (const Json& c : o["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

V2 groundOf(const Json& o) {
  const Json p = o.value("position", Json::array({0, 0, 0}));
  return {p[0].get<float>(), p[2].get<float>()};
}
float yawOfEntry(const Json& o) { return o.contains("rotation") ? o["rotation"][1].get<float>() : 0.f; }

// ---------------------------------------------------------------- Painter

class Painter {
 public:
  explicit Painter(const Road& road) : road_(road), group_(object("Markings")) {
    addComponent(group_, Json{{"type", "StaticBatch"}});
  }

  // A flat mark of `model` at p facing yaw.
  void mark(const std::string& name, const std::string& model, V2 p, float yaw) {
    Json o = placed(name + std::to_string(++count_), p, StreetMarkings::kLift, yaw);
    Json r = lj::model(model, mat("roadMarking"));
    r["castShadows"] = false;  // paint on the road casts nothing: no shadow draw for it
    addComponent(o, std::move(r));
    addChild(group_, std::move(o));
  }
  void strip(const std::string& name, V2 a, V2 b, float width, int colour, float extra = 0.f) {
    const float l = len(b - a) + extra;
    if (l < 0.05f) return;
    mark(name, "mark.strip:" + modelArgs({l, width, static_cast<float>(colour)}), (a + b) * 0.5f, yawOf(b - a));
  }
  // A line `offset` right of the centre line over [s0, s1]: straight runs as
  // one strip each, bends in pieces of about 2 m overlapping a little.
  void solid(const std::string& name, Span s, float offset, float width, int colour) {
    float a = s.a;
    while (a < s.b - 1e-3f) {
      float b = std::min(s.b, a + 2.f);
      while (b < s.b && road_.bendWithin(a, std::min(s.b, b + 2.f)) < 1e-3f) b = std::min(s.b, b + 2.f);
      const bool bend = road_.bendWithin(a, b) >= 1e-3f;
      strip(name, road_.side(a, offset), road_.side(b, offset), width, colour, bend ? 0.12f : 0.f);
      a = b;
    }
  }
  void dashed(const std::string& name, Span s, float offset, float width, int colour, float dash, float gap) {
    for (float a = s.a; a + dash * 0.5f <= s.b; a += dash + gap)
      strip(name, road_.side(a, offset), road_.side(std::min(s.b, a + dash), offset), width, colour);
  }
  // A line across the road at s from offset o0 to o1, `depth` along the road.
  void across(const std::string& name, float s, float o0, float o1, float depth, int colour) {
    const V2 a = road_.side(s, o0), b = road_.side(s, o1);
    mark(name, "mark.strip:" + modelArgs({depth, len(b - a), static_cast<float>(colour)}), (a + b) * 0.5f,
         road_.yaw(s));
  }
  // Give-way dashes across the road at s from offset o0 to o1.
  void giveWay(const std::string& name, float s, float o0, float o1) {
    const float dash = 0.6f, gap = 0.4f;
    for (float o = o0; o + dash <= o1 + 1e-3f; o += dash + gap) across(name, s, o, o + dash, 0.2f, kWhite);
  }

  Json take() { return std::move(group_); }

 private:
  const Road& road_;
  Json group_;
  int count_ = 0;
};

// ---------------------------------------------------------------- MarkingsMaker

class MarkingsMaker {
 public:
  MarkingsMaker(const Json& root, const Json& level, const std::string& label)
      : road_(level.contains("road") ? level["road"] : Json(), label), paint_(road_) {
    half_ = road_.width() / 2.f;
    end_ = road_.length();
    parkAt_ = end_ - 14.f;
    for (const Json& st : level.value("stops", Json::array())) stops_.push_back(st.value("at", 0.f));
    if (level.contains("fuel") && level["fuel"].is_object()) fuel_ = level["fuel"].value("at", -1000.f);
    for (const Json& b : level.value("blocks", Json::array())) blocks_.push_back(b.value("at", 0.f));
    if (const Json* w = childNamed(root, "World"))
      if (const Json* js = childNamed(*w, "Junctions"))
        if (js->contains("children"))
          for (const Json& j : (*js)["children"]) junctionEntries_.push_back(&j);  // the root outlives the maker
    if (level.contains("world") && level["world"].is_object())
      for (const Json& j : level["world"].value("junctions", Json::array()))
        if (j.is_number()) junctions_.push_back(j.get<float>());
    if (const Json* street = childNamed(root, "Streetscape")) {
      if (const Json* kerbs = childNamed(*street, "Kerbs"))
        if (kerbs->contains("children"))
          for (const Json& k : (*kerbs)["children"]) kerbs_.insert(k.value("name", ""));
    }
    if (const Json* roadGroup = childNamed(root, "Road"))
      if (const Json* sides = childNamed(*roadGroup, "SideStreets"))
        if (sides->contains("children"))
          for (const Json& st : (*sides)["children"])
            if (const Json* slab = childNamed(st, "SideRoad")) sideStreets_.push_back(slab);
  }

  Json make() {
    chooseCrossings();
    for (size_t i = 0; i < junctions_.size(); ++i) junction(i);
    for (const Json* side : sideStreets_) sideRoad(*side);
    for (float c : crossings_) crossing(c);
    for (float st : stops_) stopKerbLine(st);
    edges();
    centre();
    return paint_.take();
  }

 private:
  // Where the guide arrows of a stop run, and the stop's bay with its volume.
  Span arrowsOf(float st) const { return {st - 37.f, st - 20.f}; }
  Span bayOf(float st) const { return {st - 11.f, st + 9.f}; }

  // A zebra crossing every 88 m or so on a straight stretch, away from the
  // stops, the fuel station, junctions and the depot, where there is a
  // pavement on both sides to lead to.
  void chooseCrossings() {
    const float step = 4.f;
    for (int k = 11; step / 2.f + step * static_cast<float>(k) < parkAt_ - 30.f; k += 22) {
      const float s = step / 2.f + step * static_cast<float>(k);
      const Span z{s - 3.f, s + 3.f};
      if (road_.bendWithin(s - 8.f, s + 8.f) >= 0.05f) continue;
      if (!kerbs_.count("Kerb" + std::to_string(k) + "L") || !kerbs_.count("Kerb" + std::to_string(k) + "R")) continue;
      bool clear = std::fabs(fuel_ - s) >= 20.f;
      for (float st : stops_) clear = clear && std::fabs(st - s) >= 16.f && !overlaps(z, arrowsOf(st));
      for (float j : junctions_) clear = clear && !overlaps(z, {j - 30.f, j + 26.f});
      if (clear) crossings_.push_back(s);
    }
  }

  // ---- lines along the road

  void edges() {
    const float o = half_ - kEdgeInset;
    const Span whole{1.5f, parkAt_ - 1.f};
    std::vector<Span> right, left;
    for (float c : crossings_) {
      right.push_back({c - 2.8f, c + 2.8f});
      left.push_back({c - 2.8f, c + 2.8f});
    }
    for (float st : stops_) right.push_back(bayOf(st));
    right.push_back({fuel_ - 9.f, fuel_ + 9.f});
    for (float j : junctions_) left.push_back({j - 4.6f, j + 4.6f});
    // Across a side street's mouth, on its side of the road.
    for (const Json* side : sideStreets_) {
      const V2 c = groundOf(*side);
      const float at = nearestS(c);
      const bool onRight = dot(c - road_.at(at).p, rightOf(road_.at(at).d)) > 0.f;
      (onRight ? right : left)
          .push_back({at - SideStreets::kWidth / 2.f - 0.4f, at + SideStreets::kWidth / 2.f + 0.4f});
    }
    for (const Span& s : without(whole, right)) paint_.solid("EdgeR", s, o, kLineWidth, kWhite);
    for (const Span& s : without(whole, left)) paint_.solid("EdgeL", s, -o, kLineWidth, kWhite);
  }

  // Dashed in between, solid where the road comes up to a junction or a
  // crossing (no overtaking there), broken over the crossing and the box.
  void centre() {
    const Span whole{1.5f, parkAt_ - 1.f};
    std::vector<Span> gaps, solidSpans;
    for (float c : crossings_) {
      gaps.push_back({c - 2.8f, c + 2.8f});
      solidSpans.push_back({c - 14.f, c + 14.f});
    }
    for (float j : junctions_) {
      gaps.push_back({j - 4.6f, j + 4.6f});
      solidSpans.push_back({j - 26.f, j + 20.f});
    }
    for (const Span& run : without(whole, gaps)) {
      // Within the run: solid pieces where a solid stretch lies, dashes between.
      std::vector<Span> solids;
      for (const Span& sp : solidSpans)
        if (overlaps(run, sp)) solids.push_back({std::max(run.a, sp.a), std::min(run.b, sp.b)});
      for (const Span& s : solids) paint_.solid("Centre", s, 0.f, kLineWidth, kYellow);
      for (const Span& s : without(run, solids)) paint_.dashed("Centre", s, 0.f, kLineWidth, kYellow, 3.f, 4.f);
    }
  }

  // Beside a stop the edge line becomes a yellow dashed kerb line that stops
  // short of the stop's volume (the bus pulls in over it).
  void stopKerbLine(float st) {
    const float o = half_ - 0.25f;
    const Span bay = bayOf(st);
    for (const Span& s : without(bay, {{st - 0.2f, st + 5.2f}}))
      paint_.dashed("StopKerb", s, o, kLineWidth, kYellow, 1.f, 0.6f);
  }

  // ---- a zebra crossing and the give-way lines before it, one for each lane

  void crossing(float c) {
    const V2 p = road_.at(c).p;
    paint_.mark("Zebra", "mark.zebra:" + modelArgs({road_.width() - 1.2f, 3.f}), p, road_.yaw(c));
    paint_.giveWay("CrossingGiveWay", c - 2.6f, 0.2f, half_ - 0.5f);
    paint_.giveWay("CrossingGiveWay", c + 2.6f, -(half_ - 0.5f), -0.2f);
  }

  // ---- a junction: the side road on the left, the bus's signal on the right

  bool laneClear(Span z) const {
    for (float st : stops_)
      if (overlaps(z, arrowsOf(st)) || overlaps(z, bayOf(st))) return false;
    for (float b : blocks_)
      if (overlaps(z, {b - 40.f, b + 38.f})) return false;
    for (float c : crossings_)
      if (overlaps(z, {c - 3.f, c + 3.f})) return false;
    return z.a > 12.f && z.b < parkAt_ - 4.f && !overlaps(z, {fuel_ - 9.f, fuel_ + 9.f});
  }

  void junction(size_t i) {
    const float j = junctions_[i];
    const float yaw = road_.yaw(j);
    const float lane = RouteLevelBuilder::kLane;
    // The yellow box across the junction's mouth, kept clear of the stop guides.
    const Span box{j - 4.5f, j + 4.5f};
    if (laneClear(box))
      paint_.mark("Box", "mark.hatch:" + modelArgs({road_.width() - 2.f * kEdgeInset - 0.3f, 8.6f, 1}), road_.at(j).p,
                  yaw);
    // Stop lines: the bus's lane before its signal, the other lane before the box.
    paint_.across("StopLine", j - 9.5f, 0.15f, half_ - 0.5f, 0.4f, kWhite);
    paint_.across("StopLine", j + 5.4f, -(half_ - 0.5f), -0.15f, 0.4f, kWhite);
    // Lane arrows on the way in, each lane its own way.
    if (laneClear({j - 25.f, j - 19.f})) paint_.mark("Arrow", "mark.arrow:5,1.2,0,0", road_.side(j - 22.f, lane), yaw);
    if (laneClear({j + 16.f, j + 22.f}))
      paint_.mark("Arrow", "mark.arrow:5,1.2,0,0", road_.side(j + 19.f, -lane), yaw + 180.f);
    if (i < junctionEntries_.size())
      if (const Json* side = childNamed(*junctionEntries_[i], "SideRoad")) sideRoad(*side);
  }

  // On the side road (its own frame: z toward the main road, x toward the
  // junction's near side): a centre line, and for the lane coming out, the
  // give-way lines at the main road's edge and a triangle before them.
  void sideRoad(const Json& side) {
    const V2 c = groundOf(side);
    const float yaw = yawOfEntry(side);
    // Its size from its slab ("road.slab:L,W,H"), else the side roads' own.
    float w = 8.f, l = 12.f;
    for (const Json& comp : side.contains("components") ? side["components"] : Json::array()) {
      const std::string m = comp.value("model", "");
      if (m.rfind("road.slab:", 0) == 0 && std::sscanf(m.c_str() + 10, "%f,%f", &l, &w) != 2) w = 8.f, l = 12.f;
    }
    const V2 fwd = headingOf(yaw), right = rightOf(fwd);
    auto at = [&](float x, float z) { return c + right * x + fwd * z; };
    // The side road meets the main road's edge about half a road's width in.
    const float meet = std::min(l / 2.f, len(c - road_.at(nearestS(c)).p) - half_);
    const float zGive = meet - 0.5f;
    for (float z0 = -l / 2.f + 0.5f; z0 + 2.f <= zGive - 1.f; z0 += 4.f)
      paint_.strip("SideCentre", at(0, z0), at(0, z0 + 2.f), kLineWidth, kYellow);
    for (float dz : {0.f, -0.4f})
      for (float x = 0.2f; x + 0.6f <= w / 2.f - 0.2f; x += 1.f)
        paint_.mark("SideGiveWay", "mark.strip:" + modelArgs({0.2f, 0.6f, 0}), at(x + 0.3f, zGive + dz), yaw);
    paint_.mark("GiveWayTriangle", "mark.triangle:3,1.4,0", at(w / 4.f, zGive - 3.2f), yaw);
  }

  // The distance along the road of the point nearest to p (to a metre).
  float nearestS(V2 p) const {
    float best = 0.f, bestD = 1e30f;
    for (float s = 0.f; s <= end_; s += 1.f) {
      const float d = len(road_.at(s).p - p);
      if (d < bestD) bestD = d, best = s;
    }
    return best;
  }

  Road road_;
  Painter paint_;
  float half_ = 5.f, end_ = 0.f, parkAt_ = 0.f, fuel_ = -1000.f;
  std::vector<float> stops_, blocks_, junctions_, crossings_;
  std::vector<const Json*> junctionEntries_, sideStreets_;  // the root outlives the maker
  std::set<std::string> kerbs_;
};

}  // namespace

Json StreetMarkings::make(const Json& root, const Json& level, const std::string& label) {
  MarkingsMaker m(root, level, label);
  return m.make();
}

}  // namespace world
