// ParkingLevelBuilder: turns the compact descriptions of the parking levels
// into scene objects of "GameParking". Two kinds of file:
//
// A car park, one per bay set (assets/levels/parkingLot<k>.json, k = 1..5):
//   {"lot": k, "title": "...", "origin": [x, z],
//    "pad": {"at": [x, z], "size": [across, along]},
//    "rows": [{"at": [x, z], "yaw": deg, "bays": n, "width": w, "length": l, "cars": [bay, ...]}],
//    "walls": [{"from": [x, z], "to": [x, z]}], "bollards": [[x, z], ...], "scenery": seed}
// Bays of a row stand side by side to the right of its heading; a bus parks
// nose-in facing the row's yaw. Bay i's centre is at + right * (i - (n-1)/2) * w.
// The lot becomes the bay set "Bays<k>": the paved pad, the painted bay lines,
// the parked cars (tagged "obstacles", a hit effect as first child), the walls
// and bollards (tagged "Damage") and scenery around it.
//
// A level (assets/levels/parkingNN.json):
//   {"level": n, "lot": k, "title": "...",
//    "target": {"row": r, "bay": b, "kind": "park" | "finish"},
//    "start": {"at": [x, z], "yaw": deg},
//    "path": [{"points": [[x, z], ...], "radius": r, "reverse": false}, ...],
//    "cars": [{"row": r, "bay": b}], "cones": [[x, z], ...],
//    "barriers": [{"at": [x, z], "yaw": deg}], "walls": [{"from": [x, z], "to": [x, z]}],
//    "keepClear": [{"at": [x, z], "size": [a, b], "yaw": deg}],
//    "hazards": [{"at": [x, z], "size": [a, b], "yaw": deg, "kind": "pit" | "works"}],
//    "props": {"gate": true | false, "lamps": true | false}}
// All coordinates are metres in the car park's frame (its origin, x right, z
// forward). Level n must stand in car park LevelChain::carParkOf(n), the bay set
// the controller switches on with it. The level root "Level<n>" holds:
//   Start                  the bus's start point
//   Target/Bay             the marked target bay; Target/Volume tagged "park"
//                          (kind "park") or Target/Buffer tagged "Finish"
//   Guide/<Forward|Reverse><k>/p0..  the way in, leg by leg, a point every 2 m
//                          (painted as a dashed line on forward legs)
//   Obstacles/...          cars, cones and barriers ("obstacles"/"obstacle",
//                          hit effect first), walls ("Damage")
//   KeepClear/...          hatched boxes, trigger volumes tagged "obstacle"
//   Hazards/...            trigger volumes tagged "tDamage"
//   Props/Entry/...        a barrier 8 m ahead of the start whose arm lifts while
//                          the bus is near (Gate, Approach) and flashing lamps on
//                          posts either side (LampsLeft, LampsRight); no colliders
// The parked cars' wheels turn while the player's bus is far (wheelrotation).
// The files are read and checked first, whole, into a ParkingLevelDef or a
// CarParkDef (LevelDefs; obstacles and hazards that stand in the way in are
// refused there); the builder lays out the definition, made from the shared
// pieces (LevelJson, RoadPieces, LevelProps, LevelVolumes, BusPlacement).
// Throws std::runtime_error naming the file and the bad member.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "world/LevelDefs.h"

namespace world {

class ParkingLevelBuilder {
 public:
  // How far the level's fence ("Boundary") stands beyond the car park's paved
  // area and every object of the level.
  static constexpr float kBoundaryMargin = 20.f;

  // "parkingLevel": params {"level": n} (a parking level of LevelChain), optional
  // "deferred": true (the root holds Start and a LevelContent that builds the
  // rest when the level is played; the files are still read and checked whole
  // now) and "part": "content" (what LevelContent asks for).
  static nlohmann::json buildLevel(const nlohmann::json& params);
  // "parkingBays": params {"set": k} (1 to LevelChain::BaySets), optional "deferred" and "part" as above.
  static nlohmann::json buildBays(const nlohmann::json& params);
  // The same answers, kept (see KeptAnswers): made once for their params and
  // the definition, shared after.
  static std::shared_ptr<const nlohmann::json> keptBuildLevel(const nlohmann::json& params);
  static std::shared_ptr<const nlohmann::json> keptBuildBays(const nlohmann::json& params);

  // The level root "Level<n>" and the bay set "Bays<k>" of a definition, every part made (inactive).
  static nlohmann::json makeLevel(const ParkingLevelDef& def);
  static nlohmann::json makeBays(const CarParkDef& def);

  // Reads parsed files and makes them (label names them in errors).
  static nlohmann::json expandLevel(const nlohmann::json& level, const nlohmann::json& lot, const std::string& label);
  static nlohmann::json expandLot(const nlohmann::json& lot, const std::string& label);

  static std::string levelFile(int n);  // "levels/parking07.json"
  static std::string lotFile(int k);    // "levels/parkingLot2.json"
};

}  // namespace world
