// StreetMarkings: the paint on a route level's street, laid after the rest of
// the level is made (the route builder calls make() with the level root it has
// so far): white edge lines along both kerbs, a yellow centre line, dashed
// between junctions and crossings and solid on the way up to them; zebra
// crossings with their give-way lines; and at each junction a stop line for
// each lane before it, a yellow box across its mouth, give-way lines, a
// triangle and a centre line on the side road, and lane arrows on the way in.
// Beside a stop's bay the edge line gives way to a yellow dashed kerb line
// that stops short of the stop's volume; lines break at the fuel lane and end
// before the depot's bay.
//
// Every marking is a flat model of the "roadMarking" material ("mark.strip",
// "mark.zebra", ...), lifted kLift above the ground, just over the road's top,
// so that they never fight with the asphalt; one StaticBatch on the group
// "Markings" merges them into one mesh. Looks only: no colliders, no tags.
//
// Reads from the root: Streetscape/Kerbs (a crossing needs a pavement on both
// sides), World/Junctions/*/SideRoad and Road/SideStreets/*/SideRoad
// (the side roads' place and size; a side street's mouth breaks the edge line
// on its side of the road).
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace world {

class StreetMarkings {
 public:
  // Height of the markings' faces: 1 cm over the road's top (0.04 m).
  static constexpr float kLift = 0.05f;
  // `root`: the level root made so far; `level` the level file, `label` its name.
  static nlohmann::json make(const nlohmann::json& root, const nlohmann::json& level, const std::string& label);
};

}  // namespace world
