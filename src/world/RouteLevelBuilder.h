// RouteLevelBuilder: turns the compact description of a route level
// (assets/levels/routeNN.json: the road's corner points, the stops, the fuel
// station, obstacles and hazards) into the scene objects of that level: the
// road pieces, the driving line the bus follows, the stop volumes with their
// waiting passengers and walking targets, the fuel station, the obstacles
// tagged "Damage", the hazard volumes tagged "tDamage", the end volume "park",
// the start point and some scenery.
//
// The scene loader calls it for an entry {"builder": "routeLevel",
// "params": {"level": n}} of "GamePlayScene" (registered by
// registerRouteBuilders); it reads the level file from the runtime's asset
// folder and returns one entry, the level root "Level<n>", inactive (the route
// controller activates the level in play). Its answers are kept with the
// level's definition (KeptAnswers, LevelContent.h) and made again only when
// the params differ or one of the level's files changed on disk.
//
// Level file (distances are metres along the road's centre line from its first point):
//   {"level": n, "title": "...", "job": "instruction text",
//    "road": {"points": [[x, z], ...], "radius": 30, "width": 10},
//    "stops": [{"type": "pick" | "drop", "at": s, "waiting": k}, ...],
//    "fuel": {"at": s},
//    "obstacles": [{"at": s, "offset": o, "kind": "cone|barrier|crate|bin|car", "yaw": deg}],
//    "blocks": [{"at": s, "kind": "car|roadworks"}],      (in the bus's lane: the line swerves)
//    "hazards": [{"at": s, "offset": o, "size": [across, along], "kind": "pit|works"}],
//    "scenery": seed}
// Offsets are metres to the right of the centre line (negative: left). The bus
// drives in the right lane, `lane` metres right of the centre.
//
// The file is read and checked first, whole, into a RouteLevelDef (LevelDefs);
// the builder lays out the definition. Made from the shared pieces: RoadPieces (the road), LevelProps (obstacles,
// figures, scenery), LevelVolumes (stops, fuel lane, "park", hazards),
// BusPlacement (Start) and LevelPanels (the instruction panel).
//
// Objects the bot and the scene rely on (below the level root):
//   Start                       the bus's start point (position and heading)
//   Route/p0 ... p<k>           the driving line, one point every 4 m
//   Stops/Stop<i>/Volume        tagged "pick" or "dropPAs" (i in route order)
//   Stops/Stop<i>/Active/...    walkers and walking targets, shown as the bus arrives
//   Fuel/Zone                   the fuel station's lane
//   Park/Volume                 tagged "park"
//   Obstacles/..., Hazards/...  tagged "Damage" / "tDamage"
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "state/BusDefinition.h"
#include "world/LevelDefs.h"

namespace world {

class RouteLevelBuilder {
 public:
  // Lane centre, metres right of the road's centre line.
  static constexpr float kLane = LaneLine::kLane;
  // Distance between two points of the driving line.
  static constexpr float kRouteStep = 4.f;
  // The bus as the builder places stop furniture for it: body length, half
  // width, and how far behind the front bumper the door's centre is.
  static constexpr float kBusLength = state::BusDefinition::LongestLength();
  static constexpr float kBusHalfWidth = state::BusDefinition::WidestHalfWidth();
  static constexpr float kDoorBehindFront = state::BusDefinition::DoorBehindFrontOfAll;
  // How far the level's fence ("Boundary") stands beyond its outermost object
  // (whose middle is what the builder knows): a free strip of ground along it.
  static constexpr float kBoundaryMargin = 25.f;

  // The builder: params {"level": n} (a route level of the chain) or {"file": "levels/x.json"};
  // optional "part": "level" (the level root, default), "job" (its
  // instruction panel) or "content" (the root's children but Start);
  // "deferred": true makes the root with its Start and a LevelContent that
  // builds the rest when the level is played (the file is still read and
  // checked whole now); "bus" (path of the bus object, default "Bus") and
  // "controller" (path of the GameControl object, default "GameControl"). Throws
  // std::runtime_error naming the level file and the bad member.
  static nlohmann::json build(const nlohmann::json& params);
  // The same answer, kept (see KeptAnswers): made once for its params and the
  // level's definition, shared after.
  static std::shared_ptr<const nlohmann::json> keptBuild(const nlohmann::json& params);
  // The level root "Level<n>" of a definition, every part made (inactive).
  static nlohmann::json make(const RouteLevelDef& def, const std::string& busPath);
  // Reads a parsed level file and makes it; `label` names it in error messages.
  static nlohmann::json expand(const nlohmann::json& level, const std::string& label, const std::string& busPath);
  // The level's instruction panel "job<n>" (inactive; its OK button calls
  // okButon of the GameControl at `controller`), made from "title" and "job".
  static nlohmann::json instructionPanel(const RouteLevelDef& def, const std::string& controller);
  static nlohmann::json instructionPanel(const nlohmann::json& level, const std::string& label,
                                         const std::string& controller);
  // "levels/route07.json" for n = 7.
  static std::string levelFile(int n);
};

}  // namespace world
