// LevelDefs: the readers of the level files.
//
// Sections:
//   helpers          lists, members, sizes, distances along a road
//   route levels     LaneLine, readRouteLevel (members, road, blocks, stops,
//                    fuel, depot, obstacles, hazards, scenery)
//   car parks        readCarPark (rows, pad, walls, bollards)
//   parking levels   readParkingLevel (car park, start, target, path, and what
//                    must keep clear of the path)
//   the game's files file names, levelAsset, the definitions kept with their
//                    files' trees, loadRouteLevel, loadParkingLevel, loadCarPark
#include "world/LevelDefs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "state/LevelChain.h"
#include "world/LevelProps.h"

namespace world {

namespace {

using namespace lj;

// ------------------------------------------------------------ helpers

const Json& listOf(const Json& j, const char* key, const std::string& label) {
  // Static because the function returns a reference: the shared empty array outlives the call, so
  // callers can loop over an optional list without testing for it.
  static const Json empty = Json::array();
  // `contains` is also false when `j` is no object, so such a value reads as an empty list. The
  // test has to come before `j[key]`, since the const operator[] must not be asked for a missing
  // key.
  if (!j.contains(key)) return empty;
  // A member that is there but null is refused too; only leaving it out means "no entries". As
  // everywhere in these readers, the next line counts on `bad` not returning.
  if (!j[key].is_array()) bad(label, std::string(key) + ": expected an array");
  return j[key];
}

// Reads a point that must be given. The label of the value grows to "w.key", so an error names the
// exact member, such as "walls[2].from".
V2 pointMember(const Json& j, const char* key, const std::string& label, const std::string& w) {
  if (!j.is_object() || !j.contains(key)) bad(label, w + ": \"" + key + "\" is missing");
  return point(j[key], label, w + "." + key);
}

// Reads a required "size" into `a` (across) and `b` (along), both within `lo` to `hi` metres, the
// limits included. Each caller brings its own limits: 10 to 300 for a pad, 1 to 40 for a ground
// box.
void sizeMember(const Json& j, const std::string& label, const std::string& w, float& a, float& b, float lo, float hi) {
  if (!j.contains("size")) bad(label, w + ": \"size\" is missing");
  const Json& z = j["size"];
  if (!z.is_array() || z.size() != 2 || !z[0].is_number() || !z[1].is_number())
    bad(label, w + ".size: expected [across, along]");
  a = numberValue(z[0], label, w + ".size");
  b = numberValue(z[1], label, w + ".size");
  // Written as "not inside the range" instead of "outside it", so that a value that compares false
  // with everything is refused as well.
  if (!(a >= lo && a <= hi && b >= lo && b <= hi))
    bad(label, w + ".size: " + shown(lo) + " to " + shown(hi) + " metres each way");
}

// Checks the kind while the file is read, so that an unknown name is reported with its list entry
// and the names that would do.
void knownProp(const std::string& kind, const std::string& label, const std::string& w) {
  if (!findPropKind(kind)) bad(label, w + ".kind: unknown obstacle \"" + kind + "\" (" + propKindNames() + ")");
}

// Walls stretch the "wall" prop, which is made from half a metre to this long.
constexpr float kLongestWall = 80.f;

// Reads one wall and holds its length to what the stretched prop allows: a wall from [0, 0] to [0,
// 0.4] is refused, one of 0.5 to 80 metres passes. Used for the walls of car parks and of parking
// levels alike.
WallDef readWall(const Json& j, const std::string& label, const std::string& w) {
  if (!j.is_object()) bad(label, w + ": expected {\"from\", \"to\"}");
  onlyMembers(j, {"from", "to"}, label, w);
  const WallDef wall{pointMember(j, "from", label, w), pointMember(j, "to", label, w)};
  const float l = len(wall.to - wall.from);
  if (l < 0.5f) bad(label, w + ": a wall shorter than half a metre");
  if (l > kLongestWall) bad(label, w + ".length: expected 0.5 to " + shown(kLongestWall) + " metres");
  return wall;
}

// ------------------------------------------------------------ route levels

class RouteReader {
 public:
  // Keeps a reference to the file's tree, so the tree must outlive the reader. The label is
  // copied, both for error lines and into the definition.
  RouteReader(const Json& file, const std::string& label) : j_(file), label_(label) { def_.label = label; }

  // The order of the steps matters: the road comes first because every position is checked against
  // it, then the blocks, then the lane line made from them, then what must keep clear of the
  // swerves. The fuel station follows the stops because it is measured against them. Call it once
  // per reader, since the definition is moved out at the end.
  RouteLevelDef read() {
    if (!j_.is_object()) bad(label_, "a level file must be a JSON object");
    onlyMembers(
        j_, {"level", "title", "job", "road", "stops", "fuel", "obstacles", "blocks", "hazards", "scenery", "world"},
        label_, "");
    // One set of names serves all four lists, and the reader of each list then takes the members
    // it needs. A member that is no array is passed over here; listOf reports it when its list is
    // read.
    for (const char* key : {"stops", "obstacles", "blocks", "hazards"})
      for (size_t i = 0; j_.contains(key) && j_[key].is_array() && i < j_[key].size(); ++i)
        onlyMembers(j_[key][i], {"type", "at", "waiting", "offset", "kind", "yaw", "size"}, label_, listItem(key, i));
    if (j_.contains("fuel")) onlyMembers(j_["fuel"], {"at"}, label_, "fuel");
    def_.number = integer(j_, "level", label_, "level", 0, 1, kMaxRouteLevelNumber, true);
    def_.title = text(j_, "title", label_, "level", "Route");
    def_.job = text(j_, "job", label_, "level", "");
    // From here on `road()` may be used; before this the optional is empty and `along` has no road
    // to measure against.
    def_.road.emplace(j_.contains("road") ? j_["road"] : Json(), label_);
    readBlocks();
    // Needs all the blocks, and must be in place before the first needLane and before
    // readObstacles, which both use lane_.
    lane_.emplace(def_.blocks);
    if (def_.end() < 80.f) bad(label_, "road: shorter than 80 m");
    readStops();
    readFuel();
    // The depot at the end of the road.
    if (road().bendWithin(def_.parkAt() - 20.f, def_.end()) > 0.12f)
      bad(label_, "road: the last 34 m must be straight for the depot");
    // Together with the bend test above this keeps the approach to the depot free of both curves
    // and swerves.
    needLane(def_.parkAt() - 20.f, "road end");
    readObstacles();
    readHazards();
    // Without a "scenery" member the level number is the seed, so levels get different seeds
    // without being told to.
    def_.scenerySeed = static_cast<unsigned>(integer(j_, "scenery", label_, "scenery", def_.number, 0, 1000000));
    def_.file = j_;
    // Moves the definition out, which leaves the reader used up.
    return std::move(def_);
  }

 private:
  // Only valid once read() has made the road.
  const Road& road() const { return *def_.road; }

  // Reads the required "at", the distance along the road, and holds it to `lo` to `hi`, both
  // included. Where `lo` lies above `hi` every value is refused: on a 100 m road a block would
  // have to lie between 60 and 40 m, so such a road can have none.
  float along(const Json& j, const std::string& w, float lo, float hi) const {
    const float s = number(j, "at", label_, w, 0, true);
    if (s < lo || s > hi)
      bad(label_, w + ".at: " + shown(s) + " m lies outside " + shown(std::floor(lo)) + " to " + shown(std::floor(hi)) +
                      " m of this road");
    return s;
  }

  // Things that need the bus in its own lane: not where it swerves.
  void needLane(float s, const std::string& w) const {
    // The 6 m margin widens each swerve at both ends, so a place just before the bus pulls out or
    // just after it is back counts as too close.
    if (lane_->swerving(s, 6.f)) bad(label_, w + ": too close to a block in the lane");
  }

  // Blocks may be listed in any order, since each is measured against all those read before it.
  // Stops, in contrast, must follow the road.
  void readBlocks() {
    const Json& l = listOf(j_, "blocks", label_);
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string w = listItem("blocks", i);
      if (!l[i].is_object()) bad(label_, w + ": expected an object");
      RouteBlockDef b{along(l[i], w, 60.f, road().length() - 60.f), text(l[i], "kind", label_, w, "car")};
      if (b.kind != "car" && b.kind != "roadworks") bad(label_, w + ".kind: expected \"car\" or \"roadworks\"");
      // The stretch tested is the whole swerve: from where the bus starts to pull out, past the
      // block, to the end of the ramp back. It matches the span LaneLine::swerving uses, so a
      // change to one belongs in the other.
      if (road().bendWithin(b.at - LaneLine::kBefore, b.at + LaneLine::kAfter + LaneLine::kRamp) > 0.2f)
        bad(label_, w + ": a block needs a straight stretch of road around it");
      // Comparing with the earlier blocks covers every pair once. Two blocks exactly 70 m apart
      // are accepted.
      for (const RouteBlockDef& o : def_.blocks)
        if (std::fabs(o.at - b.at) < 70.f) bad(label_, w + ": closer than 70 m to another block");
      def_.blocks.push_back(b);
    }
  }

  // Stops are kept in road order, which is why each needs comparing only with the one before it:
  // after a stop at 100 m the next may stand at 160 m but not at 159 m.
  void readStops() {
    const Json& l = listOf(j_, "stops", label_);
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string w = listItem("stops", i);
      if (!l[i].is_object()) bad(label_, w + ": expected an object");
      // A missing type reads as an empty string and so fails the test below with the same message
      // as a wrong one.
      const std::string type = text(l[i], "type", label_, w, "");
      if (type != "pick" && type != "drop") bad(label_, w + ".type: expected \"pick\" or \"drop\"");
      RouteStopDef d;
      d.pick = type == "pick";
      d.at = along(l[i], w, 40.f, def_.parkAt() - 40.f);
      // A pick-up stop that gives no number has two passengers waiting, a drop stop none. The
      // range here begins at 0 for the sake of drop stops; the next line refuses an explicit 0 at
      // a pick-up.
      d.waiting = integer(l[i], "waiting", label_, w, d.pick ? 2 : 0, 0, 4);
      if (d.pick && (d.waiting < 1 || d.waiting > 4)) bad(label_, w + ".waiting: expected 1 to 4 passengers");
      if (!d.pick && d.waiting != 0) bad(label_, w + ".waiting: alighting stops have nobody waiting");
      if (!def_.stops.empty() && d.at < def_.stops.back().at + 60.f)
        bad(label_, w + ".at: stops must come in road order, at least 60 m apart");
      if (road().bendWithin(d.at - 24.f, d.at + 12.f) > 0.12f)
        bad(label_, w + ": a stop needs a straight stretch of road");
      // Tests the lane at two places, 24 m before the stop and 8 m past it, each with the margin
      // needLane adds.
      needLane(d.at - 24.f, w);
      needLane(d.at + 8.f, w);
      def_.stops.push_back(d);
    }
    // Tested after the loop, when the list is complete. A route without any stops passes.
    if (!def_.stops.empty() && !def_.stops.front().pick)
      bad(label_, "stops[0]: the first stop of a route picks passengers up");
  }

  // The station is required, while the lists of a route may be left out. It runs after readStops
  // because it must stand at least 30 m from each stop, before or behind it.
  void readFuel() {
    if (!j_.contains("fuel") || !j_["fuel"].is_object()) bad(label_, "fuel: expected {\"at\": s}");
    const float s = along(j_["fuel"], "fuel", 30.f, def_.parkAt() - 30.f);
    if (road().bendWithin(s - 16.f, s + 16.f) > 0.12f)
      bad(label_, "fuel: the station needs a straight stretch of road");
    // The lane is tested on both sides of the station, as the bus has to be in it when it comes in
    // and when it leaves.
    needLane(s - 12.f, "fuel");
    needLane(s + 12.f, "fuel");
    for (const RouteStopDef& st : def_.stops)
      if (std::fabs(st.at - s) < 30.f) bad(label_, "fuel: closer than 30 m to a stop");
    def_.fuelAt = s;
  }

  // Obstacles stand on the road or up to 6 m beyond its edge. The offset is measured from the
  // middle of the road, positive on the side of the right lane, as in LaneLine::offset.
  void readObstacles() {
    const Json& l = listOf(j_, "obstacles", label_);
    const float half = road().width() / 2.f;
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string w = listItem("obstacles", i);
      if (!l[i].is_object()) bad(label_, w + ": expected an object");
      RouteObstacleDef o;
      // Measured only to 4 m before the parking place, much closer than stops or fuel may come,
      // because an obstacle asks for no straight road or free lane.
      o.at = along(l[i], w, 20.f, def_.parkAt() - 4.f);
      o.offset = number(l[i], "offset", label_, w, 0, true);
      o.kind = text(l[i], "kind", label_, w, "cone");
      o.yaw = number(l[i], "yaw", label_, w, 0.f);
      // The driving line must pass with room to spare: 1.25 m of bus and 1.5 m of air.
      if (std::fabs(o.offset - lane_->offset(o.at)) < 3.2f)
        bad(label_, w + ": stands on the bus's driving line (use \"blocks\" for the lane)");
      if (std::fabs(o.offset) > half + 6.f) bad(label_, w + ".offset: off the road; put scenery there instead");
      // Comes before the push so that the definition holds only kinds that findPropKind knows.
      knownProp(o.kind, label_, w);
      def_.obstacles.push_back(o);
    }
  }

  // Hazards lie beside the road along its whole length, the depot included: their range ends at
  // def_.end(), not before parkAt() as for stops and obstacles.
  void readHazards() {
    const Json& l = listOf(j_, "hazards", label_);
    const float half = road().width() / 2.f;
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string w = listItem("hazards", i);
      if (!l[i].is_object()) bad(label_, w + ": expected an object");
      RouteHazardDef h;
      h.at = along(l[i], w, 10.f, def_.end());
      h.offset = number(l[i], "offset", label_, w, 0, true);
      // The size may be left out, and the hazard then keeps the one RouteHazardDef starts with.
      // Its limits are 1 to 60 m, wider than those of the boxes in parking levels.
      if (l[i].contains("size")) {
        const Json& z = l[i]["size"];
        if (!z.is_array() || z.size() != 2 || !z[0].is_number() || !z[1].is_number())
          bad(label_, w + ".size: expected [across, along]");
        h.across = numberValue(z[0], label_, w + ".size");
        h.along = numberValue(z[1], label_, w + ".size");
        if (h.across < 1.f || h.along < 1.f || h.across > 60.f || h.along > 60.f)
          bad(label_, w + ".size: 1 to 60 metres each way");
      }
      h.kind = text(l[i], "kind", label_, w, "pit");
      if (h.kind != "pit" && h.kind != "works") bad(label_, w + ".kind: expected \"pit\" or \"works\"");
      // Tests the edge nearer to the road, not the centre. On a road 8 m wide the limit is 4 + 1.5
      // = 5.5 m: at offset 10 a hazard 8 m across begins at 6 m and passes, one 10 m across begins
      // at 5 m and is refused.
      if (std::fabs(h.offset) - h.across / 2.f < half + 1.5f) bad(label_, w + ": reaches onto the road");
      def_.hazards.push_back(h);
    }
  }

  // Not owned: it refers to the tree the caller passed in.
  const Json& j_;
  std::string label_;
  RouteLevelDef def_;
  // Optional because the lane line can be made only after the blocks have been read; it is empty
  // until then.
  std::optional<LaneLine> lane_;
};

// ------------------------------------------------------------ car parks

void readPad(const Json& j, CarParkDef& lot, const std::string& label) {
  // The pad's corners, where both are given (checked against the scenery ring first).
  if (j.contains("pad") && j["pad"].is_object() && j["pad"].contains("at") && j["pad"].contains("size")) {
    // An incomplete pad is passed over without an error here, as readPadShape reports it later.
    // That second reading also sets hasPad, which this one leaves alone.
    lot.padAt = point(j["pad"]["at"], label, "pad.at");
    lot.padSize = point(j["pad"]["size"], label, "pad.size");
    // Tighter than the 10 to 300 m readPadShape asks for. Both must hold, so a pad may be 10 to
    // 110 m across and 10 to 120 m along.
    if (lot.padSize.x > 110.f || lot.padSize.z > 120.f)
      bad(label, "pad.size: at most 110 by 120 metres (the scenery stands around it)");
  }
}

// Reads the pad with all its checks. A car park may have none; hasPad is then not set and the
// function has nothing to report.
void readPadShape(const Json& j, CarParkDef& lot, const std::string& label) {
  if (!j.contains("pad")) return;
  const Json& pad = j["pad"];
  if (!pad.is_object()) bad(label, "pad: expected {\"at\", \"size\"}");
  onlyMembers(pad, {"at", "size"}, label, "pad");
  float a = 0, b = 0;
  sizeMember(pad, label, "pad", a, b, 10.f, 300.f);
  lot.padAt = pointMember(pad, "at", label, "pad");
  lot.padSize = {a, b};
  lot.hasPad = true;
}

}  // namespace

// Gives the bus's distance from the middle of the road at `s`: +kLane in the right lane, -kLane in
// the left one. Each block gives a weight that climbs from 0 to 1 on the ramp out, stays 1 past
// the block and falls back on the ramp in. Halfway up a ramp the weight is 0.5 and the bus is on
// the middle line; a quarter of the way it is 0.15625, which gives 0.6875 of kLane.
float LaneLine::offset(float s) const {
  // Flat at both ends of 0 to 1, so the line leaves and joins the lanes without a kink.
  auto smooth = [](float t) { return t * t * (3.f - 2.f * t); };
  float shift = 0.f;  // 0: right lane, 1: left lane
  for (const RouteBlockDef& b : blocks_) {
    const float in0 = b.at - kBefore, in1 = in0 + kRamp;
    const float out0 = b.at + kAfter, out1 = out0 + kRamp;
    float w = 0.f;
    if (s >= in1 && s <= out0) w = 1.f;
    else if (s > in0 && s < in1) w = smooth((s - in0) / kRamp);
    else if (s > out0 && s < out1) w = 1.f - smooth((s - out0) / kRamp);
    // The largest weight wins instead of the sum: where two swerves overlap the bus just stays
    // left, and the result never leaves the range -kLane to +kLane.
    shift = std::max(shift, w);
  }
  return kLane * (1.f - 2.f * shift);
}

// True anywhere between the start of a swerve and its end, also where the bus drives steadily in
// the left lane. The ramp out lies inside kBefore, while the ramp back comes after kAfter and is
// added here.
bool LaneLine::swerving(float s, float margin) const {
  for (const RouteBlockDef& b : blocks_)
    if (s > b.at - kBefore - margin && s < b.at + kAfter + kRamp + margin) return true;
  return false;
}

RouteLevelDef readRouteLevel(const Json& file, const std::string& label) { return RouteReader(file, label).read(); }

// Reads and checks one car park by itself. Parking levels go through here too, with the car park
// file's own name as label, so a mistake in a car park is reported against that file and not
// against the level.
CarParkDef readCarPark(const Json& j, const std::string& label) {
  if (!j.is_object()) bad(label, "a car park file must be a JSON object");
  onlyMembers(j, {"lot", "title", "origin", "pad", "rows", "walls", "bollards", "scenery"}, label, "");
  CarParkDef lot;
  lot.label = label;
  lot.number = integer(j, "lot", label, "lot", 0, 1, state::LevelChain::BaySets, true);
  lot.title = text(j, "title", label, "lot", "");
  lot.origin = pointMember(j, "origin", label, "lot");
  readPad(j, lot, label);
  const Json& rows = listOf(j, "rows", label);
  if (rows.empty()) bad(label, "rows: a car park needs at least one row of bays");
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string w = listItem("rows", i);
    const Json& r = rows[i];
    if (!r.is_object()) bad(label, w + ": expected an object");
    onlyMembers(r, {"at", "yaw", "bays", "width", "length", "cars"}, label, w);
    BayRowDef row;
    row.at = pointMember(r, "at", label, w);
    row.yaw = number(r, "yaw", label, w, 0.f);
    row.bays = integer(r, "bays", label, w, 0, 1, 12, true);
    row.width = number(r, "width", label, w, 4.4f);
    row.length = number(r, "length", label, w, 13.f);
    if (row.width < 3.2f || row.width > 6.f) bad(label, w + ".width: expected 3.2 to 6 metres (the bus is 2.5 m wide)");
    if (row.length < 11.5f || row.length > 16.f)
      bad(label, w + ".length: expected 11.5 to 16 metres (the bus is 11 m long)");
    // Bays are counted from 0, so a row of 5 bays takes the numbers 0 to 4. Without "cars" the row
    // stands empty.
    for (const Json& c : listOf(r, "cars", label)) {
      // Compared as long long before the value is narrowed to int: 4294967296 would otherwise wrap
      // to bay 0 on the usual 32-bit int. A number written as 2.0 is no integer here and is
      // refused.
      if (!c.is_number_integer() || c.get<long long>() < 0 || c.get<long long>() >= row.bays)
        bad(label, w + ".cars: " + c.dump().substr(0, 60) + " is no bay of this row");
      row.cars.push_back(c.get<int>());
    }
    lot.rows.push_back(row);
  }
  readPadShape(j, lot, label);
  const Json& wl = listOf(j, "walls", label);
  for (size_t i = 0; i < wl.size(); ++i) lot.walls.push_back(readWall(wl[i], label, listItem("walls", i)));
  const Json& bl = listOf(j, "bollards", label);
  for (size_t i = 0; i < bl.size(); ++i) lot.bollards.push_back(point(bl[i], label, listItem("bollards", i)));
  // As with route levels, the number of the car park is the seed when the file gives none.
  lot.scenerySeed = static_cast<unsigned>(integer(j, "scenery", label, "scenery", lot.number, 0, 1000000));
  return lot;
}

namespace {

// ------------------------------------------------------------ parking levels

// How close the bus's centre line may pass an obstacle's centre: half the bus,
// the obstacle's own half width and a little air.
constexpr float kConeClearance = 1.7f;
// Larger than for a cone because a barrier is wider; it is measured from the barrier's centre.
constexpr float kBarrierClearance = 2.6f;
// Boxes differ in size, so half of the longer side is added to this for each box.
constexpr float kHazardClearance = 2.0f;  // from the path to a hazard's edge

class ParkingReader {
 public:
  // Holds references to the tree and to the car park source, so both must outlive the reader.
  ParkingReader(const Json& file, const CarParkFiles& lots, const std::string& label)
      : j_(file), lots_(lots), label_(label) {
    def_.label = label;
  }

  // The order carries the checks: the car park first, as the target and the cars are looked up in
  // its rows; the start before the path, which must begin there; the path before cones, barriers
  // and boxes, which must keep clear of it. Read earlier, those would be measured against an empty
  // path and all pass. Call it once, as the definition is moved out.
  ParkingLevelDef read() {
    if (!j_.is_object()) bad(label_, "a level file must be a JSON object");
    onlyMembers(j_,
                {"level", "lot", "title", "target", "start", "path", "cars", "cones", "barriers", "walls", "keepClear",
                 "hazards", "props"},
                label_, "");
    def_.number = integer(j_, "level", label_, "level", 0, 1, state::LevelChain::ParkingLevels, true);
    // The file names its car park although the level number decides it; the two must agree. This
    // is settled before the car park is read, so a wrong number is reported against the level
    // file.
    const int lotNo = integer(j_, "lot", label_, "lot", 0, 1, state::LevelChain::BaySets, true);
    const int want = state::LevelChain::carParkOf(def_.number);
    if (lotNo != want)
      bad(label_, "lot: level " + std::to_string(def_.number) + " stands in car park " + std::to_string(want) +
                      " (its bay set), not " + std::to_string(lotNo));
    def_.title = text(j_, "title", label_, "level", "");
    // `lots_` gives the tree for the number. The file name passed as label makes errors inside the
    // car park point to the right file.
    def_.carPark = readCarPark(lots_(lotNo), carParkFile(lotNo));
    if (def_.carPark.number != lotNo)
      bad(label_, "lot: the car park file describes lot " + std::to_string(def_.carPark.number));
    if (!j_.contains("start") || !j_["start"].is_object())
      bad(label_, "start: expected {\"at\": [x, z], \"yaw\": deg}");
    onlyMembers(j_["start"], {"at", "yaw"}, label_, "start");
    def_.start = pointMember(j_["start"], "at", label_, "start");
    def_.startYaw = number(j_["start"], "yaw", label_, "start", 0.f);
    readTarget();
    readPath();
    readObstacles();
    def_.keepClear = boxes("keepClear", false);
    def_.hazards = boxes("hazards", true);
    readProps();
    return std::move(def_);
  }

 private:
  // Reads a row and bay, both counted from 0, and checks them against the car park. The row may be
  // left out and is then 0; the bay has to be given.
  BayRef bayOf(const Json& j, const std::string& w) const {
    const auto& rows = def_.carPark.rows;
    BayRef b;
    // The upper limit is never negative, because readCarPark refuses a car park without rows.
    b.row = integer(j, "row", label_, w, 0, 0, static_cast<int>(rows.size()) - 1);
    // 11 is the last bay of the longest row readCarPark allows (12 bays). The row's real count is
    // tested below, once the row is known.
    b.bay = integer(j, "bay", label_, w, 0, 0, 11, true);
    const BayRowDef& row = rows[static_cast<size_t>(b.row)];
    if (b.bay >= row.bays)
      bad(label_, w + ".bay: row " + std::to_string(b.row) + " has bays 0 to " + std::to_string(row.bays - 1));
    return b;
  }

  void readTarget() {
    if (!j_.contains("target") || !j_["target"].is_object())
      bad(label_, "target: expected {\"row\", \"bay\", \"kind\"}");
    const Json& t = j_["target"];
    onlyMembers(t, {"row", "bay", "kind"}, label_, "target");
    def_.target = bayOf(t, "target");
    const std::string kind = text(t, "kind", label_, "target", "park");
    if (kind != "park" && kind != "finish") bad(label_, "target.kind: expected \"park\" or \"finish\"");
    def_.finish = kind == "finish";
    // The target bay has to be free of both kinds of parked car: those that belong to the car park
    // and, further down, those the level adds.
    for (int c : def_.targetRow().cars)
      if (c == def_.target.bay) bad(label_, "target: a car of the car park stands in that bay");
    const Json& cars = listOf(j_, "cars", label_);
    for (size_t i = 0; i < cars.size(); ++i) {
      const BayRef b = bayOf(cars[i], listItem("cars", i));
      if (b.row == def_.target.row && b.bay == def_.target.bay)
        bad(label_, listItem("cars", i) + ": a car in the target bay");
      def_.cars.push_back(b);
    }
  }

  // Turns each leg into a chain of points along a road line, which the clearance checks then
  // measure against. At least one leg is needed, and read() uses the front of the list for the
  // start test.
  void readPath() {
    const Json& p = listOf(j_, "path", label_);
    if (p.empty()) bad(label_, "path: the way into the bay needs at least one leg");
    auto& legs = def_.path;
    for (size_t i = 0; i < p.size(); ++i) {
      const std::string w = listItem("path", i);
      if (!p[i].is_object()) bad(label_, w + ": expected {\"points\", \"radius\", \"reverse\"}");
      onlyMembers(p[i], {"points", "radius", "reverse"}, label_, w);
      // A leg borrows Road for its rounded corners. It has no width of its own, so one is filled
      // in, and a leg without a radius gets 12.
      Json road{{"points", p[i].contains("points") ? p[i]["points"] : Json()}, {"width", 8}};
      if (p[i].contains("radius")) road["radius"] = p[i]["radius"];
      else road["radius"] = 12;
      const Road line(road, label_ + ": " + w, 10.f);
      ParkingLegDef leg;
      if (p[i].contains("reverse") && !p[i]["reverse"].is_boolean())
        bad(label_, w + ".reverse: expected true or false");
      // `value` falls back to false only for a missing member. The type test above comes first so
      // that a wrong type gives an error line with the label.
      leg.reverse = p[i].value("reverse", false);
      // Takes a point at every step and pins the last one to the exact end. With a step of 4 m, a
      // leg of 10 m would give points at 0, 4, 8 and 10; one of 8 m would give 0, 4 and 8, with
      // the end not doubled.
      for (float s = 0.f;; s += kParkingGuideStep) {
        const bool last = s >= line.length();
        leg.points.push_back(line.at(last ? line.length() : s).p);
        if (last) break;
      }
      // Legs need not meet exactly; up to 3 m between them is accepted. The same tolerance holds
      // between the first leg and the start point.
      if (!legs.empty() && len(leg.points.front() - legs.back().points.back()) > 3.f)
        bad(label_, w + ": starts more than 3 m from where the leg before it ends");
      legs.push_back(std::move(leg));
    }
    if (len(legs.front().points.front() - def_.start) > 3.f)
      bad(label_, "path[0]: starts more than 3 m from the start point");
    // The bus stays on the paved car park, clear of the scenery around it.
    const CarParkDef& lot = def_.carPark;
    // Each sampled point must lie at least 6 m inside the pad's edges: on a pad 60 m wide, no more
    // than 24 m from its centre across. The test is left out when the pad has no size.
    if (lot.padSize.x > 0.f)
      for (size_t i = 0; i < legs.size(); ++i)
        for (V2 q : legs[i].points)
          if (std::fabs(q.x - lot.padAt.x) > lot.padSize.x / 2.f - 6.f ||
              std::fabs(q.z - lot.padAt.z) > lot.padSize.z / 2.f - 6.f)
            bad(label_, listItem("path", i) + ": runs off the car park's paved area");
  }

  // The shortest distance from `p` to any piece of the path. Gaps between legs do not count as
  // path, and without any pieces the result stays at 1e9, so every clearance test would pass.
  float pathDistance(V2 p) const {
    float best = 1e9f;
    for (const ParkingLegDef& l : def_.path)
      for (size_t i = 0; i + 1 < l.points.size(); ++i) {
        const V2 a = l.points[i], b = l.points[i + 1];
        const V2 ab = b - a;
        // `t` tells how far along the piece the nearest point lies, held to its ends. For a piece
        // from (0, 0) to (10, 0) and the point (13, 4), t is 1.3, cut to 1, and the distance is 5.
        // The floor of 1e-6 prevents a division by zero when both ends coincide; t is then 0.
        const float t = std::clamp(dot(p - a, ab) / std::max(1e-6f, dot(ab, ab)), 0.f, 1.f);
        best = std::min(best, len(p - (a + ab * t)));
      }
    return best;
  }
  // Refuses a thing whose centre is nearer to the path than `need`; exactly `need` away is
  // accepted. Needs def_.path to be filled.
  void clearOfPath(V2 p, float need, const std::string& w) const {
    if (pathDistance(p) < need)
      bad(label_,
          w + ": stands in the bus's way in (closer than " + std::to_string(need).substr(0, 3) + " m to the path)");
  }

  // Cones are bare points, as nothing depends on their direction, while barriers carry a yaw. Both
  // go through clearOfPath before they are kept.
  void readObstacles() {
    const Json& cones = listOf(j_, "cones", label_);
    for (size_t i = 0; i < cones.size(); ++i) {
      const V2 p = point(cones[i], label_, listItem("cones", i));
      clearOfPath(p, kConeClearance, listItem("cones", i));
      def_.cones.push_back(p);
    }
    const Json& bars = listOf(j_, "barriers", label_);
    for (size_t i = 0; i < bars.size(); ++i) {
      const std::string w = listItem("barriers", i);
      if (!bars[i].is_object()) bad(label_, w + ": expected {\"at\", \"yaw\"}");
      onlyMembers(bars[i], {"at", "yaw"}, label_, w);
      const V2 p = pointMember(bars[i], "at", label_, w);
      clearOfPath(p, kBarrierClearance, w);
      def_.barriers.push_back({p, number(bars[i], "yaw", label_, w, 0.f)});
    }
    const Json& walls = listOf(j_, "walls", label_);
    for (size_t i = 0; i < walls.size(); ++i) def_.walls.push_back(readWall(walls[i], label_, listItem("walls", i)));
  }

  // Reads "keepClear" and "hazards", which share their shape and clearance. The kind is read for
  // hazards only; other boxes keep the one GroundBoxDef starts with.
  std::vector<GroundBoxDef> boxes(const char* key, bool hazard) const {
    std::vector<GroundBoxDef> out;
    const Json& l = listOf(j_, key, label_);
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string w = listItem(key, i);
      if (!l[i].is_object()) bad(label_, w + ": expected {\"at\", \"size\"}");
      onlyMembers(l[i], {"at", "size", "yaw", "kind"}, label_, w);
      GroundBoxDef b;
      b.at = pointMember(l[i], "at", label_, w);
      sizeMember(l[i], label_, w, b.across, b.along, 1.f, 40.f);
      b.yaw = number(l[i], "yaw", label_, w, 0.f);
      // Measured from the centre with half the longer side added, whatever the yaw: a box of 6 by
      // 2 m needs 2 + 3 = 5 m to the path.
      clearOfPath(b.at, kHazardClearance + 0.5f * std::max(b.across, b.along), w);
      if (hazard) {
        b.kind = text(l[i], "kind", label_, w, "pit");
        if (b.kind != "pit" && b.kind != "works") bad(label_, w + ".kind: expected \"pit\" or \"works\"");
      }
      out.push_back(b);
    }
    return out;
  }

  void readProps() {
    if (!j_.contains("props")) return;
    const Json& p = j_["props"];
    if (!p.is_object()) bad(label_, "props: expected {\"gate\": true | false, \"lamps\": true | false}");
    onlyMembers(p, {"gate", "lamps"}, label_, "props");
    // Tests the types before `value` is used below, so a wrong one is reported with the file and
    // member instead of as a bare JSON error.
    for (const char* k : {"gate", "lamps"})
      if (p.contains(k) && !p[k].is_boolean()) bad(label_, std::string("props.") + k + ": expected true or false");
    def_.gate = p.value("gate", false);
    def_.lamps = p.value("lamps", false);
  }

  const Json& j_;
  const CarParkFiles& lots_;
  std::string label_;
  ParkingLevelDef def_;
};

}  // namespace

// Inside this function `carParkFile` is the parameter that fetches trees; it hides the function of
// the same name that makes file names.
ParkingLevelDef readParkingLevel(const Json& file, const CarParkFiles& carParkFile, const std::string& label) {
  return ParkingReader(file, carParkFile, label).read();
}

// ------------------------------------------------------------ the game's files

std::string routeLevelFile(int n) {
  char buf[40];
  // Numbers are padded to two digits: 7 gives "levels/route07.json" and 12 gives
  // "levels/route12.json".
  std::snprintf(buf, sizeof buf, "levels/route%02d.json", n);
  return buf;
}

std::string parkingLevelFile(int n) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "levels/parking%02d.json", n);
  return buf;
}

// Not padded, unlike the level files: car park 3 is "levels/parkingLot3.json".
std::string carParkFile(int k) { return "levels/parkingLot" + std::to_string(k) + ".json"; }

namespace {

// Gives the parsed tree of a file below the asset folder, or below the built-in default folder
// when no Runtime is current. The kept definitions compare these pointers to notice a changed
// file.
std::shared_ptr<const Json> sharedAsset(const std::string& file) {
  const eng::Runtime* rt = eng::Runtime::current();
  const std::filesystem::path dir = rt ? rt->assetDir() : std::filesystem::path(BUS_DEFAULT_ASSET_DIR);
  try {
    return eng::SceneLoader::sharedParsedFile(dir / file);
  } catch (const eng::SceneLoader::Error& e) {
    // Passed on as std::runtime_error, the type the loaders below throw themselves, so callers
    // need not know the scene loader's error.
    throw std::runtime_error(e.what());
  }
}

// The definitions read so far, each kept with the trees of the files it was
// read from: a level is read and checked once per run, and again only when
// one of its files changed on disk (then its file gives a new tree). A file
// that fails is read again at the next ask, so its error line comes each time.
template <class Def>
class Definitions {
 public:
  // A file and the exact tree it gave. Holding the tree keeps its address from being used again,
  // so equal pointers really mean the same tree.
  struct Source {
    std::string file;
    std::shared_ptr<const Json> tree;
  };

  // `read(asset)` reads the definition, asking `asset(file)` for every file it reads.
  template <class Read>
  std::shared_ptr<const Def> get(const std::string& file, Read&& read) {
    {
      // Held for the look-up only, not while a definition is read. Two threads may therefore read
      // the same level at once; the later result replaces the earlier one, and both callers keep a
      // valid definition through their own pointer.
      std::lock_guard<std::mutex> lock(m_);
      auto it = kept_.find(file);
      if (it != kept_.end() && current(it->second.sources)) return it->second.def;
    }
    std::vector<Source> sources;
    // Notes every file the reader asks for, so a parking level ends up with two sources, its own
    // file and its car park's. The reference returned is to the tree, not to the entry in the
    // vector, and so stays good when the vector grows.
    auto asset = [&](const std::string& f) -> const Json& {
      sources.push_back({f, sharedAsset(f)});
      return *sources.back().tree;
    };
    // If the reader throws, nothing is stored and the error goes to the caller.
    auto def = std::make_shared<const Def>(read(asset));
    std::lock_guard<std::mutex> lock(m_);
    kept_[file] = {std::move(sources), def};
    return def;
  }

 private:
  struct Kept {
    std::vector<Source> sources;
    std::shared_ptr<const Def> def;
  };
  // Compares which tree it is, not what it contains: one source with a new tree is enough to have
  // the whole definition read again.
  static bool current(const std::vector<Source>& sources) {
    for (const Source& s : sources) {
      try {
        if (sharedAsset(s.file) != s.tree) return false;
      } catch (const std::exception&) {
        return false;  // gone or damaged now: read it again for its error line
      }
    }
    return true;
  }

  // Guards kept_ alone; the definitions are const and are shared without a lock.
  std::mutex m_;
  std::map<std::string, Kept> kept_;
};

Definitions<RouteLevelDef>& routeDefinitions() {
  // Made at the first call, and one for all callers, so a level asked for by number and by file
  // name is kept once.
  static Definitions<RouteLevelDef> d;
  return d;
}

}  // namespace

// The file cache keeps the tree alive for the run.
const Json& levelAsset(const std::string& file) { return *sharedAsset(file); }

// The file name is both the key and the label. The level number inside is not compared with
// anything here, so any route file can be read this way.
std::shared_ptr<const RouteLevelDef> keptRouteLevelOfFile(const std::string& file) {
  return routeDefinitions().get(file, [&](auto& asset) { return readRouteLevel(asset(file), file); });
}

// Adds two checks to the read by file name: the number must be a route of the game, and the file
// must describe that same number, so that a file copied under another name is noticed.
std::shared_ptr<const RouteLevelDef> keptRouteLevel(int n) {
  if (!state::LevelChain::isRoute(n))
    throw std::runtime_error("no route level " + std::to_string(n) + " (the game has 1 to " +
                             std::to_string(state::LevelChain::RouteLevels) + ")");
  const std::string file = routeLevelFile(n);
  auto def = keptRouteLevelOfFile(file);
  if (def->number != n)
    throw std::runtime_error(file + ": level: the file describes " + std::to_string(def->number) + ", not level " +
                             std::to_string(n));
  return def;
}

std::shared_ptr<const ParkingLevelDef> keptParkingLevel(int n) {
  if (!state::LevelChain::isParking(n))
    throw std::runtime_error("no parking level " + std::to_string(n) + " (the game has 1 to " +
                             std::to_string(state::LevelChain::ParkingLevels) + ")");
  static Definitions<ParkingLevelDef> parking;
  const std::string file = parkingLevelFile(n);
  auto def = parking.get(file, [&](auto& asset) {
    // The car park is fetched through the same `asset`, which makes it a source of the level: a
    // change to the car park file alone also renews the level.
    return readParkingLevel(
        asset(file), [&](int k) -> const Json& { return asset(carParkFile(k)); }, file);
  });
  if (def->number != n)
    throw std::runtime_error(file + ": level: the file describes level " + std::to_string(def->number));
  return def;
}

std::shared_ptr<const CarParkDef> keptCarPark(int k) {
  if (k < 1 || k > state::LevelChain::BaySets)
    throw std::runtime_error("no car park " + std::to_string(k) + " (the game has 1 to " +
                             std::to_string(state::LevelChain::BaySets) + ")");
  // Apart from the car parks inside parking levels: those are read as part of their level and do
  // not come from this store.
  static Definitions<CarParkDef> carParks;
  const std::string file = carParkFile(k);
  auto def = carParks.get(file, [&](auto& asset) { return readCarPark(asset(file), file); });
  if (def->number != k)
    throw std::runtime_error(file + ": lot: the file describes car park " + std::to_string(def->number));
  return def;
}

// This and the three loaders below return copies of the kept definition, which the caller may
// change without touching the shared one. The kept functions avoid the copy.
RouteLevelDef routeLevelOfFile(const std::string& file) { return *keptRouteLevelOfFile(file); }
RouteLevelDef loadRouteLevel(int n) { return *keptRouteLevel(n); }
ParkingLevelDef loadParkingLevel(int n) { return *keptParkingLevel(n); }
CarParkDef loadCarPark(int k) { return *keptCarPark(k); }

}  // namespace world
