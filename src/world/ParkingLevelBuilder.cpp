// ParkingLevelBuilder: a parking level and its car park from their compact
// descriptions.
//
// The files are read and checked by readParkingLevel and readCarPark
// (LevelDefs); the builder only lays out their definitions.
//
// Sections:
//   the car park     parked cars, walls, bay lines, lotContent
//   the level        ParkingMaker (content, props, target, guide, obstacles, boxes)
//   ParkingLevelBuilder levelFile, makeLevel, makeBays, expandLevel, expandLot,
//                    buildLevel, buildBays (parts and deferred content through
//                    LevelContent::answer)
#include "world/ParkingLevelBuilder.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/LevelChain.h"
#include "world/BusPlacement.h"
#include "world/CarParkKerbs.h"
#include "world/LevelBoundary.h"
#include "world/LevelContent.h"
#include "world/LevelJson.h"
#include "world/LevelProps.h"
#include "world/LevelVolumes.h"
#include "world/RoadPieces.h"

namespace world {

namespace {

using namespace lj;

// A parked car or van in a bay, tagged "obstacles" with its hit effect.
Json parkedCar(const std::string& name, const BayRowDef& row, int bay, unsigned variant, const std::string& label,
               const std::string& w) {
  static const float colours[][3] = {
      {0.7f, 0.1f, 0.12f}, {0.15f, 0.3f, 0.65f}, {0.85f, 0.85f, 0.82f}, {0.2f, 0.2f, 0.22f}, {0.15f, 0.5f, 0.3f}};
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

Json wallEntry(const std::string& name, const WallDef& wall, const std::string& label, const std::string& w) {
  return prop(name, "wall", (wall.from + wall.to) * 0.5f, yawOf(wall.to - wall.from), "Damage", false, label, w,
              len(wall.to - wall.from));
}

// The painted lines of a row: one between each pair of bays and at both ends,
// and the back line; and each bay's number (from `first` on) painted in its
// mouth, upright for the driver coming in, in the lines' paint so that they
// all draw as one.
Json rowLines(const std::string& name, const BayRowDef& row, int first) {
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
  addComponent(back, renderer("box", vec3(row.width * static_cast<float>(row.bays) + 0.14f, 0.01f, 0.14f),
                              mat("bayLine"), vec3(0, 0.04f, 0)));
  addChild(g, std::move(back));
  const float size = std::clamp(row.width * 0.4f, 0.6f, 1.8f);
  for (int i = 0; i < row.bays; ++i) {
    const V2 mouth = row.centre(i) - h * (row.length / 2.f);
    Json number = placed("Number" + std::to_string(i), mouth + h * (size / 2.f + 0.5f), 0.05f, row.yaw);
    Json paint = model("mark.number:" + modelArgs({static_cast<float>(first + i), size, 0}), mat("bayLine"));
    paint["castShadows"] = false;
    addComponent(number, std::move(paint));
    addChild(g, std::move(number));
  }
  return g;
}

Json lotContent(const CarParkDef& lot) {
  const std::string& label = lot.label;
  Json out = Json::array();
  if (lot.hasPad) out.push_back(groundPad("Pad", lot.padAt, 0.f, lot.padSize.x, lot.padSize.z, "lotAsphalt"));
  Json rows = object("Rows");
  Json cars = object("Cars");
  int nextNumber = 1;
  for (size_t i = 0; i < lot.rows.size(); ++i) {
    const BayRowDef& row = lot.rows[i];
    addChild(rows, rowLines("Row" + std::to_string(i + 1), row, nextNumber));
    nextNumber += row.bays;
    for (int bay : row.cars)
      addChild(cars, parkedCar("Car" + std::to_string(i + 1) + "_" + std::to_string(bay), row, bay,
                               static_cast<unsigned>(lot.number * 31 + static_cast<int>(i) * 7 + bay), label,
                               listItem("rows", i)));
  }
  out.push_back(std::move(rows));
  out.push_back(std::move(cars));
  Json walls = object("Walls");
  for (size_t i = 0; i < lot.walls.size(); ++i)
    addChild(walls, wallEntry("Wall" + std::to_string(i + 1), lot.walls[i], label, listItem("walls", i)));
  for (size_t i = 0; i < lot.bollards.size(); ++i)
    addChild(walls, prop("Bollard" + std::to_string(i + 1), "bollard", lot.bollards[i], 0.f, "Damage", false, label,
                         listItem("bollards", i)));
  out.push_back(std::move(walls));
  // Scenery: trees and buildings in a ring well outside the paved pad.
  Json scenery = object("Scenery");
  const unsigned seed = lot.scenerySeed;
  for (int k = 0; k < 14; ++k) {
    const float a = static_cast<float>(k) / 14.f * 2.f * kPi + hash01(seed, static_cast<unsigned>(k)) * 0.2f;
    // Outside the corners of the largest pad a car park may have (the ways in stay on the pad).
    const float r = 105.f + 12.f * hash01(seed + 3u, static_cast<unsigned>(k));
    const V2 p = V2{0.f, 35.f} + V2{std::sin(a), std::cos(a)} * r;
    if (hash01(seed + 9u, static_cast<unsigned>(k)) < 0.5f)
      addChild(scenery,
               building("Building" + std::to_string(k), p, yawOf(V2{0.f, 35.f} - p), 10.f + 6.f * hash01(seed, 40u + k),
                        6.f + 12.f * hash01(seed + 1u, static_cast<unsigned>(k)), 9.f, k % 2 == 0));
    else addChild(scenery, tree("Tree" + std::to_string(k), p));
  }
  CarParkKerbs::addTo(scenery, lot);
  out.push_back(std::move(scenery));
  return out;
}

// ------------------------------------------------------------ the level

class ParkingMaker {
 public:
  explicit ParkingMaker(const ParkingLevelDef& def) : d_(def), label_(def.label) {}

  Json start() const { return startPoint(d_.start, d_.startYaw); }

  Json content() const {
    Json out = Json::array();
    out.push_back(target());
    out.push_back(guide());
    out.push_back(obstacles());
    out.push_back(boxes("KeepClear", d_.keepClear, false));
    out.push_back(boxes("Hazards", d_.hazards, true));
    out.push_back(props());
    // The fence round the level's ground: the paved car park, the start and
    // every object of the way in.
    const CarParkDef& lot = d_.carPark;
    BoundaryArea area;
    area.addObjects(out);
    area.add(d_.start, 8.f);
    if (lot.padSize.x > 0.f && lot.padSize.z > 0.f) {
      area.add(lot.padAt + V2{-lot.padSize.x / 2.f, -lot.padSize.z / 2.f});
      area.add(lot.padAt + V2{lot.padSize.x / 2.f, lot.padSize.z / 2.f});
    }
    for (const BayRowDef& row : lot.rows)
      for (int i = 0; i < row.bays; ++i) area.add(row.centre(i), row.length);
    out.push_back(boundaryFence(area, ParkingLevelBuilder::kBoundaryMargin));
    return out;
  }

 private:
  // The entry: a barrier across the way in just ahead of the start, whose arm
  // lifts while the bus is near it (barrierUpDown), with flashing red and blue
  // lamps on its posts (RedBlue). Neither has a collider: they never stand in
  // the bus's way.
  Json props() const {
    Json g = object("Props");
    if (!d_.gate && !d_.lamps) return g;
    const float startYaw = d_.startYaw;
    const V2 h = headingOf(startYaw), r = rightOf(h);
    const V2 at = d_.start + h * 8.f;  // the entry line, ahead of the bus's nose
    const float half = 3.6f;
    Json entry = object("Entry");
    if (d_.gate) {
      Json post = placed("Gate", at + r * half, 0.f, startYaw - 90.f);
      addComponent(post, renderer("box", vec3(0.5f, 1.2f, 0.5f), mat("barrierStripes"), vec3(0, 0.6f, 0)));
      Json pivot = object("Pivot");
      pivot["position"] = vec3(0, 1.05f, 0);
      Json arm = object("Arm");
      addComponent(
          arm, renderer("box", vec3(half * 2.f - 0.3f, 0.18f, 0.12f), mat("barrierStripes"), vec3(half - 0.15f, 0, 0)));
      addChild(pivot, std::move(arm));
      addChild(post, std::move(pivot));
      addChild(entry, std::move(post));
      // The bus near the entry: from its start to a few metres past the line.
      Json vol = barrierApproach("Approach", d_.start + h * 5.f, startYaw, vec3(8.f, 4.f, 22.f), vec3(0, 2.f, 0),
                                 "../Gate/Pivot");
      addChild(entry, std::move(vol));
    }
    if (d_.lamps) {
      for (int side = -1; side <= 1; side += 2) {
        Json post = flashingLampPost(side < 0 ? "LampsLeft" : "LampsRight",
                                     at + r * ((half + 0.9f) * static_cast<float>(side)), startYaw);
        addChild(entry, std::move(post));
      }
    }
    addChild(g, std::move(entry));
    return g;
  }

  const BayRowDef& rowOf(const BayRef& b) const { return d_.carPark.rows[static_cast<size_t>(b.row)]; }

  Json target() const {
    Json g = object("Target");
    const BayRowDef& row = d_.targetRow();
    const V2 c = row.centre(d_.target.bay), h = row.heading();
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
    if (!d_.finish) {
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
    for (size_t i = 0; i < d_.path.size(); ++i) {
      const ParkingLegDef& l = d_.path[i];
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
    for (size_t i = 0; i < d_.cars.size(); ++i)
      addChild(g, parkedCar("Car" + std::to_string(i + 1), rowOf(d_.cars[i]), d_.cars[i].bay,
                            static_cast<unsigned>(d_.number * 17 + static_cast<int>(i)), label_, listItem("cars", i)));
    for (size_t i = 0; i < d_.cones.size(); ++i)
      addChild(g, prop("Cone" + std::to_string(i + 1), "cone", d_.cones[i], 0.f, "obstacle", true, label_,
                       listItem("cones", i)));
    for (size_t i = 0; i < d_.barriers.size(); ++i)
      addChild(g, prop("Barrier" + std::to_string(i + 1), "barrier", d_.barriers[i].at, d_.barriers[i].yaw, "obstacles",
                       true, label_, listItem("barriers", i)));
    for (size_t i = 0; i < d_.walls.size(); ++i)
      addChild(g, wallEntry("Wall" + std::to_string(i + 1), d_.walls[i], label_, listItem("walls", i)));
    return g;
  }

  Json boxes(const char* name, const std::vector<GroundBoxDef>& list, bool hazard) const {
    Json g = object(name);
    for (size_t i = 0; i < list.size(); ++i) {
      const GroundBoxDef& b = list[i];
      if (hazard) {
        addChild(g, world::hazard("Hazard" + std::to_string(i + 1), b.at, b.yaw, b.across, b.along, b.kind));
      } else {
        Json v = volume("Box" + std::to_string(i + 1), "obstacle", b.at, b.yaw, b.across, 2.5f, b.along);
        addChild(v, groundMark("Hatch", "keepClear", b.across, b.along));
        addChild(g, std::move(v));
      }
    }
    return g;
  }

  const ParkingLevelDef& d_;
  std::string label_;
};

int numberParam(const Json& params, const char* key, int hi) {
  if (!params.is_object() || !params.contains(key))
    throw std::runtime_error(std::string("params: \"") + key + "\" is missing");
  if (!params[key].is_number_integer()) throw std::runtime_error(std::string("params.") + key + ": expected a number");
  const long long n = params[key].get<long long>();
  if (n < 1 || n > hi)
    throw std::runtime_error(std::string("params.") + key + ": " + std::to_string(n) + " is out of range 1 to " +
                             std::to_string(hi));
  return static_cast<int>(n);
}

Json rootOf(const std::string& name, V2 origin) {
  Json root = object(name);
  root["position"] = at3(origin, 0.f);
  return root;
}

}  // namespace

std::string ParkingLevelBuilder::levelFile(int n) { return parkingLevelFile(n); }

std::string ParkingLevelBuilder::lotFile(int k) { return carParkFile(k); }

Json ParkingLevelBuilder::makeLevel(const ParkingLevelDef& def) {
  const ParkingMaker m(def);
  return LevelContent::answer({}, "parkingLevel", Json::object(),
                              rootOf("Level" + std::to_string(def.number), def.carPark.origin), m.start(),
                              [&] { return m.content(); });
}

Json ParkingLevelBuilder::makeBays(const CarParkDef& def) {
  return LevelContent::answer({}, "parkingBays", Json::object(),
                              rootOf("Bays" + std::to_string(def.number), def.origin), nullptr,
                              [&] { return lotContent(def); });
}

Json ParkingLevelBuilder::expandLevel(const Json& level, const Json& lot, const std::string& label) {
  return makeLevel(readParkingLevel(
      level, [&](int) -> const Json& { return lot; }, label));
}

Json ParkingLevelBuilder::expandLot(const Json& lot, const std::string& label) {
  return makeBays(readCarPark(lot, label));
}

Json ParkingLevelBuilder::buildLevel(const Json& params) {
  const int n = numberParam(params, "level", state::LevelChain::ParkingLevels);
  const LevelContent::Request req = LevelContent::request(params, {"level", "content"});
  const ParkingLevelDef def = loadParkingLevel(n);
  const ParkingMaker m(def);
  return LevelContent::answer(req, "parkingLevel", params, rootOf("Level" + std::to_string(n), def.carPark.origin),
                              m.start(), [&] { return m.content(); });
}

Json ParkingLevelBuilder::buildBays(const Json& params) {
  const int k = numberParam(params, "set", state::LevelChain::BaySets);
  const LevelContent::Request req = LevelContent::request(params, {"level", "content"});
  const CarParkDef def = loadCarPark(k);
  return LevelContent::answer(req, "parkingBays", params, rootOf("Bays" + std::to_string(k), def.origin), nullptr,
                              [&] { return lotContent(def); });
}

}  // namespace world
