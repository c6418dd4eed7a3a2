/*
 * Builds the furniture of each stop from two sources: the root's "Stops" children say which stops
 * were made, and the level's "stops" array gives their type and place. addTo() finds both,
 * measures the pieces from the door's distance along the road and hangs the result under
 * "Streetscape". It must run after those two groups are in the root; without them it returns and
 * adds nothing.
 */
#include "world/StopFurniture.h"

#include "world/LevelJson.h"
#include "world/RoadPieces.h"
#include "world/RouteLevelBuilder.h"

namespace world {

using namespace lj;

namespace {

Json piece(const std::string& name, const std::string& modelName, const char* material, V2 p, float yaw,
           bool shadow = true) {
  Json o = placed(name, p, 0.f, yaw);
  Json r = model(modelName, mat(material));
  if (!shadow) r["castShadows"] = false;
  addComponent(o, std::move(r));
  return o;
}

}  // namespace

void StopFurniture::addTo(Json& root, const Json& level, const std::string& label) {
  if (!root.contains("children") || !level.contains("stops") || !level["stops"].is_array()) return;
  const Json* stops = nullptr;
  Json* street = nullptr;
  // The pointers set here reach into root's children, so that array must not grow while they are
  // in use; the furniture goes into the street's own children at the end.
  for (Json& c : root["children"]) {
    if (c.value("name", "") == "Stops") stops = &c;
    if (c.value("name", "") == "Streetscape") street = &c;
  }
  if (!stops || !street || !stops->contains("children")) return;
  const Road road(level.contains("road") ? level["road"] : Json(), label);
  const float edge = road.width() / 2.f;
  Json all = object("StopFurniture");
  for (const Json& stop : (*stops)["children"]) {
    const std::string name = stop.value("name", "");
    if (name.rfind("Stop", 0) != 0) continue;
    // "Stop3" gives index 2, while "Stop0" wraps to the largest size_t and is dropped by the range
    // test below. Digits must follow "Stop" directly, as stoul throws without them.
    const size_t index = static_cast<size_t>(std::stoul(name.substr(4))) - 1;
    if (index >= level["stops"].size()) continue;
    const Json& def = level["stops"][index];
    const bool pick = def.value("type", "") == "pick";
    const float at = def.value("at", 0.f);
    const float door = at - RouteLevelBuilder::kDoorBehindFront;
    // Seen from the road: local -x faces the road, z runs along it.
    auto place = [&](float s, float out) { return road.side(s, edge + out); };
    // One yaw, taken at the door, serves all of the stop's pieces, so they stay parallel on a
    // bend.
    const float yaw = road.yaw(door);
    Json f = object(name);
    // With a length of 4 the shelter runs from 4.2 to 0.2 m behind the door, which leaves the
    // board, 5 m behind it, beyond the shelter's end.
    const float sh = door - 2.2f;  // the shelter's middle, behind the door
    const std::string len = modelArgs({kShelterLength});
    Json shelter = placed("Shelter", place(sh, kShelterBack), 0.f, yaw);
    addChild(shelter, piece("Frame", "stop.frame:" + len, "lampPost", {0, 0}, 0.f));
    addChild(shelter, piece("Glass", "stop.glass:" + len, "glassPane", {0, 0}, 0.f));
    addChild(shelter, piece("Roof", "stop.roof:" + len, "lampPost", {0, 0}, 0.f));
    addChild(shelter, piece("Bench", "stop.bench:2.6", "lampPost", {0.3f, 0}, 0.f));
    // The line's colour on the advert panel at the shelter's far end.
    Json panel = object("Panel");
    panel["position"] = vec3(0.2f, 0, kShelterLength / 2.f - 0.08f);
    Json face = renderer("box", vec3(1.0f, 1.7f, 0.04f), mat(pick ? "stopPick" : "stopDrop"), vec3(0, 1.25f, 0));
    face["castShadows"] = false;  // inside the shelter, under its roof
    addComponent(panel, std::move(face));
    addChild(shelter, std::move(panel));
    addChild(f, std::move(shelter));
    addChild(f, piece("Board", "stop.board", pick ? "stopPick" : "stopDrop", place(door - 5.f, 4.3f), yaw, false));
    addChild(f, piece("Seat", "stop.bench:1.8", "lampPost", place(door + 5.2f, 3.9f), yaw));
    addChild(f, piece("Bin", "street.bin", "lampPost", place(door + 7.f, 1.f), yaw));
    addChild(all, std::move(f));
  }
  addChild(*street, std::move(all));
}

}  // namespace world
