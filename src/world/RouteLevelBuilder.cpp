// RouteLevelBuilder: a route level from its compact description.
//
// The level file is read and checked by readRouteLevel (LevelDefs); the
// builder only lays out its definition.
//
// Sections:
//   LevelMaker       the start, route, stops, fuel, park, obstacles, hazards,
//                    boundary, scenery and streetscape of a RouteLevelDef; the
//                    kerb checks props go by
//   RouteLevelBuilder levelFile, make, expand, instructionPanel, build (parts,
//                    deferred content through LevelContent::answer)
#include "world/RouteLevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "state/LevelChain.h"
#include "world/BuildingPlots.h"
#include "world/BusPlacement.h"
#include "world/LevelBoundary.h"
#include "world/LevelContent.h"
#include "world/LevelJson.h"
#include "world/LevelPanels.h"
#include "world/LevelProps.h"
#include "world/LevelVolumes.h"
#include "world/RoadPieces.h"
#include "world/RouteWorldProps.h"
#include "world/SideStreets.h"
#include "world/StopFurniture.h"
#include "world/StreetMarkings.h"

namespace world {

namespace {

using namespace lj;

class LevelMaker {
 public:
  LevelMaker(const RouteLevelDef& def, const std::string& bus)
      : def_(def),
        road_(&*def.road),
        lane_(def.blocks),
        bus_(bus),
        end_(def.end()),
        parkAt_(def.parkAt()),
        fuelAt_(def.fuelAt) {
    for (const RouteStopDef& st : def.stops) stopAts_.push_back(st.at);
  }

  // Everything below the level root: the start point first.
  Json make() {
    Json root = object("Level" + std::to_string(def_.number));
    addChild(root, start());
    addChild(root, roadPieces(*road_));
    addChild(root, route());
    addChild(root, stops());
    addChild(root, fuel());
    addChild(root, park());
    addChild(root, obstacles());
    addChild(root, hazards());
    addChild(root, scenery());
    // The moving and standing props first (laid after the street), so the
    // side streets keep clear of them too.
    Json world = RouteWorldProps::make(root, def_.file, def_.label);
    std::vector<const Json*> standing;
    for (const Json& c : root["children"]) standing.push_back(&c);
    standing.push_back(&world);
    sideStreets_ = SideStreets::choose(def_, standing);
    clearSideStreets(root);
    if (!sideStreets_.empty())
      for (Json& c : root["children"])
        if (c.value("name", "") == "Road") addChild(c, SideStreets::asphalt(*road_, sideStreets_));
    addChild(root, streetscape());
    Json lights = object("StreetLights");
    addComponent(lights, Json{{"type", "StreetLamps"}});
    addChild(root, std::move(lights));
    addChild(root, std::move(world));
    StopFurniture::addTo(root, def_.file, def_.label);
    addChild(root, StreetMarkings::make(root, def_.file, def_.label));
    addChild(root, boundary(root));
    return std::move(root["children"]);
  }

  Json start() const {
    const float s = 2.f + state::BusDefinition::LongestLength() / 2.f;
    return startPoint(road_->side(s, lane_.offset(s)), road_->yaw(s));
  }

 private:
  std::string where(const char* list, size_t i) const { return std::string(list) + "[" + std::to_string(i) + "]"; }

  Json route() {
    Json g = object("Route");
    int n = 0;
    for (float s = 0.f;; s += RouteLevelBuilder::kRouteStep) {
      const bool last = s >= end_;
      const float q = last ? end_ : s;
      addChild(g, placed(numbered("p", n++), road_->side(q, lane_.offset(q)), 0.f, 0.f));
      if (last) break;
    }
    return g;
  }

  // ---- stops

  Json stops() {
    const std::vector<RouteStopDef>& defs = def_.stops;
    Json g = object("Stops");
    int picks = 0;
    std::vector<Json> made;
    for (size_t i = 0; i < defs.size(); ++i) {
      const int pickIndex = defs[i].pick ? ++picks : 0;
      made.push_back(stop(defs[i], static_cast<int>(i) + 1, pickIndex));
    }
    // Later stops first: walkers look for the first active target in scene
    // order, so the stop the bus is at must come before the ones it has left.
    for (size_t i = made.size(); i-- > 0;) addChild(g, std::move(made[i]));
    return g;
  }

  Json stop(const RouteStopDef& d, int index, int pickIndex) {
    const bool pick = d.pick;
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
    addComponent(sensor,
                 Json{{"type", "charcterStop"}, {"char1", objRef("../Waiting")}, {"char2", objRef("../Active")}});
    addChild(g, std::move(sensor));

    // The stop's pavement and sign (StopFurniture adds the shelter and benches).
    Json walk = placed("Pavement", road_->side(door, edge + 2.5f), 0.f, yaw);
    addComponent(walk, renderer("box", vec3(5.f, 0.16f, 18.f), tiled("sidewalk", 2.f, 7.f), vec3(0, 0.08f, 0)));
    addChild(g, std::move(walk));
    Json sign = placed("Sign", road_->side(d.at + 1.f, edge + 0.6f), 0.f, yaw);
    addComponent(sign, renderer("cylinder", vec3(0.1f, 2.6f, 0.1f), mat("metal"), vec3(0, 1.3f, 0)));
    Json plate = object("Plate");
    addComponent(plate,
                 renderer("box", vec3(0.6f, 0.6f, 0.05f), mat(pick ? "stopPick" : "stopDrop"), vec3(0, 2.6f, 0)));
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
        const unsigned variant = static_cast<unsigned>(def_.number * 7 + index * 3 + k);
        Json idle = placed("Person" + std::to_string(k + 1), p, 0.16f, faceRoad);
        addFigure(idle, variant);
        addChild(waiting, std::move(idle));
        Json walker = placed("Passenger" + std::to_string(k + 1), p, 0.16f, faceRoad);
        addFigure(walker, variant);
        addComponent(walker, sphereCollider(0.3f, vec3(0, 0.9f, 0), false));
        addComponent(walker, walkerAnimation());
        addComponent(walker,
                     Json{{"type", "charcterMove"},
                          {"speed", 0.05},
                          {"CharAnim", Json{{"path", "."}, {"component", "Animation"}}},
                          {"sittingChar",
                           Json::array({objRef(bus_ + "/Seats/Boarded" + std::to_string(std::min(pickIndex, 3)))})}});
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
      addFigure(idle, static_cast<unsigned>(def_.number + index));
      addChild(waiting, std::move(idle));
    }
    addChild(g, std::move(waiting));
    addChild(g, std::move(active));
    return g;
  }

  // ---- fuel station, end of the route

  Json fuel() {
    Json g = object("Fuel");
    const float s = fuelAt_;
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
      Json pump = placed("Pump" + std::to_string(k + 1),
                         road_->side(s - 4.f + 8.f * static_cast<float>(k), edge + 0.9f), 0.f, yaw);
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
    return prop(name, kind, p, yaw, "Damage", false, def_.label, w);
  }

  Json obstacles() {
    Json g = object("Obstacles");
    for (size_t i = 0; i < def_.obstacles.size(); ++i) {
      const RouteObstacleDef& o = def_.obstacles[i];
      addChild(g, obstacle("Obstacle" + std::to_string(i + 1), o.kind, road_->side(o.at, o.offset),
                           road_->yaw(o.at) + o.yaw, where("obstacles", i)));
    }
    for (size_t i = 0; i < def_.blocks.size(); ++i) {
      const RouteBlockDef& b = def_.blocks[i];
      addChild(g, obstacle("Block" + std::to_string(i + 1), b.kind, road_->side(b.at, RouteLevelBuilder::kLane),
                           road_->yaw(b.at), where("blocks", i)));
      // Warning cones on the way in.
      for (int k = 1; k <= 3; ++k) {
        const float s = b.at - 4.f - 3.f * static_cast<float>(k);
        addChild(g, obstacle("Block" + std::to_string(i + 1) + "Cone" + std::to_string(k), "cone",
                             road_->side(s, RouteLevelBuilder::kLane + 1.6f - 0.7f * static_cast<float>(k)),
                             road_->yaw(s), where("blocks", i)));
      }
    }
    return g;
  }

  Json hazards() {
    Json g = object("Hazards");
    for (size_t i = 0; i < def_.hazards.size(); ++i) {
      const RouteHazardDef& h = def_.hazards[i];
      addChild(g, hazard("Hazard" + std::to_string(i + 1), road_->side(h.at, h.offset), road_->yaw(h.at), h.across,
                         h.along, h.kind));
    }
    return g;
  }

  // ---- the fence round the level's ground: past the road's edges and every
  // object the level placed (scenery included), so the bus stays on the level

  // The fence stands where it stood before the side streets: they lie well
  // within its margin, and the trees they took still count.
  Json boundary(const Json& root) const {
    BoundaryArea area;
    for (const Json& c : root["children"]) {
      if (c.value("name", "") != "Streetscape" && c.value("name", "") != "Road") {
        area.addObjects(c);
        continue;
      }
      Json street = c;
      Json kept = Json::array();
      for (const Json& part : c.value("children", Json::array()))
        if (part.value("name", "") != "SideStreets") kept.push_back(part);
      street["children"] = std::move(kept);
      area.addObjects(street);
    }
    for (V2 p : treesTaken_) area.add(p);
    for (float q = 0.f; q <= road_->length(); q += 5.f) area.add(road_->at(q).p, road_->width() / 2.f + 4.f);
    return boundaryFence(area, RouteLevelBuilder::kBoundaryMargin);
  }

  // ---- scenery: buildings and trees set back from the road

  Json scenery() {
    Json g = object("Scenery");
    addComponent(g, Json{{"type", "StaticBatch"}});
    const unsigned seed = def_.scenerySeed;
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
    // On the inside of a bend neighbouring plots close in on each other.
    tidyBuildings(g);
    return g;
  }

  // ---- the street: kerbs and pavements along both edges, street lamps
  // with their lenses and pools of light, side streets (SideStreets),
  // trees and hedges beyond the pavements (StreetMarkings paints the road
  // and its crossings). Looks only: nothing here has a collider,
  // so the bus drives exactly as before; one StaticBatch draws it all.

  Json streetscape() {
    Json g = object("Streetscape");
    addComponent(g, Json{{"type", "StaticBatch"}});
    const unsigned seed = def_.scenerySeed + 101u;
    const float half = road_->width() / 2.f, step = 4.f, walk = 3.2f;
    Json kerbs = object("Kerbs"), walks = object("Pavements"), lamps = object("Lamps"), green = object("Green");
    int k = 0;
    for (float s = step / 2.f; s < end_ - step / 2.f; s += step, ++k) {
      const float yaw = road_->yaw(s);
      for (int side = -1; side <= 1; side += 2) {
        const std::string tag = std::to_string(k) + (side < 0 ? "L" : "R");
        // Beside a stop the kerb and pavement run up to the stop's own platform
        // (and nothing else stands there); the fuel station keeps its edge clear.
        const bool nearStop = side > 0 && busyKerb(s) && std::fabs(fuelAt_ - s) >= 20.f;
        bool free =
            !(side > 0 && busyKerb(s) && !nearStop) && !(side < 0 && sideRoadAt(s)) && s > 6.f && s < parkAt_ - 14.f;
        for (const SideStreetSpot& spot : sideStreets_) free = free && !SideStreets::takesPiece(spot, s, side);
        if (!free || !clear(s, side * (half + walk), 0.f)) continue;
        float s0 = s - step / 2.f, s1 = s + step / 2.f;
        if (nearStop)
          for (float st : stopAts_) {
            const float padFrom = st - RouteLevelBuilder::kDoorBehindFront - 9.f, padTo = padFrom + 18.f;
            if (padFrom > s0 && padFrom < s1) s1 = padFrom;
            if (padTo > s0 && padTo < s1) s0 = padTo;
            if (padFrom <= s0 && padTo >= s1) s1 = s0;
          }
        if (s1 - s0 < 0.3f) continue;
        // On a bend a piece spans the chord of its stretch, as long as its longer edge needs.
        auto piece = [&](const std::string& name, float off0, float off1, float height, const char* material) {
          const float mid = side * (off0 + off1) / 2.f;
          float l = 0.f;
          for (float o : {off0, off1}) l = std::max(l, len(road_->side(s1, side * o) - road_->side(s0, side * o)));
          Json o = placed(name + tag, (road_->side(s0, mid) + road_->side(s1, mid)) * 0.5f, 0.f,
                          yawOf(road_->side(s1, mid) - road_->side(s0, mid)));
          const float overlap = nearStop ? 0.f : 0.1f;  // against the stop's platform: end to end
          addComponent(o, renderer("box", vec3(std::fabs(off1 - off0), height, l + overlap), mat(material),
                                   vec3(0, height / 2.f, 0)));
          return o;
        };
        addChild(kerbs, piece("Kerb", half - 0.005f, half + 0.245f, 0.16f, "kerbStone"));
        addChild(walks, piece("Walk", half + 0.25f, half + 0.25f + walk, 0.12f, "pavement"));
        if (nearStop) continue;
        const float r = hash01(seed + static_cast<unsigned>(side + 1), static_cast<unsigned>(k));
        if (k % 8 == (side < 0 ? 0 : 4)) {
          Json lamp = placed("Lamp" + tag, road_->side(s, side * (half + 0.7f)), 0.f, yaw + (side > 0 ? -90.f : 90.f));
          addComponent(lamp, Json{{"type", "MeshRenderer"}, {"model", "street.lamp:6"}, {"material", mat("lampPost")}});
          // Its lens and the pool of light under it (StreetLamps switches them on at dusk).
          Json lens = object("Lens");
          Json lensLook = model("street.lampLens:6", mat("lampGlow"));
          lensLook["castShadows"] = false;
          addComponent(lens, std::move(lensLook));
          addChild(lamp, std::move(lens));
          Json pool = object("Pool");
          pool["position"] = vec3(0, 0.17f, 1.2f);  // on the ground under the head
          Json poolLook = model("street.lightPool:3.5", mat("lampPool"));
          poolLook["castShadows"] = false;
          poolLook["receiveShadows"] = false;
          addComponent(pool, std::move(poolLook));
          addChild(lamp, std::move(pool));
          addChild(lamps, std::move(lamp));
        } else if (k % 8 == (side < 0 ? 5 : 1) && clear(s, side * (half + walk + 1.6f), 1.f)) {
          Json t = placed("Tree" + tag, road_->side(s, side * (half + walk + 1.6f)), 0.f, r * 360.f);
          addComponent(t, Json{{"type", "MeshRenderer"},
                               {"model", "street.tree:" + std::to_string(5 + k % 3)},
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
    if (!sideStreets_.empty()) addChild(g, SideStreets::make(*road_, sideStreets_));
    return g;
  }

  // The scenery's trees (which stand in no one's way) give way to the side
  // streets, and so do the paved borders of the buildings' plots.
  void clearSideStreets(Json& root) {
    treesTaken_.clear();
    for (Json& c : root["children"]) {
      if (c.value("name", "") != "Scenery" || !c.contains("children")) continue;
      Json kept = Json::array();
      for (Json& o : c["children"]) {
        const std::string name = o.value("name", "");
        const Json pos = o.value("position", Json::array({0, 0, 0}));
        bool gone = false;
        for (const SideStreetSpot& spot : sideStreets_)
          gone = gone || (name.rfind("Tree", 0) == 0 &&
                          SideStreets::covers(*road_, spot, {pos[0].get<float>(), pos[2].get<float>()}, 3.5f));
        if (gone) {
          treesTaken_.push_back({pos[0].get<float>(), pos[2].get<float>()});
          continue;
        }
        if (name.rfind("Building", 0) == 0) SideStreets::trimPlot(*road_, sideStreets_, o);
        kept.push_back(std::move(o));
      }
      c["children"] = std::move(kept);
    }
  }

  // Near a stop, the fuel station or the depot the right edge keeps its own furniture.
  bool busyKerb(float s) const {
    for (float st : stopAts_)
      if (std::fabs(st - s) < 16.f) return true;
    return std::fabs(fuelAt_ - s) < 20.f;
  }

  // A junction's side road (8 m wide, off the left edge) comes in near s.
  bool sideRoadAt(float s) const {
    if (!def_.file.contains("world") || !def_.file["world"].is_object() || !def_.file["world"].contains("junctions"))
      return false;
    const Json& js = def_.file["world"]["junctions"];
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
    // This rule holds for both sides, unlike the two above.
    return s > parkAt_ - 24.f;
  }
  // Scenery must not stand on the road where it bends back on itself.
  bool clear(float s, float off, float radius) const {
    // Compares the spot with the whole road, every 4 m, since a later stretch may come back past
    // it. On a 10 m road with radius 9 the spot must be 16 m from the centre line; its own
    // straight stretch passes, as the offset is at least 19.
    const V2 p = road_->side(s, off);
    for (float q = 0.f; q <= end_; q += 4.f) {
      const V2 c = road_->at(q).p;
      if (len(p - c) < road_->width() / 2.f + radius + 2.f) return false;
    }
    return true;
  }

  const RouteLevelDef& def_;
  const Road* road_;
  LaneLine lane_;
  std::string bus_;
  std::vector<float> stopAts_;
  std::vector<SideStreetSpot> sideStreets_;
  std::vector<V2> treesTaken_;
  float end_ = 0, parkAt_ = 0, fuelAt_ = 0;
};

// What the level root holds but its start point, which the root is given apart.
Json contentOf(LevelMaker& m) {
  Json rest = Json::array();
  for (auto& c : m.make())
    if (c.value("name", "") != "Start") rest.push_back(std::move(c));
  return rest;
}

}  // namespace

std::string RouteLevelBuilder::levelFile(int n) { return routeLevelFile(n); }

Json RouteLevelBuilder::make(const RouteLevelDef& def, const std::string& busPath) {
  LevelMaker m(def, busPath);
  return LevelContent::answer({}, "routeLevel", Json::object(), object("Level" + std::to_string(def.number)), m.start(),
                              [&] { return contentOf(m); });
}

Json RouteLevelBuilder::expand(const Json& level, const std::string& label, const std::string& busPath) {
  return make(readRouteLevel(level, label), busPath);
}

Json RouteLevelBuilder::instructionPanel(const RouteLevelDef& def, const std::string& controller) {
  if (def.job.empty()) bad(def.label, "job: the level needs an instruction text");
  return world::instructionPanel(def.number, def.title, def.job, controller, "GameControl", "okButon");
}

Json RouteLevelBuilder::instructionPanel(const Json& level, const std::string& label, const std::string& controller) {
  return instructionPanel(readRouteLevel(level, label), controller);
}

Json RouteLevelBuilder::build(const Json& params) {
  if (!params.is_object()) throw std::runtime_error("params must be an object with \"level\"");
  const LevelContent::Request req = LevelContent::request(params, {"level", "job", "content"});
  auto pathParam = [&](const char* key, const char* fallback) {
    if (!params.contains(key)) return std::string(fallback);
    if (!params[key].is_string()) throw std::runtime_error(std::string("params.") + key + ": expected an object path");
    return params[key].get<std::string>();
  };
  const std::string bus = pathParam("bus", "Bus");
  const std::string controller = pathParam("controller", "GameControl");
  RouteLevelDef def;
  if (params.contains("file")) {
    if (!params["file"].is_string()) throw std::runtime_error("params.file: expected a file name in the assets folder");
    const std::string file = params["file"].get<std::string>();
    if (file.find("..") != std::string::npos || file.empty() || file[0] == '/')
      throw std::runtime_error("params.file: \"" + file + "\" must be a path inside the assets folder");
    def = routeLevelOfFile(file);
    if (params.contains("level") &&
        (!params["level"].is_number_integer() || params["level"].get<long long>() != def.number))
      throw std::runtime_error(file + ": level: the file describes " + std::to_string(def.number) + ", not level " +
                               params["level"].dump().substr(0, 30));
  } else if (params.contains("level")) {
    const Json& n = params["level"];
    if (!n.is_number_integer() ||
        !state::LevelChain::isRoute(static_cast<int>(std::clamp<long long>(n.get<long long>(), 0, 1 << 20))))
      throw std::runtime_error("params.level: " + n.dump().substr(0, 30) + " is not a route level number (1 to " +
                               std::to_string(state::LevelChain::RouteLevels) + ")");
    def = loadRouteLevel(n.get<int>());
  } else {
    throw std::runtime_error("params: \"level\" or \"file\" is missing");
  }
  if (req.part == "job") return instructionPanel(def, controller);
  LevelMaker m(def, bus);
  return LevelContent::answer(req, "routeLevel", params, object("Level" + std::to_string(def.number)), m.start(),
                              [&] { return contentOf(m); });
}

}  // namespace world
