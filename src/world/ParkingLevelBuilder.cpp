// ParkingLevelBuilder: a parking level and its car park from their compact
// descriptions.
//
// Sections:
//   helpers          reading asset files, lists, points and sizes
//   the car park     Row, Lot, readLot, walls, bay lines, lotContent
//   the level        Leg, ParkingMaker (read, content, props, target, path,
//                    guide, obstacles, boxes)
//   parameters       Common, commonParams, numberParam, shell
//   ParkingLevelBuilder levelFile, expandLevel, expandLot, build
#include "world/ParkingLevelBuilder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "world/BusPlacement.h"
#include "world/CarParkKerbs.h"
#include "world/LevelBoundary.h"
#include "world/LevelJson.h"
#include "world/LevelProps.h"
#include "world/LevelVolumes.h"
#include "world/RoadPieces.h"

namespace world {

namespace {

using namespace lj;

// How close the bus's centre line may pass an obstacle's centre: half the bus,
// the obstacle's own half width and a little air.
constexpr float kConeClearance = 1.7f;
constexpr float kHazardClearance = 2.0f;  // from the path to a hazard's edge
constexpr float kGuideStep = 2.f;

// The kept tree of an asset file, read only (it lives for the run).
const Json& readAsset(const std::string& file) {
  const eng::Runtime* rt = eng::Runtime::current();
  const std::filesystem::path dir = rt ? rt->assetDir() : std::filesystem::path(BUS_DEFAULT_ASSET_DIR);
  try {
    return eng::SceneLoader::parsedFile(dir / file);
  } catch (const eng::SceneLoader::Error& e) {
    throw std::runtime_error(e.what());
  }
}

std::string where(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

const Json& listOf(const Json& j, const char* key, const std::string& label) {
  static const Json empty = Json::array();
  if (!j.contains(key)) return empty;
  if (!j[key].is_array()) bad(label, std::string(key) + ": expected an array");
  return j[key];
}

V2 pointMember(const Json& j, const char* key, const std::string& label, const std::string& w) {
  if (!j.is_object() || !j.contains(key)) bad(label, w + ": \"" + key + "\" is missing");
  return point(j[key], label, w + "." + key);
}

void sizeMember(const Json& j, const std::string& label, const std::string& w, float& a, float& b, float lo, float hi) {
  if (!j.contains("size")) bad(label, w + ": \"size\" is missing");
  const Json& z = j["size"];
  if (!z.is_array() || z.size() != 2 || !z[0].is_number() || !z[1].is_number()) bad(label, w + ".size: expected [across, along]");
  a = numberValue(z[0], label, w + ".size");
  b = numberValue(z[1], label, w + ".size");
  if (!(a >= lo && a <= hi && b >= lo && b <= hi)) bad(label, w + ".size: " + shown(lo) + " to " + shown(hi) + " metres each way");
}

// ------------------------------------------------------------ the car park

struct Row {
  V2 at;
  float yaw = 0;
  int bays = 0;
  float width = 4.4f, length = 13.f;
  std::vector<int> cars;
  V2 heading() const { return headingOf(yaw); }
  V2 centre(int i) const {
    return at + rightOf(heading()) * ((static_cast<float>(i) - (static_cast<float>(bays) - 1.f) / 2.f) * width);
  }
};

struct Lot {
  int number = 0;
  V2 origin;
  V2 padAt, padSize;  // the paved area (size 0: none given)
  std::vector<Row> rows;
};

Lot readLot(const Json& j, const std::string& label) {
  if (!j.is_object()) bad(label, "a car park file must be a JSON object");
  onlyMembers(j, {"lot", "title", "origin", "pad", "rows", "walls", "bollards", "scenery"}, label, "");
  Lot lot;
  lot.number = integer(j, "lot", label, "lot", 0, 1, ParkingLevelBuilder::kBaySets, true);
  lot.origin = pointMember(j, "origin", label, "lot");
  if (j.contains("pad") && j["pad"].is_object() && j["pad"].contains("at") && j["pad"].contains("size")) {
    lot.padAt = point(j["pad"]["at"], label, "pad.at");
    lot.padSize = point(j["pad"]["size"], label, "pad.size");
    if (lot.padSize.x > 110.f || lot.padSize.z > 120.f) bad(label, "pad.size: at most 110 by 120 metres (the scenery stands around it)");
  }
  const Json& rows = listOf(j, "rows", label);
  if (rows.empty()) bad(label, "rows: a car park needs at least one row of bays");
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string w = where("rows", i);
    const Json& r = rows[i];
    if (!r.is_object()) bad(label, w + ": expected an object");
    onlyMembers(r, {"at", "yaw", "bays", "width", "length", "cars"}, label, w);
    Row row;
    row.at = pointMember(r, "at", label, w);
    row.yaw = number(r, "yaw", label, w, 0.f);
    row.bays = integer(r, "bays", label, w, 0, 1, 12, true);
    row.width = number(r, "width", label, w, 4.4f);
    row.length = number(r, "length", label, w, 13.f);
    if (row.bays < 1 || row.bays > 12) bad(label, w + ".bays: expected 1 to 12 bays");
    if (row.width < 3.2f || row.width > 6.f) bad(label, w + ".width: expected 3.2 to 6 metres (the bus is 2.5 m wide)");
    if (row.length < 11.5f || row.length > 16.f) bad(label, w + ".length: expected 11.5 to 16 metres (the bus is 11 m long)");
    for (const Json& c : listOf(r, "cars", label)) {
      if (!c.is_number_integer() || c.get<long long>() < 0 || c.get<long long>() >= row.bays)
        bad(label, w + ".cars: " + c.dump().substr(0, 60) + " is no bay of this row");
      row.cars.push_back(c.get<int>());
    }
    lot.rows.push_back(row);
  }
  return lot;
}

// A parked car or van in a bay, tagged "obstacles" with its hit effect.
Json parkedCar(const std::string& name, const Row& row, int bay, unsigned variant, const std::string& label,
               const std::string& w) {
  static const float colours[][3] = {{0.7f, 0.1f, 0.12f}, {0.15f, 0.3f, 0.65f}, {0.85f, 0.85f, 0.82f}, {0.2f, 0.2f, 0.22f},
                                     {0.15f, 0.5f, 0.3f}};
  const bool van = hash01(variant, 3u) < 0.35f;
  const V2 h = row.heading();
  // Cars stand a little towards the back of their bay, nose in or out.
  const bool noseIn = hash01(variant, 5u) < 0.6f;
  const V2 p = row.centre(bay) + h * (row.length * 0.5f - (van ? 3.4f : 2.8f));
  Json o = prop(name, van ? "van" : "car", p, row.yaw + (noseIn ? 0.f : 180.f), "obstacles", true, label, w);
  // Each paint is its own shared material (the library keeps one colour per name).
  static const char* names[] = {"parkedCarRed", "parkedCarBlue", "parkedCarWhite", "parkedCarBlack", "parkedCarGreen"};
  const unsigned k = static_cast<unsigned>(hash01(variant, 7u) * 5.f) % 5;
  const auto* c = colours[k];
  o["components"][0]["material"] = matColor(names[k], c[0], c[1], c[2]);
  // Its wheels turn while the player's bus is far from it (wheelrotation).
  const float r = 0.38f, x = van ? 1.02f : 0.93f, z = van ? 1.7f : 1.35f;
  int wn = 0;
  for (float wz : {z, -z})
    for (float wx : {-x, x}) {
      Json w = placed(numbered("Wheel", wn++), {wx, wz}, r, 0.f);
      Json tyre = object("Tyre");
      tyre["rotation"] = vec3(0, 0, 90);
      addComponent(tyre, renderer("cylinder", vec3(r * 2.f, 0.26f, r * 2.f), mat("tyre")));
      addChild(w, std::move(tyre));
      addComponent(w, Json{{"type", "wheelrotation"}, {"rotVal", 6.f}});
      addChild(o, std::move(w));
    }
  return o;
}

Json wallEntry(const std::string& name, const Json& j, const std::string& label, const std::string& w) {
  if (!j.is_object()) bad(label, w + ": expected {\"from\", \"to\"}");
  onlyMembers(j, {"from", "to"}, label, w);
  const V2 a = pointMember(j, "from", label, w), b = pointMember(j, "to", label, w);
  const float l = len(b - a);
  if (l < 0.5f) bad(label, w + ": a wall shorter than half a metre");
  return prop(name, "wall", (a + b) * 0.5f, yawOf(b - a), "Damage", false, label, w, l);
}

// The painted lines of a row: one between each pair of bays and at both ends,
// and the back line.
Json rowLines(const std::string& name, const Row& row) {
  Json g = object(name);
  const V2 h = row.heading();
  const V2 r = rightOf(h);
  for (int k = 0; k <= row.bays; ++k) {
    const V2 p = row.at + r * ((static_cast<float>(k) - static_cast<float>(row.bays) / 2.f) * row.width);
    Json line = placed("Line" + std::to_string(k), p, 0.f, row.yaw);
    addComponent(line, renderer("box", vec3(0.14f, 0.01f, row.length), mat("bayLine"), vec3(0, 0.04f, 0)));
    addChild(g, std::move(line));
  }
  Json back = placed("Back", row.at + h * (row.length / 2.f), 0.f, row.yaw);
  addComponent(back, renderer("box", vec3(row.width * static_cast<float>(row.bays) + 0.14f, 0.01f, 0.14f), mat("bayLine"),
                              vec3(0, 0.04f, 0)));
  addChild(g, std::move(back));
  return g;
}

Json lotContent(const Json& j, const Lot& lot, const std::string& label) {
  Json out = Json::array();
  if (j.contains("pad")) {
    const Json& pad = j["pad"];
    if (!pad.is_object()) bad(label, "pad: expected {\"at\", \"size\"}");
    onlyMembers(pad, {"at", "size"}, label, "pad");
    float a = 0, b = 0;
    sizeMember(pad, label, "pad", a, b, 10.f, 300.f);
    out.push_back(groundPad("Pad", pointMember(pad, "at", label, "pad"), 0.f, a, b, "lotAsphalt"));
  }
  Json rows = object("Rows");
  Json cars = object("Cars");
  for (size_t i = 0; i < lot.rows.size(); ++i) {
    const Row& row = lot.rows[i];
    addChild(rows, rowLines("Row" + std::to_string(i + 1), row));
    for (int bay : row.cars)
      addChild(cars, parkedCar("Car" + std::to_string(i + 1) + "_" + std::to_string(bay), row, bay,
                               static_cast<unsigned>(lot.number * 31 + static_cast<int>(i) * 7 + bay), label, where("rows", i)));
  }
  out.push_back(std::move(rows));
  out.push_back(std::move(cars));
  Json walls = object("Walls");
  const Json& wl = listOf(j, "walls", label);
  for (size_t i = 0; i < wl.size(); ++i) addChild(walls, wallEntry("Wall" + std::to_string(i + 1), wl[i], label, where("walls", i)));
  const Json& bl = listOf(j, "bollards", label);
  for (size_t i = 0; i < bl.size(); ++i)
    addChild(walls, prop("Bollard" + std::to_string(i + 1), "bollard", point(bl[i], label, where("bollards", i)), 0.f, "Damage",
                         false, label, where("bollards", i)));
  out.push_back(std::move(walls));
  // Scenery: trees and buildings in a ring well outside the paved pad.
  Json scenery = object("Scenery");
  const unsigned seed = static_cast<unsigned>(integer(j, "scenery", label, "scenery", lot.number, 0, 1000000));
  for (int k = 0; k < 14; ++k) {
    const float a = static_cast<float>(k) / 14.f * 2.f * kPi + hash01(seed, static_cast<unsigned>(k)) * 0.2f;
    // Outside the corners of the largest pad a car park may have (the ways in stay on the pad).
    const float r = 105.f + 12.f * hash01(seed + 3u, static_cast<unsigned>(k));
    const V2 p = V2{0.f, 35.f} + V2{std::sin(a), std::cos(a)} * r;
    if (hash01(seed + 9u, static_cast<unsigned>(k)) < 0.5f)
      addChild(scenery, building("Building" + std::to_string(k), p, yawOf(V2{0.f, 35.f} - p), 10.f + 6.f * hash01(seed, 40u + k),
                                 6.f + 12.f * hash01(seed + 1u, static_cast<unsigned>(k)), 9.f, k % 2 == 0));
    else
      addChild(scenery, tree("Tree" + std::to_string(k), p));
  }
  CarParkKerbs::addTo(scenery, j, label);
  out.push_back(std::move(scenery));
  return out;
}

// ------------------------------------------------------------ the level

struct Leg {
  bool reverse = false;
  std::vector<V2> points;  // every kGuideStep metres
};

class ParkingMaker {
 public:
  ParkingMaker(const Json& level, const Json& lotJson, const std::string& label)
      : j_(level), lotJson_(lotJson), label_(label) {}

  void read() {
    if (!j_.is_object()) bad(label_, "a level file must be a JSON object");
    onlyMembers(j_, {"level", "lot", "title", "target", "start", "path", "cars", "cones", "barriers", "walls", "keepClear", "hazards",
                      "props"},
                label_, "");
    number_ = lj::integer(j_, "level", label_, "level", 0, 1, ParkingLevelBuilder::kLevels, true);
    const int lotNo = lj::integer(j_, "lot", label_, "lot", 0, 1, ParkingLevelBuilder::kBaySets, true);
    const int want = (number_ - 1) % ParkingLevelBuilder::kBaySets + 1;
    if (lotNo != want)
      bad(label_, "lot: level " + std::to_string(number_) + " stands in car park " + std::to_string(want) + " (its bay set), not " +
                      std::to_string(lotNo));
    lot_ = readLot(lotJson_, ParkingLevelBuilder::lotFile(lotNo));
    if (lot_.number != lotNo) bad(label_, "lot: the car park file describes lot " + std::to_string(lot_.number));
    if (!j_.contains("start") || !j_["start"].is_object()) bad(label_, "start: expected {\"at\": [x, z], \"yaw\": deg}");
    onlyMembers(j_["start"], {"at", "yaw"}, label_, "start");
    start_ = pointMember(j_["start"], "at", label_, "start");
    startYaw_ = lj::number(j_["start"], "yaw", label_, "start", 0.f);
  }

  Json start() const { return startPoint(start_, startYaw_); }
  V2 origin() const { return lot_.origin; }
  int levelNumber() const { return number_; }

  Json content() {
    readTarget();
    readPath();
    Json out = Json::array();
    out.push_back(target());
    out.push_back(guide());
    out.push_back(obstacles());
    out.push_back(keepClear());
    out.push_back(hazards());
    out.push_back(props());
    // The fence round the level's ground: the paved car park, the start and
    // every object of the way in.
    BoundaryArea area;
    area.addObjects(out);
    area.add(start_, 8.f);
    if (lot_.padSize.x > 0.f && lot_.padSize.z > 0.f) {
      area.add(lot_.padAt + V2{-lot_.padSize.x / 2.f, -lot_.padSize.z / 2.f});
      area.add(lot_.padAt + V2{lot_.padSize.x / 2.f, lot_.padSize.z / 2.f});
    }
    for (const Row& row : lot_.rows)
      for (int i = 0; i < row.bays; ++i) area.add(row.centre(i), row.length);
    out.push_back(boundaryFence(area, ParkingLevelBuilder::kBoundaryMargin));
    return out;
  }

  // The entry: a barrier across the way in just ahead of the start, whose arm
  // lifts while the bus is near it (barrierUpDown), with flashing red and blue
  // lamps on its posts (RedBlue). Neither has a collider: they never stand in
  // the bus's way.
  Json props() const {
    Json g = object("Props");
    if (!j_.contains("props")) return g;
    const Json& p = j_["props"];
    if (!p.is_object()) bad(label_, "props: expected {\"gate\": true | false, \"lamps\": true | false}");
    onlyMembers(p, {"gate", "lamps"}, label_, "props");
    for (const char* k : {"gate", "lamps"})
      if (p.contains(k) && !p[k].is_boolean()) bad(label_, std::string("props.") + k + ": expected true or false");
    const bool gate = p.value("gate", false), lamps = p.value("lamps", false);
    if (!gate && !lamps) return g;
    const V2 h = headingOf(startYaw_), r = rightOf(h);
    const V2 at = start_ + h * 8.f;  // the entry line, ahead of the bus's nose
    const float half = 3.6f;
    Json entry = object("Entry");
    if (gate) {
      Json post = placed("Gate", at + r * half, 0.f, startYaw_ - 90.f);
      addComponent(post, renderer("box", vec3(0.5f, 1.2f, 0.5f), mat("barrierStripes"), vec3(0, 0.6f, 0)));
      Json pivot = object("Pivot");
      pivot["position"] = vec3(0, 1.05f, 0);
      Json arm = object("Arm");
      addComponent(arm, renderer("box", vec3(half * 2.f - 0.3f, 0.18f, 0.12f), mat("barrierStripes"), vec3(half - 0.15f, 0, 0)));
      addChild(pivot, std::move(arm));
      addChild(post, std::move(pivot));
      addChild(entry, std::move(post));
      // The bus near the entry: from its start to a few metres past the line.
      Json vol = barrierApproach("Approach", start_ + h * 5.f, startYaw_, vec3(8.f, 4.f, 22.f), vec3(0, 2.f, 0),
                                 "../Gate/Pivot");
      addChild(entry, std::move(vol));
    }
    if (lamps) {
      for (int side = -1; side <= 1; side += 2) {
        Json post = flashingLampPost(side < 0 ? "LampsLeft" : "LampsRight",
                                     at + r * ((half + 0.9f) * static_cast<float>(side)), startYaw_);
        addChild(entry, std::move(post));
      }
    }
    addChild(g, std::move(entry));
    return g;
  }

 private:
  const Row& rowOf(const Json& j, const std::string& w, int& bay) const {
    const int r = lj::integer(j, "row", label_, w, 0, 0, static_cast<int>(lot_.rows.size()) - 1);
    bay = lj::integer(j, "bay", label_, w, 0, 0, 11, true);
    if (r < 0 || r >= static_cast<int>(lot_.rows.size())) bad(label_, w + ".row: car park " + std::to_string(lot_.number) + " has no row " + std::to_string(r));
    const Row& row = lot_.rows[static_cast<size_t>(r)];
    if (bay < 0 || bay >= row.bays) bad(label_, w + ".bay: row " + std::to_string(r) + " has bays 0 to " + std::to_string(row.bays - 1));
    return row;
  }

  void readTarget() {
    if (!j_.contains("target") || !j_["target"].is_object()) bad(label_, "target: expected {\"row\", \"bay\", \"kind\"}");
    const Json& t = j_["target"];
    onlyMembers(t, {"row", "bay", "kind"}, label_, "target");
    targetRow_ = &rowOf(t, "target", targetBay_);
    kind_ = text(t, "kind", label_, "target", "park");
    if (kind_ != "park" && kind_ != "finish") bad(label_, "target.kind: expected \"park\" or \"finish\"");
    for (int c : targetRow_->cars)
      if (c == targetBay_) bad(label_, "target: a car of the car park stands in that bay");
    for (size_t i = 0; i < listOf(j_, "cars", label_).size(); ++i) {
      int bay = 0;
      const Row& row = rowOf(j_["cars"][i], where("cars", i), bay);
      if (&row == targetRow_ && bay == targetBay_) bad(label_, where("cars", i) + ": a car in the target bay");
    }
  }

  void readPath() {
    const Json& p = listOf(j_, "path", label_);
    if (p.empty()) bad(label_, "path: the way into the bay needs at least one leg");
    for (size_t i = 0; i < p.size(); ++i) {
      const std::string w = where("path", i);
      if (!p[i].is_object()) bad(label_, w + ": expected {\"points\", \"radius\", \"reverse\"}");
      onlyMembers(p[i], {"points", "radius", "reverse"}, label_, w);
      Json road{{"points", p[i].contains("points") ? p[i]["points"] : Json()}, {"width", 8}};
      if (p[i].contains("radius")) road["radius"] = p[i]["radius"];
      else road["radius"] = 12;
      Road line(road, label_ + ": " + w, 10.f);
      Leg leg;
      if (p[i].contains("reverse") && !p[i]["reverse"].is_boolean()) bad(label_, w + ".reverse: expected true or false");
      leg.reverse = p[i].value("reverse", false);
      for (float s = 0.f;; s += kGuideStep) {
        const bool last = s >= line.length();
        leg.points.push_back(line.at(last ? line.length() : s).p);
        if (last) break;
      }
      if (!legs_.empty() && len(leg.points.front() - legs_.back().points.back()) > 3.f)
        bad(label_, w + ": starts more than 3 m from where the leg before it ends");
      legs_.push_back(std::move(leg));
    }
    if (len(legs_.front().points.front() - start_) > 3.f) bad(label_, "path[0]: starts more than 3 m from the start point");
    // The bus stays on the paved car park, clear of the scenery around it.
    if (lot_.padSize.x > 0.f)
      for (size_t i = 0; i < legs_.size(); ++i)
        for (V2 q : legs_[i].points)
          if (std::fabs(q.x - lot_.padAt.x) > lot_.padSize.x / 2.f - 6.f || std::fabs(q.z - lot_.padAt.z) > lot_.padSize.z / 2.f - 6.f)
            bad(label_, where("path", i) + ": runs off the car park's paved area");
  }

  float pathDistance(V2 p) const {
    float best = 1e9f;
    for (const Leg& l : legs_)
      for (size_t i = 0; i + 1 < l.points.size(); ++i) {
        const V2 a = l.points[i], b = l.points[i + 1];
        const V2 ab = b - a;
        const float t = std::clamp(dot(p - a, ab) / std::max(1e-6f, dot(ab, ab)), 0.f, 1.f);
        best = std::min(best, len(p - (a + ab * t)));
      }
    return best;
  }
  void clearOfPath(V2 p, float need, const std::string& w) const {
    if (pathDistance(p) < need) bad(label_, w + ": stands in the bus's way in (closer than " + std::to_string(need).substr(0, 3) + " m to the path)");
  }

  Json target() {
    Json g = object("Target");
    const Row& row = *targetRow_;
    const V2 c = row.centre(targetBay_), h = row.heading();
    Json bay = placed("Bay", c, 0.f, row.yaw);
    addChild(bay, groundMark("Paint", "bayTarget", row.width - 0.3f, row.length - 0.3f));
    Json sign = object("Sign");
    sign["position"] = vec3(row.width / 2.f + 0.6f, 0.f, row.length / 2.f - 0.6f);
    addComponent(sign, renderer("cylinder", vec3(0.12f, 2.4f, 0.12f), mat("metal"), vec3(0, 1.2f, 0)));
    Json plate = object("Plate");
    addComponent(plate, renderer("box", vec3(0.9f, 0.9f, 0.06f), mat("parkSign"), vec3(0, 2.6f, 0)));
    addChild(sign, std::move(plate));
    addChild(bay, std::move(sign));
    addChild(g, std::move(bay));
    if (kind_ == "park") {
      // Deep in the bay: the bus covers it only when all of it is inside the lines.
      Json vol = volume("Volume", "park", c + h * (row.length / 2.f - 1.5f), row.yaw, 0.4f, 3.f, 1.f);
      addChild(g, std::move(vol));
    } else {
      // A padded buffer at the back of the bay: touching it finishes the level.
      Json buf = placed("Buffer", c + h * (row.length / 2.f + 0.3f), 0.f, row.yaw);
      buf["tag"] = "Finish";
      addComponent(buf, renderer("box", vec3(row.width - 1.2f, 1.8f, 0.4f), mat("finishBuffer"), vec3(0, 0.9f, 0)));
      addComponent(buf, boxCollider(vec3(row.width - 1.2f, 1.8f, 0.4f), vec3(0, 0.9f, 0), false));
      addChild(g, std::move(buf));
    }
    return g;
  }

  Json guide() const {
    Json g = object("Guide");
    for (size_t i = 0; i < legs_.size(); ++i) {
      const Leg& l = legs_[i];
      std::string legName = l.reverse ? "Reverse" : "Forward";
      legName += std::to_string(i + 1);
      Json leg = object(legName);
      for (size_t k = 0; k < l.points.size(); ++k) {
        std::string name(1, 'p');
        name += std::to_string(k);
        Json p = placed(name, l.points[k], 0.f, 0.f);
        // A dash every other point on the way in (not over the bay itself).
        if (!l.reverse && k % 2 == 1 && k + 4 < l.points.size()) {
          const V2 d = l.points[k + 1] - l.points[k - 1];
          addComponent(p, renderer("box", vec3(0.25f, 0.01f, 1.0f), mat("guideDash"), vec3(0, 0.045f, 0)));
          p["rotation"] = yawRot(yawOf(d));
        }
        addChild(leg, std::move(p));
      }
      addChild(g, std::move(leg));
    }
    return g;
  }

  Json obstacles() const {
    Json g = object("Obstacles");
    const Json& cars = listOf(j_, "cars", label_);
    for (size_t i = 0; i < cars.size(); ++i) {
      int bay = 0;
      const Row& row = rowOf(cars[i], where("cars", i), bay);
      addChild(g, parkedCar("Car" + std::to_string(i + 1), row, bay, static_cast<unsigned>(number_ * 17 + static_cast<int>(i)), label_,
                            where("cars", i)));
    }
    const Json& cones = listOf(j_, "cones", label_);
    for (size_t i = 0; i < cones.size(); ++i) {
      const V2 p = point(cones[i], label_, where("cones", i));
      clearOfPath(p, kConeClearance, where("cones", i));
      addChild(g, prop("Cone" + std::to_string(i + 1), "cone", p, 0.f, "obstacle", true, label_, where("cones", i)));
    }
    const Json& bars = listOf(j_, "barriers", label_);
    for (size_t i = 0; i < bars.size(); ++i) {
      const std::string w = where("barriers", i);
      if (!bars[i].is_object()) bad(label_, w + ": expected {\"at\", \"yaw\"}");
      onlyMembers(bars[i], {"at", "yaw"}, label_, w);
      const V2 p = pointMember(bars[i], "at", label_, w);
      clearOfPath(p, 2.6f, w);
      addChild(g, prop("Barrier" + std::to_string(i + 1), "barrier", p, lj::number(bars[i], "yaw", label_, w, 0.f), "obstacles", true,
                       label_, w));
    }
    const Json& walls = listOf(j_, "walls", label_);
    for (size_t i = 0; i < walls.size(); ++i) addChild(g, wallEntry("Wall" + std::to_string(i + 1), walls[i], label_, where("walls", i)));
    return g;
  }

  Json boxes(const char* name, const char* key, bool hazard) const {
    Json g = object(name);
    const Json& l = listOf(j_, key, label_);
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string w = where(key, i);
      if (!l[i].is_object()) bad(label_, w + ": expected {\"at\", \"size\"}");
      onlyMembers(l[i], {"at", "size", "yaw", "kind"}, label_, w);
      const V2 p = pointMember(l[i], "at", label_, w);
      float a = 0, b = 0;
      sizeMember(l[i], label_, w, a, b, 1.f, 40.f);
      const float yaw = lj::number(l[i], "yaw", label_, w, 0.f);
      clearOfPath(p, kHazardClearance + 0.5f * std::max(a, b), w);
      if (hazard) {
        const std::string kind = text(l[i], "kind", label_, w, "pit");
        if (kind != "pit" && kind != "works") bad(label_, w + ".kind: expected \"pit\" or \"works\"");
        addChild(g, world::hazard("Hazard" + std::to_string(i + 1), p, yaw, a, b, kind));
      } else {
        Json v = volume("Box" + std::to_string(i + 1), "obstacle", p, yaw, a, 2.5f, b);
        addChild(v, groundMark("Hatch", "keepClear", a, b));
        addChild(g, std::move(v));
      }
    }
    return g;
  }
  Json keepClear() const { return boxes("KeepClear", "keepClear", false); }
  Json hazards() const { return boxes("Hazards", "hazards", true); }

  const Json& j_;
  const Json& lotJson_;
  std::string label_;
  Lot lot_;
  int number_ = 0;
  V2 start_;
  float startYaw_ = 0.f;
  const Row* targetRow_ = nullptr;
  int targetBay_ = 0;
  std::string kind_;
  std::vector<Leg> legs_;
};

struct Common {
  std::string part;
  bool deferred = false;
};

Common commonParams(const Json& params) {
  Common c;
  if (params.contains("deferred")) {
    if (!params["deferred"].is_boolean()) throw std::runtime_error("params.deferred: expected true or false");
    c.deferred = params["deferred"].get<bool>();
  }
  if (params.contains("part")) {
    if (!params["part"].is_string() || params["part"] != "content") throw std::runtime_error("params.part: expected \"content\"");
    c.part = "content";
  }
  return c;
}

int numberParam(const Json& params, const char* key, int hi) {
  if (!params.is_object() || !params.contains(key)) throw std::runtime_error(std::string("params: \"") + key + "\" is missing");
  if (!params[key].is_number_integer()) throw std::runtime_error(std::string("params.") + key + ": expected a number");
  const long long n = params[key].get<long long>();
  if (n < 1 || n > hi) throw std::runtime_error(std::string("params.") + key + ": " + std::to_string(n) + " is out of range 1 to " + std::to_string(hi));
  return static_cast<int>(n);
}

Json shell(const std::string& name, V2 origin, const char* builder, Json contentParams) {
  Json root = object(name);
  root["active"] = false;
  root["position"] = at3(origin, 0.f);
  addComponent(root, Json{{"type", "LevelContent"}, {"builder", builder}, {"params", contentParams.dump()}});
  return root;
}

}  // namespace

std::string ParkingLevelBuilder::levelFile(int n) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "levels/parking%02d.json", n);
  return buf;
}

std::string ParkingLevelBuilder::lotFile(int k) { return "levels/parkingLot" + std::to_string(k) + ".json"; }

Json ParkingLevelBuilder::expandLevel(const Json& level, const Json& lot, const std::string& label) {
  ParkingMaker m(level, lot, label);
  m.read();
  Json root = object("Level" + std::to_string(m.levelNumber()));
  root["active"] = false;
  root["position"] = at3(m.origin(), 0.f);
  addChild(root, m.start());
  for (auto& c : batched(m.content())) addChild(root, std::move(c));
  return root;
}

Json ParkingLevelBuilder::expandLot(const Json& lot, const std::string& label) {
  const Lot l = readLot(lot, label);
  Json root = object("Bays" + std::to_string(l.number));
  root["active"] = false;
  root["position"] = at3(l.origin, 0.f);
  for (auto& c : batched(lotContent(lot, l, label))) addChild(root, std::move(c));
  return root;
}

Json ParkingLevelBuilder::buildLevel(const Json& params) {
  const int n = numberParam(params, "level", kLevels);
  const Common c = commonParams(params);
  const std::string file = levelFile(n);
  const Json& level = readAsset(file);
  const long long lotNo = level.is_object() && level.contains("lot") && level["lot"].is_number_integer() ? level["lot"].get<long long>() : 0;
  if (lotNo < 1 || lotNo > kBaySets) throw std::runtime_error(file + ": lot: expected a bay set number from 1 to 5");
  const Json& lot = readAsset(lotFile(static_cast<int>(lotNo)));
  ParkingMaker m(level, lot, file);
  m.read();
  if (m.levelNumber() != n) throw std::runtime_error(file + ": level: the file describes level " + std::to_string(m.levelNumber()));
  if (c.part == "content") return batched(m.content());
  if (!c.deferred) return expandLevel(level, lot, file);
  Json root = shell("Level" + std::to_string(n), m.origin(), "parkingLevel", Json{{"level", n}, {"part", "content"}});
  addChild(root, m.start());
  return root;
}

Json ParkingLevelBuilder::buildBays(const Json& params) {
  const int k = numberParam(params, "set", kBaySets);
  const Common c = commonParams(params);
  const std::string file = lotFile(k);
  const Json& lot = readAsset(file);
  const Lot l = readLot(lot, file);
  if (l.number != k) throw std::runtime_error(file + ": lot: the file describes car park " + std::to_string(l.number));
  if (c.part == "content") return batched(lotContent(lot, l, file));
  if (!c.deferred) return expandLot(lot, file);
  return shell("Bays" + std::to_string(k), l.origin, "parkingBays", Json{{"set", k}, {"part", "content"}});
}

}  // namespace world
