// LevelDefs: what a level file says, read and checked once, apart from the
// objects the builders make of it. Three kinds of file:
//
//   RouteLevelDef    assets/levels/routeNN.json (see RouteLevelBuilder.h for the format)
//   CarParkDef       assets/levels/parkingLotK.json, one per bay set
//   ParkingLevelDef  assets/levels/parkingNN.json, with the car park it stands in
//
// A reader takes the parsed file and either returns the whole definition or
// throws std::runtime_error "label: member: what" for the first thing wrong
// with it (a missing road, a stop outside the road, a bay set out of range, a
// wrong type, an obstacle on the bus's way...). Nothing is made before the
// whole file has passed, so a builder handed a definition only lays it out.
//
// The road and the parking legs are kept laid out (a Road, the guide points
// every 2 m): the checks of the stops, obstacles and hazards measure along
// them, and the builders place along them.
//
// The route's "world" member (traffic, junctions, the opponent) is read by
// RouteWorldProps as it lays them along the built driving line; the
// definition keeps the file for it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "world/LevelJson.h"
#include "world/RoadPieces.h"

namespace world {

// ------------------------------------------------------------ route levels

struct RouteStopDef {
  bool pick = true;  // "pick": passengers board; "drop": one gets off
  float at = 0;      // metres along the road
  int waiting = 0;   // passengers waiting (pick stops: 1 to 4; drop stops: 0)
};

struct RouteObstacleDef {
  float at = 0, offset = 0;  // along the road; metres right of the centre line
  std::string kind;          // a LevelProps kind
  float yaw = 0;             // degrees, relative to the road's heading
};

// Something standing in the bus's lane: the driving line swerves round it.
struct RouteBlockDef {
  float at = 0;
  std::string kind;  // "car" | "roadworks"
};

struct RouteHazardDef {
  float at = 0, offset = 0;
  float across = 8.f, along = 10.f;
  std::string kind;  // "pit" | "works"
};

struct RouteLevelDef {
  std::string label;  // the file, for error lines
  int number = 0;
  std::string title = "Route", job;
  std::optional<Road> road;
  std::vector<RouteBlockDef> blocks;
  std::vector<RouteStopDef> stops;  // in road order
  float fuelAt = 0;
  std::vector<RouteObstacleDef> obstacles;
  std::vector<RouteHazardDef> hazards;
  unsigned scenerySeed = 0;
  nlohmann::json file;  // as read: RouteWorldProps reads its "world" member (and the stops and blocks) itself

  float end() const { return road->length(); }
  // The front of the bus as it stands in the end volume "park".
  float parkAt() const { return end() - 14.f; }
};

// Level numbers a route file may carry (the chain plays LevelChain::RouteLevels of them).
inline constexpr int kMaxRouteLevelNumber = 99;

// The lane a route's driving line keeps: the right lane, swerving into the
// left lane around blocks in the right lane.
class LaneLine {
 public:
  static constexpr float kLane = 2.5f;  // the right lane's centre, metres right of the road's centre
  static constexpr float kBefore = 32.f, kRamp = 20.f, kAfter = 10.f;
  explicit LaneLine(std::vector<RouteBlockDef> blocks) : blocks_(std::move(blocks)) {}
  // The driving line's offset from the centre line at s.
  float offset(float s) const;
  // True when s lies within `margin` of where the line leaves the right lane.
  bool swerving(float s, float margin) const;

 private:
  std::vector<RouteBlockDef> blocks_;
};

RouteLevelDef readRouteLevel(const nlohmann::json& file, const std::string& label);

// ------------------------------------------------------------ car parks

struct BayRowDef {
  lj::V2 at;
  float yaw = 0;
  int bays = 0;
  float width = 4.4f, length = 13.f;
  std::vector<int> cars;  // bays with a parked car

  lj::V2 heading() const { return lj::headingOf(yaw); }
  // The middle of bay i (0 at the left, seen along the heading).
  lj::V2 centre(int i) const {
    return at + lj::rightOf(heading()) * ((static_cast<float>(i) - (static_cast<float>(bays) - 1.f) / 2.f) * width);
  }
};

struct WallDef {
  lj::V2 from, to;
};

struct CarParkDef {
  std::string label;
  int number = 0;  // the bay set, 1 to LevelChain::BaySets
  std::string title;
  lj::V2 origin;
  bool hasPad = false;
  lj::V2 padAt, padSize;  // the paved area: its middle and [across, along]
  std::vector<BayRowDef> rows;
  std::vector<WallDef> walls;
  std::vector<lj::V2> bollards;
  unsigned scenerySeed = 0;
};

CarParkDef readCarPark(const nlohmann::json& file, const std::string& label);

// ------------------------------------------------------------ parking levels

struct ParkingLegDef {
  bool reverse = false;
  std::vector<lj::V2> points;  // the way, a point every kParkingGuideStep metres
};
inline constexpr float kParkingGuideStep = 2.f;

struct BayRef {
  int row = 0, bay = 0;
};

struct ParkingBarrierDef {
  lj::V2 at;
  float yaw = 0;
};

// A box on the ground: a hatched keep-clear area or a hazard.
struct GroundBoxDef {
  lj::V2 at;
  float across = 0, along = 0, yaw = 0;
  std::string kind;  // hazards: "pit" | "works"
};

struct ParkingLevelDef {
  std::string label;
  int number = 0;
  std::string title;
  CarParkDef carPark;
  lj::V2 start;
  float startYaw = 0;
  BayRef target;
  bool finish = false;  // the target is a buffer to touch ("finish") rather than a bay to park in ("park")
  std::vector<ParkingLegDef> path;
  std::vector<BayRef> cars;
  std::vector<lj::V2> cones;
  std::vector<ParkingBarrierDef> barriers;
  std::vector<WallDef> walls;
  std::vector<GroundBoxDef> keepClear, hazards;
  bool gate = false, lamps = false;  // the entry's barrier and flashing lamps

  const BayRowDef& targetRow() const { return carPark.rows[static_cast<size_t>(target.row)]; }
};

// The parsed car park file of bay set k (1 to LevelChain::BaySets).
using CarParkFiles = std::function<const nlohmann::json&(int set)>;

// Reads a parking level; its "lot" names the car park, whose file carParkFile
// gives and which is read with it.
ParkingLevelDef readParkingLevel(const nlohmann::json& file, const CarParkFiles& carParkFile, const std::string& label);

// ------------------------------------------------------------ the game's files

// "levels/route07.json", "levels/parking07.json", "levels/parkingLot2.json".
std::string routeLevelFile(int n);
std::string parkingLevelFile(int n);
std::string carParkFile(int k);

// The kept tree of a file in the runtime's asset folder (read once per run);
// throws std::runtime_error naming it when it is missing or no valid JSON.
const nlohmann::json& levelAsset(const std::string& file);

// The game's own level files, read from the asset folder. Each throws for a
// number outside the level chain ("no parking level 16") and for a file that
// does not describe the level its name says. A definition is read and
// checked once per run and kept, read again only when one of its files
// changed on disk; a file that fails fails again at every ask.
RouteLevelDef loadRouteLevel(int n);
// The route level in `file` of the asset folder, kept in the same way.
RouteLevelDef routeLevelOfFile(const std::string& file);
ParkingLevelDef loadParkingLevel(int n);
CarParkDef loadCarPark(int k);

// The same kept definitions, shared rather than copied: the same pointer for
// as long as the definition's files are unchanged on disk (what is made of a
// definition can be kept with it and is current while the pointer is).
std::shared_ptr<const RouteLevelDef> keptRouteLevel(int n);
std::shared_ptr<const RouteLevelDef> keptRouteLevelOfFile(const std::string& file);
std::shared_ptr<const ParkingLevelDef> keptParkingLevel(int n);
std::shared_ptr<const CarParkDef> keptCarPark(int k);

}  // namespace world
