// RouteLevelBuilder: a route level from its compact description.
//
// Sections:
//   level parts      Block, LaneLine (the lane the bus keeps)
//   LevelMaker       reading the level (prepare, readBlocks); the start, route,
//                    stops, fuel, park, obstacles, hazards, boundary, scenery and
//                    streetscape it emits; the kerb checks props go by
//   RouteLevelBuilder levelFile, expand, instructionPanel, build (parts, deferred content)
#include "world/RouteLevelBuilder.h"
#include "world/RouteWorldProps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "world/BusPlacement.h"
#include "world/LevelJson.h"
#include "world/LevelPanels.h"
#include "world/LevelBoundary.h"
#include "world/LevelProps.h"
#include "world/LevelVolumes.h"
#include "world/RoadPieces.h"
#include "world/StopFurniture.h"
#include "world/StreetMarkings.h"

namespace world {

namespace {

using namespace lj;

// ------------------------------------------------------------ level parts

struct Block {
  float at;
  std::string kind;
};

// The driving line's offset from the centre line: the right lane, swerving
// into the left lane around blocks in the right lane.
class LaneLine {
 public:
  static constexpr float kBefore = 32.f, kRamp = 20.f, kAfter = 10.f;
  explicit LaneLine(std::vector<Block> blocks) : blocks_(std::move(blocks)) {}
  float offset(float s) const {
    float shift = 0.f;  // 0: right lane, 1: left lane
    for (const Block& b : blocks_) {
      const float in0 = b.at - kBefore, in1 = in0 + kRamp;
      const float out0 = b.at + kAfter, out1 = out0 + kRamp;
      float w = 0.f;
      if (s >= in1 && s <= out0) w = 1.f;
      else if (s > in0 && s < in1) w = smooth((s - in0) / kRamp);
      else if (s > out0 && s < out1) w = 1.f - smooth((s - out0) / kRamp);
      shift = std::max(shift, w);
    }
    return RouteLevelBuilder::kLane * (1.f - 2.f * shift);
  }
  // True when s lies where the line leaves the right lane.
  bool swerving(float s, float margin) const {
    for (const Block& b : blocks_)
      if (s > b.at - kBefore - margin && s < b.at + kAfter + kRamp + margin) return true;
    return false;
  }

 private:
  static float smooth(float t) { return t * t * (3.f - 2.f * t); }
  std::vector<Block> blocks_;
};

class LevelMaker {
 public:
  LevelMaker(const Json& level, const std::string& label, const std::string& bus)
      : level_(level), label_(label), bus_(bus) {}

  // Checks the description and lays out the road; make() and startOnly() start with it.
  void prepare() {
    if (!level_.is_object()) bad(label_, "a level file must be a JSON object");
    onlyMembers(level_, {"level", "title", "job", "road", "stops", "fuel", "obstacles", "blocks", "hazards", "scenery", "world"}, label_, "");
    for (const char* key : {"stops", "obstacles", "blocks", "hazards"})
      for (size_t i = 0; level_.contains(key) && level_[key].is_array() && i < level_[key].size(); ++i)
        onlyMembers(level_[key][i], {"type", "at", "waiting", "offset", "kind", "yaw", "size"}, label_, where(key, i));
    if (level_.contains("fuel")) onlyMembers(level_["fuel"], {"at"}, label_, "fuel");
    number_ = integer(level_, "level", label_, "level", 0, 1, 99, true);
    road_ = std::make_unique<Road>(level_.contains("road") ? level_["road"] : Json(), label_);
    if (number_ < 1 || number_ > 99) bad(label_, "level: expected a level number from 1");
    readBlocks();
    lane_ = std::make_unique<LaneLine>(blocks_);
    end_ = road_->length();
    if (end_ < 80.f) bad(label_, "road: shorter than 80 m");
    parkAt_ = end_ - 14.f;
  }

  int levelNumber() const { return number_; }
  // The start point alone (a deferred level's root holds just this).
  Json startOnly() {
    prepare();
    return start();
  }

  Json make() {
    prepare();
    Json root = object("Level" + std::to_string(number_));
    root["active"] = false;
    addChild(root, start());
    addChild(root, roadPieces(*road_));
    addChild(root, route());
    addChild(root, stops());
    addChild(root, fuel());
    addChild(root, park());
    addChild(root, obstacles());
    addChild(root, hazards());
    addChild(root, scenery());
    addChild(root, streetscape());
    addChild(root, RouteWorldProps::make(root, level_, label_));
    StopFurniture::addTo(root, level_, label_);
    addChild(root, StreetMarkings::make(root, level_, label_));
    addChild(root, boundary(root));
    root["children"] = batched(std::move(root["children"]));
    return root;
  }

 private:
  std::string where(const char* list, size_t i) const { return std::string(list) + "[" + std::to_string(i) + "]"; }

  float along(const Json& j, const std::string& w, float lo, float hi) const {
    const float s = number(j, "at", label_, w, 0, true);
    if (s < lo || s > hi)
      bad(label_, w + ".at: " + shown(s) + " m lies outside " + shown(std::floor(lo)) + " to " + shown(std::floor(hi)) +
                      " m of this road");
    return s;
  }

  const Json& list(const char* key) const {
    static const Json empty = Json::array();
    if (!level_.contains(key)) return empty;
    if (!level_[key].is_array()) bad(label_, std::string(key) + ": expected an array");
    return level_[key];
  }

  void readBlocks() {
    const Json& l = list("blocks");
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string w = where("blocks", i);
      if (!l[i].is_object()) bad(label_, w + ": expected an object");
      Block b{along(l[i], w, 60.f, road_->length() - 60.f), text(l[i], "kind", label_, w, "car")};
      if (b.kind != "car" && b.kind != "roadworks") bad(label_, w + ".kind: expected \"car\" or \"roadworks\"");
      if (road_->bendWithin(b.at - LaneLine::kBefore, b.at + LaneLine::kAfter + LaneLine::kRamp) > 0.2f)
        bad(label_, w + ": a block needs a straight stretch of road around it");
      for (const Block& o : blocks_)
        if (std::fabs(o.at - b.at) < 70.f) bad(label_, w + ": closer than 70 m to another block");
      blocks_.push_back(b);
    }
  }

  // Things that need the bus in its own lane: not where it swerves.
  void needLane(float s, const std::string& w) const {
    if (lane_->swerving(s, 6.f)) bad(label_, w + ": too close to a block in the lane");
  }

  Json start() {
    const float s = 2.f + BusDefinition::LongestLength() / 2.f;
    return startPoint(road_->side(s, lane_->offset(s)), road_->yaw(s));
  }

  Json route() {
    Json g = object("Route");
    int n = 0;
    for (float s = 0.f;; s += RouteLevelBuilder::kRouteStep) {
      const bool last = s >= end_;
      const float q = last ? end_ : s;
      addChild(g, placed(numbered("p", n++), road_->side(q, lane_->offset(q)), 0.f, 0.f));
      if (last) break;
    }
    return g;
  }

  // ---- stops

  struct StopDef {
    std::string type;
    float at;
    int waiting;
  };

  Json stops() {
    const Json& l = list("stops");
    std::vector<StopDef> defs;
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string w = where("stops", i);
      if (!l[i].is_object()) bad(label_, w + ": expected an object");
      StopDef d;
      d.type = text(l[i], "type", label_, w, "");
      if (d.type != "pick" && d.type != "drop") bad(label_, w + ".type: expected \"pick\" or \"drop\"");
      d.at = along(l[i], w, 40.f, parkAt_ - 40.f);
      d.waiting = integer(l[i], "waiting", label_, w, d.type == "pick" ? 2 : 0, 0, 4);
      if (d.type == "pick" && (d.waiting < 1 || d.waiting > 4)) bad(label_, w + ".waiting: expected 1 to 4 passengers");
      if (d.type == "drop" && d.waiting != 0) bad(label_, w + ".waiting: alighting stops have nobody waiting");
      if (!defs.empty() && d.at < defs.back().at + 60.f)
        bad(label_, w + ".at: stops must come in road order, at least 60 m apart");
      if (road_->bendWithin(d.at - 24.f, d.at + 12.f) > 0.12f) bad(label_, w + ": a stop needs a straight stretch of road");
      needLane(d.at - 24.f, w);
      needLane(d.at + 8.f, w);
      defs.push_back(d);
    }
    if (!defs.empty() && defs.front().type != "pick") bad(label_, "stops[0]: the first stop of a route picks passengers up");
    stopAts_.clear();
    for (auto& d : defs) stopAts_.push_back(d.at);

    Json g = object("Stops");
    int picks = 0;
    std::vector<Json> made;
    for (size_t i = 0; i < defs.size(); ++i) {
      const int pickIndex = defs[i].type == "pick" ? ++picks : 0;
      made.push_back(stop(defs[i], static_cast<int>(i) + 1, pickIndex));
    }
    // Later stops first: walkers look for the first active target in scene
    // order, so the stop the bus is at must come before the ones it has left.
    for (size_t i = made.size(); i-- > 0;) addChild(g, std::move(made[i]));
    return g;
  }

  Json stop(const StopDef& d, int index, int pickIndex) {
    const bool pick = d.type == "pick";
    const float lane = RouteLevelBuilder::kLane;
    const float yaw = road_->yaw(d.at);
    const float door = d.at - RouteLevelBuilder::kDoorBehindFront;  // where the bus's door comes to rest
    const float skin = lane + RouteLevelBuilder::kBusHalfWidth;
    const float edge = road_->width() / 2.f;
    Json g = object("Stop" + std::to_string(index));

    // The volume the bus stops in: its near face is where the bus's front halts.
    Json vol = volume("Volume", pick ? "pick" : "dropPAs", road_->side(d.at + 2.5f, lane), yaw, 4.4f, 4.f, 5.f);
    addChild(vol, groundMark("Mark", pick ? "stopPick" : "stopDrop", 4.2f, 5.f));
    addChild(g, std::move(vol));

    // The approach: the bus's arrival swaps the idle figures for the walkers
    // and lays out their walking targets.
    Json sensor = placed("Arrival", road_->side(d.at - 9.f, lane), 0.f, yaw);
    addComponent(sensor, boxCollider(vec3(4.4f, 4.f, 14.f), vec3(0, 2.f, 0), true));
    addComponent(sensor, Json{{"type", "charcterStop"}, {"char1", objRef("../Waiting")}, {"char2", objRef("../Active")}});
    addChild(g, std::move(sensor));

    // The stop's pavement and sign (StopFurniture adds the shelter and benches).
    Json walk = placed("Pavement", road_->side(door, edge + 2.5f), 0.f, yaw);
    addComponent(walk, renderer("box", vec3(5.f, 0.16f, 18.f), tiled("sidewalk", 2.f, 7.f), vec3(0, 0.08f, 0)));
    addChild(g, std::move(walk));
    Json sign = placed("Sign", road_->side(d.at + 1.f, edge + 0.6f), 0.f, yaw);
    addComponent(sign, renderer("cylinder", vec3(0.1f, 2.6f, 0.1f), mat("metal"), vec3(0, 1.3f, 0)));
    Json plate = object("Plate");
    addComponent(plate, renderer("box", vec3(0.6f, 0.6f, 0.05f), mat(pick ? "stopPick" : "stopDrop"), vec3(0, 2.6f, 0)));
    addChild(sign, std::move(plate));
    addChild(g, std::move(sign));

    Json waiting = object("Waiting");
    Json active = object("Active");
    active["active"] = false;
    const V2 inward = rightOf(road_->at(door).d) * -1.f;
    const float faceRoad = yawOf(inward);
    if (pick) {
      // Walking targets: the kerb at the door, then inside the bus; the
      // passengers vanish on the door line ("des") before the inner target.
      Json t1 = placed("Kerb", road_->side(door, skin + 1.1f), 0.f, 0.f);
      t1["tag"] = "Destination";
      addComponent(t1, sphereCollider(0.35f, vec3(0, 0.9f, 0), true));
      addChild(active, std::move(t1));
      Json des = placed("DoorLine", road_->side(door, skin + 0.2f), 0.f, yaw);
      des["tag"] = "des";
      addComponent(des, boxCollider(vec3(0.5f, 2.f, 2.6f), vec3(0, 1.f, 0), true));
      addChild(active, std::move(des));
      Json t2 = placed("Aisle", road_->side(door, lane + 0.2f), 0.f, 0.f);
      t2["tag"] = "Destination";
      addComponent(t2, sphereCollider(0.35f, vec3(0, 0.9f, 0), true));
      addChild(active, std::move(t2));
      for (int k = 0; k < d.waiting; ++k) {
        const float spread = (static_cast<float>(k) - (static_cast<float>(d.waiting) - 1.f) / 2.f) * 1.5f;
        const V2 p = road_->side(door + spread - 0.6f, edge + 2.1f + 0.5f * static_cast<float>(k % 2));
        const unsigned variant = static_cast<unsigned>(number_ * 7 + index * 3 + k);
        Json idle = placed("Person" + std::to_string(k + 1), p, 0.16f, faceRoad);
        addFigure(idle, variant);
        addChild(waiting, std::move(idle));
        Json walker = placed("Passenger" + std::to_string(k + 1), p, 0.16f, faceRoad);
        addFigure(walker, variant);
        addComponent(walker, sphereCollider(0.3f, vec3(0, 0.9f, 0), false));
        addComponent(walker, walkerAnimation());
        addComponent(walker, Json{{"type", "charcterMove"},
                                  {"speed", 0.05},
                                  {"CharAnim", Json{{"path", "."}, {"component", "Animation"}}},
                                  {"sittingChar", Json::array({objRef(bus_ + "/Seats/Boarded" + std::to_string(std::min(pickIndex, 3)))})}});
        addChild(active, std::move(walker));
      }
    } else {
      // Targets for the passenger who gets off at the door: out onto the
      // pavement and away past the shelter, vanishing on the way ("des").
      Json t1 = placed("Out", road_->side(door, edge + 1.4f), 0.f, 0.f);
      t1["tag"] = "Destination";
      addComponent(t1, sphereCollider(0.35f, vec3(0, 0.9f, 0), true));
      addChild(active, std::move(t1));
      Json t2 = placed("Along", road_->side(door + 2.5f, edge + 3.4f), 0.f, 0.f);
      t2["tag"] = "Destination";
      addComponent(t2, sphereCollider(0.35f, vec3(0, 0.9f, 0), true));
      addChild(active, std::move(t2));
      Json des = placed("Away", road_->side(door + 3.6f, edge + 5.2f), 0.f, yaw);
      des["tag"] = "des";
      addComponent(des, boxCollider(vec3(0.6f, 2.f, 3.f), vec3(0, 1.f, 0), true));
      addChild(active, std::move(des));
      Json t3 = placed("Beyond", road_->side(door + 4.8f, edge + 7.f), 0.f, 0.f);
      t3["tag"] = "Destination";
      addComponent(t3, sphereCollider(0.35f, vec3(0, 0.9f, 0), true));
      addChild(active, std::move(t3));
      // Someone waiting for a different line.
      Json idle = placed("Person1", road_->side(door + 3.f, edge + 3.6f), 0.16f, faceRoad);
      addFigure(idle, static_cast<unsigned>(number_ + index));
      addChild(waiting, std::move(idle));
    }
    addChild(g, std::move(waiting));
    addChild(g, std::move(active));
    return g;
  }

  // ---- fuel station, end of the route

  Json fuel() {
    Json g = object("Fuel");
    if (!level_.contains("fuel") || !level_["fuel"].is_object()) bad(label_, "fuel: expected {\"at\": s}");
    const float s = along(level_["fuel"], "fuel", 30.f, parkAt_ - 30.f);
    if (road_->bendWithin(s - 16.f, s + 16.f) > 0.12f) bad(label_, "fuel: the station needs a straight stretch of road");
    needLane(s - 12.f, "fuel");
    needLane(s + 12.f, "fuel");
    for (float st : stopAts_)
      if (std::fabs(st - s) < 30.f) bad(label_, "fuel: closer than 30 m to a stop");
    fuelAt_ = s;
    const float yaw = road_->yaw(s);
    const float edge = road_->width() / 2.f;
    Json zone = volume("Zone", "fuel", road_->side(s, RouteLevelBuilder::kLane), yaw, 4.4f, 4.f, 14.f);
    addComponent(zone, Json{{"type", "FuelStation"}, {"dialog", "Canvas/Panels/oilDia"}});
    addChild(zone, groundMark("Mark", "fuelLane", 4.2f, 14.f));
    addChild(g, std::move(zone));
    Json canopy = placed("Canopy", road_->side(s, RouteLevelBuilder::kLane + 2.f), 0.f, yaw);
    addComponent(canopy, renderer("box", vec3(9.f, 0.5f, 16.f), mat("fuelCanopy"), vec3(0, 5.2f, 0)));
    addChild(g, std::move(canopy));
    for (int k = 0; k < 2; ++k) {
      Json pump = placed("Pump" + std::to_string(k + 1), road_->side(s - 4.f + 8.f * static_cast<float>(k), edge + 0.9f), 0.f, yaw);
      addComponent(pump, renderer("box", vec3(0.8f, 1.7f, 0.6f), mat("fuelPump"), vec3(0, 0.85f, 0)));
      addComponent(pump, boxCollider(vec3(0.8f, 1.7f, 0.6f), vec3(0, 0.85f, 0), false));
      addChild(g, std::move(pump));
    }
    Json post = placed("Post", road_->side(s + 4.f, edge + 0.9f), 0.f, yaw);
    addComponent(post, renderer("cylinder", vec3(0.35f, 5.f, 0.35f), mat("metal"), vec3(0, 2.5f, 0)));
    addChild(g, std::move(post));
    Json shop = placed("Shop", road_->side(s, edge + 9.f), 0.f, yaw);
    addComponent(shop, renderer("box", vec3(7.f, 3.5f, 10.f), mat("shopWall"), vec3(0, 1.75f, 0)));
    addComponent(shop, boxCollider(vec3(7.f, 3.5f, 10.f), vec3(0, 1.75f, 0), false));
    addChild(g, std::move(shop));
    return g;
  }

  Json park() {
    Json g = object("Park");
    const float yaw = road_->yaw(parkAt_);
    const float edge = road_->width() / 2.f;
    if (road_->bendWithin(parkAt_ - 20.f, end_) > 0.12f) bad(label_, "road: the last 34 m must be straight for the depot");
    needLane(parkAt_ - 20.f, "road end");
    Json vol = volume("Volume", "park", road_->side(parkAt_ + 3.f, RouteLevelBuilder::kLane), yaw, 4.4f, 4.f, 6.f);
    addChild(vol, groundMark("Bay", "parkingBay", 4.4f, 13.f, 3.5f));
    addChild(g, std::move(vol));
    Json depot = placed("Depot", road_->side(end_ + 9.f, 0.f), 0.f, yaw);
    addComponent(depot, renderer("box", vec3(24.f, 7.f, 10.f), mat("depotWall"), vec3(0, 3.5f, 0)));
    addComponent(depot, boxCollider(vec3(24.f, 7.f, 10.f), vec3(0, 3.5f, 0), false));
    addChild(g, std::move(depot));
    Json sign = placed("Sign", road_->side(parkAt_, edge + 0.8f), 0.f, yaw);
    addComponent(sign, renderer("box", vec3(0.15f, 1.2f, 1.6f), mat("stopPark"), vec3(0, 2.4f, 0)));
    addChild(g, std::move(sign));
    return g;
  }

  // ---- obstacles and hazards

  Json obstacle(const std::string& name, const std::string& kind, V2 p, float yaw, const std::string& w) {
    return prop(name, kind, p, yaw, "Damage", false, label_, w);
  }

  Json obstacles() {
    Json g = object("Obstacles");
    const Json& l = list("obstacles");
    const float half = road_->width() / 2.f;
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string w = where("obstacles", i);
      if (!l[i].is_object()) bad(label_, w + ": expected an object");
      const float s = along(l[i], w, 20.f, parkAt_ - 4.f);
      const float off = number(l[i], "offset", label_, w, 0, true);
      const std::string kind = text(l[i], "kind", label_, w, "cone");
      const float yaw = road_->yaw(s) + number(l[i], "yaw", label_, w, 0.f);
      // The driving line must pass with room to spare: 1.25 m of bus and 1.5 m of air.
      const float gap = std::fabs(off - lane_->offset(s));
      if (gap < 3.2f) bad(label_, w + ": stands on the bus's driving line (use \"blocks\" for the lane)");
      if (std::fabs(off) > half + 6.f) bad(label_, w + ".offset: off the road; put scenery there instead");
      addChild(g, obstacle("Obstacle" + std::to_string(i + 1), kind, road_->side(s, off), yaw, w));
    }
    for (size_t i = 0; i < blocks_.size(); ++i) {
      const Block& b = blocks_[i];
      addChild(g, obstacle("Block" + std::to_string(i + 1), b.kind, road_->side(b.at, RouteLevelBuilder::kLane), road_->yaw(b.at),
                           where("blocks", i)));
      // Warning cones on the way in.
      for (int k = 1; k <= 3; ++k) {
        const float s = b.at - 4.f - 3.f * static_cast<float>(k);
        addChild(g, obstacle("Block" + std::to_string(i + 1) + "Cone" + std::to_string(k), "cone",
                             road_->side(s, RouteLevelBuilder::kLane + 1.6f - 0.7f * static_cast<float>(k)), road_->yaw(s),
                             where("blocks", i)));
      }
    }
    return g;
  }

  Json hazards() {
    Json g = object("Hazards");
    const Json& l = list("hazards");
    const float half = road_->width() / 2.f;
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string w = where("hazards", i);
      if (!l[i].is_object()) bad(label_, w + ": expected an object");
      const float s = along(l[i], w, 10.f, end_);
      const float off = number(l[i], "offset", label_, w, 0, true);
      float across = 8.f, alongLen = 10.f;
      if (l[i].contains("size")) {
        const Json& z = l[i]["size"];
        if (!z.is_array() || z.size() != 2 || !z[0].is_number() || !z[1].is_number())
          bad(label_, w + ".size: expected [across, along]");
        across = numberValue(z[0], label_, w + ".size");
        alongLen = numberValue(z[1], label_, w + ".size");
        if (across < 1.f || alongLen < 1.f || across > 60.f || alongLen > 60.f) bad(label_, w + ".size: 1 to 60 metres each way");
      }
      const std::string kind = text(l[i], "kind", label_, w, "pit");
      if (kind != "pit" && kind != "works") bad(label_, w + ".kind: expected \"pit\" or \"works\"");
      if (std::fabs(off) - across / 2.f < half + 1.5f) bad(label_, w + ": reaches onto the road");
      addChild(g, hazard("Hazard" + std::to_string(i + 1), road_->side(s, off), road_->yaw(s), across, alongLen, kind));
    }
    return g;
  }

  // ---- the fence round the level's ground: past the road's edges and every
  // object the level placed (scenery included), so the bus stays on the level

  Json boundary(const Json& root) const {
    BoundaryArea area;
    area.addObjects(root["children"]);
    for (float q = 0.f; q <= road_->length(); q += 5.f) area.add(road_->at(q).p, road_->width() / 2.f + 4.f);
    return boundaryFence(area, RouteLevelBuilder::kBoundaryMargin);
  }

  // ---- scenery: buildings and trees set back from the road

  Json scenery() {
    Json g = object("Scenery");
    addComponent(g, Json{{"type", "StaticBatch"}});
    const unsigned seed = static_cast<unsigned>(integer(level_, "scenery", label_, "scenery", number_, 0, 1000000));
    const float half = road_->width() / 2.f;
    int n = 0;
    for (float s = 20.f; s < end_ - 20.f; s += 26.f) {
      for (int side = -1; side <= 1; side += 2) {
        const unsigned k = static_cast<unsigned>(n++);
        const float r = hash01(seed, k);
        if (busy(s, side)) continue;
        const float off = static_cast<float>(side) * (half + 14.f + 8.f * hash01(seed + 11u, k));
        if (!clear(s, off, 9.f)) continue;
        const V2 p = road_->side(s + 6.f * (r - 0.5f), off);
        if (r < 0.62f) {
          const float h = 6.f + 16.f * hash01(seed + 5u, k);
          const float wx = 9.f + 6.f * hash01(seed + 7u, k), wz = 9.f + 8.f * hash01(seed + 9u, k);
          addChild(g, building("Building" + std::to_string(k), p, road_->yaw(s), wx, h, wz, r < 0.3f));
        } else {
          addChild(g, tree("Tree" + std::to_string(k), p));
        }
      }
    }
    return g;
  }

  // ---- the street: kerbs and pavements along both edges, street lamps,
  // trees and hedges beyond the pavements (StreetMarkings paints the road
  // and its crossings). Looks only: nothing here has a collider,
  // so the bus drives exactly as before; one StaticBatch draws it all.

  Json streetscape() {
    Json g = object("Streetscape");
    addComponent(g, Json{{"type", "StaticBatch"}});
    const unsigned seed = static_cast<unsigned>(integer(level_, "scenery", label_, "scenery", number_, 0, 1000000)) + 101u;
    const float half = road_->width() / 2.f, step = 4.f, walk = 3.2f;
    Json kerbs = object("Kerbs"), walks = object("Pavements"), lamps = object("Lamps"), green = object("Green");
    int k = 0;
    for (float s = step / 2.f; s < end_ - step / 2.f; s += step, ++k) {
      const float yaw = road_->yaw(s);
      for (int side = -1; side <= 1; side += 2) {
        const std::string tag = std::to_string(k) + (side < 0 ? "L" : "R");
        const bool free = !(side > 0 && busyKerb(s)) && !(side < 0 && sideRoadAt(s)) && s > 6.f && s < parkAt_ - 14.f;
        if (!free || !clear(s, side * (half + walk), 0.f)) continue;
        Json kerb = placed("Kerb" + tag, road_->side(s, side * (half + 0.12f)), 0.f, yaw);
        addComponent(kerb, renderer("box", vec3(0.25f, 0.16f, step + 0.1f), mat("kerbStone"), vec3(0, 0.08f, 0)));
        addChild(kerbs, std::move(kerb));
        Json pave = placed("Walk" + tag, road_->side(s, side * (half + 0.25f + walk / 2.f)), 0.f, yaw);
        addComponent(pave, renderer("box", vec3(walk, 0.12f, step + 0.1f), mat("pavement"), vec3(0, 0.06f, 0)));
        addChild(walks, std::move(pave));
        const float r = hash01(seed + static_cast<unsigned>(side + 1), static_cast<unsigned>(k));
        if (k % 8 == (side < 0 ? 0 : 4)) {
          Json lamp = placed("Lamp" + tag, road_->side(s, side * (half + 0.7f)), 0.f, yaw + (side > 0 ? -90.f : 90.f));
          addComponent(lamp, Json{{"type", "MeshRenderer"}, {"model", "street.lamp:6"}, {"material", mat("lampPost")}});
          addChild(lamps, std::move(lamp));
        } else if (k % 8 == (side < 0 ? 5 : 1) && clear(s, side * (half + walk + 1.6f), 1.f)) {
          Json t = placed("Tree" + tag, road_->side(s, side * (half + walk + 1.6f)), 0.f, r * 360.f);
          addComponent(t, Json{{"type", "MeshRenderer"}, {"model", "street.tree:" + std::to_string(5 + k % 3)},
                               {"material", mat("streetTree")}});
          addChild(green, std::move(t));
        } else if (r < 0.3f && clear(s, side * (half + walk + 1.f), 1.f)) {
          Json h = placed("Hedge" + tag, road_->side(s, side * (half + walk + 0.9f)), 0.f, yaw);
          addComponent(h, renderer("box", vec3(0.9f, 0.9f, step), mat("hedge"), vec3(0, 0.45f, 0)));
          addChild(green, std::move(h));
        }
      }
    }
    for (Json* part : {&kerbs, &walks, &lamps, &green}) addChild(g, std::move(*part));
    return g;
  }

  // Near a stop, the fuel station or the depot the right edge keeps its own furniture.
  bool busyKerb(float s) const {
    for (float st : stopAts_)
      if (std::fabs(st - s) < 16.f) return true;
    return std::fabs(fuelAt_ - s) < 20.f;
  }

  // A junction's side road (8 m wide, off the left edge) comes in near s.
  bool sideRoadAt(float s) const {
    if (!level_.contains("world") || !level_["world"].is_object() || !level_["world"].contains("junctions")) return false;
    const Json& js = level_["world"]["junctions"];
    for (size_t i = 0; js.is_array() && i < js.size(); ++i)
      if (js[i].is_number() && std::fabs(js[i].get<float>() - s) < 6.5f) return true;
    return false;
  }

  // The right side near a stop, the fuel station or the depot is kept free.
  bool busy(float s, int side) const {
    if (side > 0) {
      for (float st : stopAts_)
        if (std::fabs(st - s) < 22.f) return true;
      if (std::fabs(fuelAt_ - s) < 22.f) return true;
    }
    return s > parkAt_ - 24.f;
  }
  // Scenery must not stand on the road where it bends back on itself.
  bool clear(float s, float off, float radius) const {
    const V2 p = road_->side(s, off);
    for (float q = 0.f; q <= end_; q += 4.f) {
      const V2 c = road_->at(q).p;
      if (len(p - c) < road_->width() / 2.f + radius + 2.f) return false;
    }
    return true;
  }

  const Json& level_;
  std::string label_;
  std::string bus_;
  std::unique_ptr<Road> road_;
  int number_ = 0;
  std::vector<Block> blocks_;
  std::unique_ptr<LaneLine> lane_;
  std::vector<float> stopAts_;
  float end_ = 0, parkAt_ = 0, fuelAt_ = -1000.f;
};

}  // namespace

std::string RouteLevelBuilder::levelFile(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "levels/route%02d.json", n);
  return buf;
}

Json RouteLevelBuilder::expand(const Json& level, const std::string& label, const std::string& busPath) {
  LevelMaker m(level, label, busPath);
  return m.make();
}

Json RouteLevelBuilder::instructionPanel(const Json& level, const std::string& label, const std::string& controller) {
  if (!level.is_object()) bad(label, "a level file must be a JSON object");
  const int n = integer(level, "level", label, "level", 0, 1, 99, true);
  const std::string title = text(level, "title", label, "level", "Route");
  const std::string job = text(level, "job", label, "level", "");
  if (job.empty()) bad(label, "job: the level needs an instruction text");
  return world::instructionPanel(n, title, job, controller, "GameControl", "okButon");
}

Json RouteLevelBuilder::build(const Json& params) {
  if (!params.is_object()) throw std::runtime_error("params must be an object with \"level\"");
  std::string file;
  if (params.contains("file")) {
    if (!params["file"].is_string()) throw std::runtime_error("params.file: expected a file name in the assets folder");
    file = params["file"].get<std::string>();
    if (file.find("..") != std::string::npos || file.empty() || file[0] == '/')
      throw std::runtime_error("params.file: \"" + file + "\" must be a path inside the assets folder");
  } else if (params.contains("level")) {
    if (!params["level"].is_number_integer() || params["level"].get<long long>() < 1 || params["level"].get<long long>() > 99)
      throw std::runtime_error("params.level: " + params["level"].dump().substr(0, 30) + " is not a route level number");
    const int n = params["level"].get<int>();
    if (n < 1 || n > 99) throw std::runtime_error("params.level: " + std::to_string(n) + " is not a route level number");
    file = levelFile(n);
  } else {
    throw std::runtime_error("params: \"level\" or \"file\" is missing");
  }
  auto pathParam = [&](const char* key, const char* fallback) {
    if (!params.contains(key)) return std::string(fallback);
    if (!params[key].is_string()) throw std::runtime_error(std::string("params.") + key + ": expected an object path");
    return params[key].get<std::string>();
  };
  const std::string bus = pathParam("bus", "Bus");
  const std::string controller = pathParam("controller", "GameControl");
  const std::string part = pathParam("part", "level");
  if (part != "level" && part != "job" && part != "content")
    throw std::runtime_error("params.part: expected \"level\", \"job\" or \"content\"");
  bool deferred = false;
  if (params.contains("deferred")) {
    if (!params["deferred"].is_boolean()) throw std::runtime_error("params.deferred: expected true or false");
    deferred = params["deferred"].get<bool>();
  }
  const eng::Runtime* rt = eng::Runtime::current();
  const std::filesystem::path dir = rt ? rt->assetDir() : std::filesystem::path(BUS_DEFAULT_ASSET_DIR);
  // The kept tree of the level file itself, read only: no copy per build.
  const Json* kept = nullptr;
  try {
    kept = &eng::SceneLoader::parsedFile(dir / file);
  } catch (const eng::SceneLoader::Error& e) {
    throw std::runtime_error(e.what());
  }
  const Json& level = *kept;
  if (part == "job") return instructionPanel(level, file, controller);
  if (deferred && part == "level") {
    // The root and its start point now; the rest when the level is played.
    LevelMaker m(level, file, bus);
    Json start = m.startOnly();
    if (params.contains("level") && m.levelNumber() != params["level"].get<int>())
      throw std::runtime_error(file + ": level: the file describes " + std::to_string(m.levelNumber()) + ", not level " +
                               std::to_string(params["level"].get<int>()));
    Json content = params;
    content.erase("deferred");
    content["part"] = "content";
    Json root = object("Level" + std::to_string(m.levelNumber()));
    root["active"] = false;
    addComponent(root, Json{{"type", "LevelContent"}, {"builder", "routeLevel"}, {"params", content.dump()}});
    addChild(root, std::move(start));
    return root;
  }
  Json made = expand(level, file, bus);
  if (part == "content") {
    // Everything below the root but its start point, which the deferred root holds.
    Json rest = Json::array();
    for (auto& c : made["children"])
      if (c.value("name", "") != "Start") rest.push_back(std::move(c));
    return rest;
  }
  if (params.contains("level") && made["name"] != "Level" + std::to_string(params["level"].get<int>()))
    throw std::runtime_error(file + ": level: the file describes " + made["name"].get<std::string>().substr(5) +
                             ", not level " + std::to_string(params["level"].get<int>()));
  return made;
}

}  // namespace world
