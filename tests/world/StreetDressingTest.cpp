// The street's dressing on every route level, checked on the ground plan the
// builder makes: the markings lie on the road (or a side road) and never
// across a stop's, the fuel lane's or the depot's volume; the stop furniture
// stands off the road, out of the volumes and out of the passengers' way;
// the buildings and the pavements keep off the roads; every junction
// signal has its traffic lights, and their lamps follow the signal's state;
// side streets meet the road clear of the game; street lamps come on at dusk
// or with the headlights; every car park bay has its number.
#include "RouteWorldFixture.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/graphics/Light.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/vehicle/VehicleController.h"
#include "state/LevelChain.h"
#include "world/LevelDefs.h"
#include "world/ParkingLevelBuilder.h"
#include "world/RoadPieces.h"
#include "world/RouteLevelBuilder.h"
#include "world/StreetLamps.h"

namespace worldtest {
namespace {

using Json = nlohmann::json;
using world::lj::V2;

// ---- the ground plan of a built level

struct Rect {  // an oriented rectangle on the ground
  V2 c;
  float yaw = 0, hx = 0, hz = 0;
  std::string path;
  V2 axisX() const { return world::lj::rightOf(world::lj::headingOf(yaw)); }
  V2 axisZ() const { return world::lj::headingOf(yaw); }
  std::vector<V2> corners() const {
    const V2 x = axisX() * hx, z = axisZ() * hz;
    return {c + x + z, c + x - z, c - x - z, c - x + z};
  }
};

bool overlap(const Rect& a, const Rect& b) {
  for (const Rect* r : {&a, &b})
    for (V2 axis : {r->axisX(), r->axisZ()}) {
      float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
      int k = 0;
      for (const Rect* q : {&a, &b}) {
        for (V2 p : q->corners()) {
          lo[k] = std::min(lo[k], world::lj::dot(p, axis));
          hi[k] = std::max(hi[k], world::lj::dot(p, axis));
        }
        ++k;
      }
      if (hi[0] <= lo[1] || hi[1] <= lo[0]) return false;
    }
  return true;
}

struct Placed {
  const Json* o;
  std::string path;
  V2 p;
  float yaw;
};

// Every object of the tree with its place on the ground (levels turn things about y only).
void walk(const Json& o, const std::string& parent, V2 at, float yaw, std::vector<Placed>& out) {
  const std::string path = parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
  const Json pos = o.value("position", Json::array({0, 0, 0}));
  const V2 local{pos[0].get<float>(), pos[2].get<float>()};
  const V2 p = at + world::lj::rightOf(world::lj::headingOf(yaw)) * local.x + world::lj::headingOf(yaw) * local.z;
  const float y = yaw + (o.contains("rotation") ? o["rotation"][1].get<float>() : 0.f);
  out.push_back({&o, path, p, y});
  if (o.contains("children"))
    for (const Json& c : o["children"]) walk(c, path, p, y, out);
}

const Json* component(const Json& o, const std::string& type) {
  if (!o.contains("components")) return nullptr;
  for (const Json& c : o["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// The rectangle of a box collider or box renderer of an object.
Rect boxOf(const Placed& q, const Json& comp) {
  const Json size = comp["size"], centre = comp.value("center", Json::array({0, 0, 0}));
  Rect r;
  r.yaw = q.yaw;
  r.path = q.path;
  r.c = q.p + world::lj::rightOf(world::lj::headingOf(q.yaw)) * centre[0].get<float>() +
        world::lj::headingOf(q.yaw) * centre[2].get<float>();
  r.hx = size[0].get<float>() / 2.f;
  r.hz = size[2].get<float>() / 2.f;
  return r;
}

// The rectangle a generated model covers: its across and along from the model's numbers.
bool modelRect(const Placed& q, const std::string& name, Rect& r) {
  const size_t colon = name.find(':');
  const std::string kind = name.substr(0, colon);
  std::vector<float> a;
  if (colon != std::string::npos) {
    std::stringstream ss(name.substr(colon + 1));
    std::string part;
    while (std::getline(ss, part, ',')) a.push_back(std::stof(part));
  }
  r.c = q.p;
  r.yaw = q.yaw;
  r.path = q.path;
  float offsetX = 0;
  if (kind == "mark.strip" || kind == "mark.triangle") r.hz = a.at(0) / 2, r.hx = a.at(1) / 2;
  else if (kind == "mark.arrow") r.hz = a.at(0) / 2, r.hx = a.at(1) / 2;
  else if (kind == "mark.zebra" || kind == "mark.hatch") r.hx = a.at(0) / 2, r.hz = a.at(1) / 2;
  else if (kind == "road.slab") r.hz = a.at(0) / 2, r.hx = a.at(1) / 2;
  else if (kind == "stop.frame" || kind == "stop.roof" || kind == "stop.glass")
    r.hx = 0.9f, r.hz = a.at(0) / 2 + 0.15f, offsetX = -0.1f;
  else if (kind == "stop.bench") r.hx = 0.25f, r.hz = a.at(0) / 2;
  else if (kind == "stop.board") r.hx = 0.05f, r.hz = 0.55f;
  else if (kind == "street.bin") r.hx = r.hz = 0.25f;
  else return false;
  r.c = r.c + r.axisX() * offsetX;
  return true;
}

class Plan {
 public:
  explicit Plan(int n) : file_(routeFile(n)), road_(file_["road"], "route") {
    root_ = world::RouteLevelBuilder::expand(file_, "route", "Bus");
    walk(root_, "", {0, 0}, 0.f, all_);
    for (const Placed& q : all_) {
      const std::string tag = q.o->value("tag", "");
      if (const Json* box = component(*q.o, "BoxCollider")) {
        if (tag == "pick" || tag == "dropPAs" || tag == "park" || tag == "fuel") volumes_.push_back(boxOf(q, *box));
        if (tag == "des") walkTargets_.push_back(boxOf(q, *box));
        if (q.path.find("/Boundary") == std::string::npos) solids_.push_back(boxOf(q, *box));
      }
      if (const Json* ball = component(*q.o, "SphereCollider")) {
        const float r = ball->value("radius", 0.5f);
        solids_.push_back({q.p, 0, r, r, q.path});
      }
      if (q.path.find("/Scenery/Building") != std::string::npos && q.path.size() > 5 &&
          q.path.rfind("/Plot") == q.path.size() - 5)
        solids_.push_back(boxOf(q, *component(*q.o, "MeshRenderer")));
      if (tag == "Destination") walkTargets_.push_back({q.p, 0, 0.35f, 0.35f, q.path});
      if (q.path.find("/Waiting/Person") != std::string::npos && std::count(q.path.begin(), q.path.end(), '/') == 5)
        walkTargets_.push_back({q.p, 0, 0.35f, 0.35f, q.path});
      Rect side;
      if (q.path.size() > 10 && q.path.find("/SideRoad") == q.path.size() - 9 &&
          modelRect(q, component(*q.o, "MeshRenderer")->value("model", ""), side))
        sideRoads_.push_back(side);
    }
  }

  static Json routeFile(int n) {
    std::ifstream in(std::filesystem::path(BUS_DEFAULT_ASSET_DIR) / world::RouteLevelBuilder::levelFile(n));
    return Json::parse(in);
  }

  // The road's surface: one rectangle per piece (bends a little longer, as laid).
  std::vector<Rect> roadRects() const {
    std::vector<Rect> out;
    for (const world::RoadPiece& p : road_.pieces())
      out.push_back({(p.a + p.b) * 0.5f, world::lj::yawOf(p.b - p.a), road_.width() / 2.f,
                     world::lj::len(p.b - p.a) / 2.f + (p.arc ? 0.6f : 0.f), "road"});
    return out;
  }
  // On the road's surface: within half a width of its centre line, or on a side road.
  bool onRoad(V2 p) const {
    for (const world::RoadPiece& piece : road_.pieces()) {
      const V2 d = piece.b - piece.a;
      const float t = std::clamp(world::lj::dot(p - piece.a, d) / world::lj::dot(d, d), 0.f, 1.f);
      if (world::lj::len(p - (piece.a + d * t)) <= road_.width() / 2.f + 0.02f) return true;
    }
    for (const Rect& s : sideRoads_) {
      const V2 r = p - s.c;
      if (std::fabs(world::lj::dot(r, s.axisX())) <= s.hx + 0.02f &&
          std::fabs(world::lj::dot(r, s.axisZ())) <= s.hz + 0.02f)
        return true;
    }
    return false;
  }

  // The rectangles of the generated models below objects whose path holds `part`.
  std::vector<Rect> modelsUnder(const std::string& part) const {
    std::vector<Rect> out;
    for (const Placed& q : all_) {
      if (q.path.find(part) == std::string::npos) continue;
      for (const Json& c : q.o->value("components", Json::array())) {
        Rect r;
        if (c.value("type", "") != "MeshRenderer") continue;
        if (c.contains("model") && modelRect(q, c["model"].get<std::string>(), r)) out.push_back(r);
        else if (c.value("mesh", "") == "box") out.push_back(boxOf(q, c));
      }
    }
    return out;
  }
  std::vector<Rect> buildings() const {
    std::vector<Rect> out;
    for (const Placed& q : all_)
      if (q.path.find("/Scenery/Building") != std::string::npos && std::count(q.path.begin(), q.path.end(), '/') == 2)
        out.push_back(boxOf(q, *component(*q.o, "BoxCollider")));
    return out;
  }
  const std::vector<Placed>& objects() const { return all_; }

  Json file_;
  world::Road road_;
  Json root_;
  std::vector<Placed> all_;
  std::vector<Rect> volumes_, walkTargets_, sideRoads_;
  std::vector<Rect> solids_;  // every collider but the fence's, and the buildings' plots
};

Rect shrunk(Rect r, float by) {
  r.hx = std::max(0.f, r.hx - by);
  r.hz = std::max(0.f, r.hz - by);
  return r;
}

// ---- the table over the levels

class StreetDressing : public ::testing::TestWithParam<int> {};

TEST_P(StreetDressing, MarkingsLieOnTheRoadAndKeepOffTheVolumes) {
  const Plan plan(GetParam());
  const std::vector<Rect> marks = plan.modelsUnder("/Markings/");
  EXPECT_GT(marks.size(), 40u) << "edge and centre lines at least";
  for (const Rect& m : marks) {
    for (V2 c : shrunk(m, 0.01f).corners()) EXPECT_TRUE(plan.onRoad(c)) << m.path << " reaches off the road";
    for (const Rect& v : plan.volumes_)
      EXPECT_FALSE(overlap(shrunk(m, 0.01f), v)) << m.path << " lies across " << v.path;
  }
}

TEST_P(StreetDressing, StopFurnitureStandsOffTheRoadAndOutOfThePassengersWay) {
  const Plan plan(GetParam());
  const std::vector<Rect> items = plan.modelsUnder("/StopFurniture/");
  const size_t stops = plan.file_["stops"].size();
  EXPECT_GE(items.size(), stops * 7) << "shelter, benches, board and bin at every stop";
  const std::vector<Rect> road = plan.roadRects();
  for (const Rect& f : items) {
    for (const Rect& r : road) EXPECT_FALSE(overlap(f, r)) << f.path << " stands on the road";
    for (const Rect& v : plan.volumes_) EXPECT_FALSE(overlap(f, v)) << f.path << " stands in " << v.path;
    for (const Rect& w : plan.walkTargets_)
      EXPECT_FALSE(overlap(f, w)) << f.path << " stands where " << w.path << " is";
  }
  // Each stop has its shelter and bench beside its own volume: within 15 m of it.
  for (size_t i = 0; i < stops; ++i) {
    const std::string stop = "/StopFurniture/Stop" + std::to_string(i + 1) + "/";
    const Rect* vol = nullptr;
    for (const Rect& v : plan.volumes_)
      if (v.path.find("/Stops/Stop" + std::to_string(i + 1) + "/Volume") != std::string::npos) vol = &v;
    ASSERT_TRUE(vol) << stop;
    int near = 0;
    for (const Rect& f : plan.modelsUnder(stop)) near += world::lj::len(f.c - vol->c) < 15.f;
    EXPECT_GE(near, 7) << stop;
  }
}

TEST_P(StreetDressing, BuildingsAndTheStreetKeepOffTheRoads) {
  const Plan plan(GetParam());
  const std::vector<Rect> road = plan.roadRects();
  for (const Rect& b : plan.buildings()) {
    for (const Rect& r : road) EXPECT_FALSE(overlap(b, r)) << b.path << " stands on the road";
    for (const Rect& s : plan.sideRoads_) EXPECT_FALSE(overlap(b, s)) << b.path << " stands on a side road";
  }
  // Nothing of the street's pavements or greenery lies on a side road either.
  for (const Rect& s : plan.sideRoads_)
    for (const Rect& p : plan.modelsUnder("/Streetscape/"))
      if (p.path.find("/StopFurniture/") == std::string::npos && p.path != s.path) {
        EXPECT_FALSE(overlap(shrunk(p, 0.05f), s)) << p.path << " lies on a side road";
      }
}

// Side streets meet the road on a straight stretch, from its edge, and keep
// clear of everything the bus or a rule can touch, of the buildings' plots
// and of the stops; a give-way line waits at each mouth.
TEST_P(StreetDressing, SideStreetsMeetTheRoadClearOfTheGame) {
  const Plan plan(GetParam());
  // SideStreet<k> -> its kerbs, pavements and hedge (its asphalt lies with the road's)
  std::map<std::string, std::vector<Rect>> streets;
  const std::string under = "/Streetscape/SideStreets/";
  for (const Rect& r : plan.modelsUnder(under)) {
    const size_t from = r.path.find(under) + under.size();
    streets[r.path.substr(from, r.path.find('/', from) - from)].push_back(r);
  }
  // Every route has a side road: a junction's or a side street.
  ASSERT_FALSE(plan.sideRoads_.empty()) << "no side road meets the road";
  const float half = plan.road_.width() / 2.f;
  for (const auto& [path, pieces] : streets) {
    const Rect* slab = nullptr;
    for (const Rect& s : plan.sideRoads_)
      if (s.path.find("/Road/SideStreets/" + path + "/SideRoad") != std::string::npos) slab = &s;
    ASSERT_TRUE(slab) << path << " has no asphalt";
    // Its near end on the main road's edge, square to a straight road.
    const V2 mouth = slab->c + slab->axisZ() * slab->hz;
    float at = 0, best = 1e30f;
    for (float q = 0; q <= plan.road_.length(); q += 0.25f)
      if (world::lj::len(plan.road_.at(q).p - mouth) < best) best = world::lj::len(plan.road_.at(q).p - mouth), at = q;
    EXPECT_NEAR(best, half, 0.1f) << path;
    EXPECT_LT(plan.road_.bendWithin(at - 8.f, at + 8.f), 0.04f) << path << " meets a bend";
    EXPECT_NEAR(std::fabs(world::lj::dot(slab->axisZ(), plan.road_.at(at).d)), 0.f, 0.01f) << path;
    for (const Rect& p : pieces) {
      for (const Rect& solid : plan.solids_) EXPECT_FALSE(overlap(p, solid)) << p.path << " lies across " << solid.path;
      for (const Rect& r : plan.roadRects())
        if (p.path != slab->path) {
          EXPECT_FALSE(overlap(shrunk(p, 0.05f), r)) << p.path << " lies on the road";
        }
    }
    for (const Rect& v : plan.volumes_)
      EXPECT_GT(world::lj::len(v.c - mouth), 12.f) << path << " opens beside " << v.path;
    int giveWay = 0;
    for (const Rect& m : plan.modelsUnder("/Markings/SideGiveWay"))
      giveWay += std::fabs(world::lj::dot(m.c - mouth, slab->axisZ())) < 1.2f &&
                 std::fabs(world::lj::dot(m.c - mouth, slab->axisX())) < slab->hx;
    EXPECT_GE(giveWay, 6) << path << ": no give-way line at its mouth";
  }
}

// No two houses or plots are drawn into each other, and every house's
// collider stands inside a house that is drawn (no wall the player cannot see).
TEST_P(StreetDressing, BuildingsStandApartOnTheirPlots) {
  const Plan plan(GetParam());
  std::vector<Rect> looks, plots;
  for (const Placed& q : plan.objects()) {
    if (q.path.find("/Scenery/Building") == std::string::npos) continue;
    const Json* r = component(*q.o, "MeshRenderer");
    if (!r || r->value("mesh", "") != "box") continue;
    if (std::count(q.path.begin(), q.path.end(), '/') == 2) looks.push_back(boxOf(q, *r));
    else if (q.path.rfind("/Plot") == q.path.size() - 5) plots.push_back(boxOf(q, *r));
  }
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j)
      EXPECT_FALSE(overlap(looks[i], looks[j])) << looks[i].path << " stands in " << looks[j].path;
  for (size_t i = 0; i < plots.size(); ++i) {
    for (size_t j = i + 1; j < plots.size(); ++j)
      EXPECT_FALSE(overlap(plots[i], plots[j])) << plots[i].path << " lies over " << plots[j].path;
    for (const Rect& h : looks)
      if (plots[i].path.rfind(h.path, 0) != 0) {
        EXPECT_FALSE(overlap(plots[i], h)) << plots[i].path << " reaches under " << h.path;
      }
  }
  for (const Rect& solid : plan.buildings())
    for (V2 corner : shrunk(solid, 0.01f).corners()) {
      bool inside = false;
      for (const Rect& h : looks) {
        const V2 d = corner - h.c;
        inside = inside || (std::fabs(world::lj::dot(d, h.axisX())) <= h.hx + 1e-3f &&
                            std::fabs(world::lj::dot(d, h.axisZ())) <= h.hz + 1e-3f);
      }
      EXPECT_TRUE(inside) << solid.path << ": a wall that is not drawn";
    }
}

TEST_P(StreetDressing, EverySignalHasItsTrafficLights) {
  const Plan plan(GetParam());
  for (const Placed& q : plan.objects()) {
    if (!component(*q.o, "barrierUpDown")) continue;
    // A junction's signal: its lamps are shown by a StatePose on the volume.
    for (const Json& c : q.o->value("components", Json::array())) {
      if (c.value("type", "") != "StatePose" || !c.contains("onShow")) continue;
      ASSERT_EQ(c["onShow"].size(), 2u) << q.path;
      ASSERT_EQ(c["offShow"].size(), 2u) << q.path;
      for (const Json& list : {c["onShow"], c["offShow"]})
        for (const Json& ref : list) {
          const std::string target = q.path.substr(0, q.path.rfind('/')) + ref["path"].get<std::string>().substr(2);
          bool found = false;
          for (const Placed& o : plan.objects()) found = found || (o.path == target && component(*o.o, "MeshRenderer"));
          EXPECT_TRUE(found) << q.path << ": no lamp at " << target;
        }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRouteLevel, StreetDressing, ::testing::Range(1, 21));

// ---- the lights at work: the bus's lamp turns green and the side road's red
// while the bus is in the junction's volume, and back when it leaves

class TrafficLightTest : public RouteWorldTest {};

TEST_F(TrafficLightTest, TheLampsFollowTheSignal) {
  const Json root = world::RouteLevelBuilder::expand(Plan::routeFile(1), "route", "Bus");
  const Json* junction = nullptr;
  for (const Json& c : root["children"])
    if (c.value("name", "") == "World")
      for (const Json& g : c["children"])
        if (g.value("name", "") == "Junctions") junction = &g["children"].at(0);
  ASSERT_TRUE(junction);
  eng::GameObject* j = eng::World::spawn(*junction);
  ASSERT_TRUE(j);
  auto lamp = [&](const std::string& path) {
    eng::GameObject* o = j->findChild(path);
    EXPECT_TRUE(o) << path;
    return o && o->activeSelf();
  };
  eng::GameObject* approach = j->findChild("Approach");
  ASSERT_TRUE(approach);
  eng::GameObject* bus = make("bus");
  bus->setTag("Player");
  bus->addComponent<eng::RigidBody>()->isKinematic = true;
  bus->addComponent<eng::BoxCollider>()->size = {2.5f, 3, 11};
  bus->transform().setPosition(approach->transform().position() + eng::Vec3(0, 0, -80));
  run(0.2);
  struct Step {
    float dz;
    bool busGreen;
  };
  for (const Step& s : {Step{0, true}, Step{-80, false}, Step{0, true}}) {
    bus->transform().setPosition(approach->transform().position() + eng::Vec3(0, 0, s.dz));
    run(0.2);
    SCOPED_TRACE(s.busGreen ? "bus in the volume" : "bus away");
    EXPECT_EQ(lamp("Signal/Head/Green"), s.busGreen);
    EXPECT_EQ(lamp("Signal/Head/Red"), !s.busGreen);
    EXPECT_EQ(lamp("SideSignal/Head/Red"), s.busGreen);
    EXPECT_EQ(lamp("SideSignal/Head/Green"), !s.busGreen);
  }
}

// ---- the car parks: every bay has its number painted in its mouth, counted
// across the rows, upright for the driver coming in

class BayNumbers : public ::testing::TestWithParam<int> {};

TEST_P(BayNumbers, EveryBayHasItsNumberInItsMouth) {
  const world::CarParkDef lot = world::loadCarPark(GetParam());
  const Json root = world::ParkingLevelBuilder::makeBays(lot);
  std::vector<Placed> all;  // in the car park's own frame (the bay set stands where its levels put it)
  for (const Json& c : root.at("children")) walk(c, "", {0, 0}, 0.f, all);
  std::map<int, std::vector<Placed>> numbers;  // the number -> where it is painted
  for (const Placed& q : all)
    if (const Json* r = component(*q.o, "MeshRenderer"))
      if (r->value("model", "").rfind("mark.number:", 0) == 0)
        numbers[static_cast<int>(std::stof(r->value("model", "").substr(12)))].push_back(q);
  int n = 0;
  for (const world::BayRowDef& row : lot.rows)
    for (int i = 0; i < row.bays; ++i) {
      ++n;
      ASSERT_EQ(numbers[n].size(), 1u) << "bay " << n << " of " << lot.label;
      const Placed& mark = numbers[n][0];
      // Within its bay, in the front third, turned the way the bus parks.
      const V2 d = mark.p - row.centre(i), h = row.heading();
      EXPECT_LT(std::fabs(world::lj::dot(d, world::lj::rightOf(h))), row.width / 2.f - 0.8f) << mark.path;
      EXPECT_LT(world::lj::dot(d, h), -row.length / 6.f) << mark.path << " is not in the bay's mouth";
      EXPECT_GT(world::lj::dot(d, h), -row.length / 2.f) << mark.path << " lies outside its bay";
      EXPECT_NEAR(std::remainder(mark.yaw - row.yaw, 360.f), 0.f, 0.01f) << mark.path;
      EXPECT_GT(mark.o->value("position", Json::array({0, 0, 0}))[1].get<float>(), 0.045f) << "under the asphalt";
    }
  EXPECT_EQ(static_cast<int>(numbers.size()), n) << "numbers on no bay";
}

INSTANTIATE_TEST_SUITE_P(EveryCarPark, BayNumbers, ::testing::Range(1, state::LevelChain::BaySets + 1));

// ---- the street lamps: their lenses glow (and at high quality their pools
// of light show) while the light is dim or the bus's headlights are on

class StreetLampTest : public RouteWorldTest {};

TEST_F(StreetLampTest, LampsComeOnAtDuskOrWithTheHeadlights) {
  struct Case {
    const char* what;
    float sun;  // the sun's intensity; 0: no sun at all
    bool headlights;
    int quality;
    bool lit, pools;
  };
  const Case cases[] = {
      {"a sunny day", 1.f, false, 5, false, false},
      {"headlights by day", 1.f, true, 5, true, true},
      {"headlights by day, low quality", 1.f, true, 0, true, false},
      {"dusk", 0.2f, false, 3, true, true},
      {"night, low quality", 0.f, false, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::MaterialLibrary::reset();
    eng::RenderSettings::ambientLight = eng::Color(0.15f, 0.15f, 0.16f, 1.f);
    eng::QualitySettings::level = c.quality;
    eng::GameObject* sun = nullptr;
    if (c.sun > 0.f) {
      sun = make("Sun");
      sun->addComponent<eng::Light>()->intensity = c.sun;
    }
    eng::GameObject* bus = make("Bus");
    bus->setTag("Player");
    auto* vc = bus->addComponent<eng::VehicleController>();
    vc->lowBeamHeadLightsOn = c.headlights;
    eng::GameObject* lights = make("StreetLights");
    lights->addComponent<world::StreetLamps>();
    run(0.1);
    EXPECT_EQ(eng::MaterialLibrary::get("lampGlow")->getFloat("_Emission"), c.lit ? 1.f : 0.f);
    EXPECT_EQ(eng::MaterialLibrary::get("lampPool")->color().a > 0.f, c.pools);
    // Lights off and the sun up again: the lamps go out.
    vc->lowBeamHeadLightsOn = false;
    if (!sun) sun = make("Sun");
    sun->addComponent<eng::Light>()->intensity = 1.f;
    run(0.1);
    EXPECT_EQ(eng::MaterialLibrary::get("lampGlow")->getFloat("_Emission"), 0.f);
    EXPECT_EQ(eng::MaterialLibrary::get("lampPool")->color().a, 0.f);
    for (eng::GameObject* o : {sun, bus, lights}) eng::World::destroyImmediate(o);
  }
}

}  // namespace
}  // namespace worldtest
