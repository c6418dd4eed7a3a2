// The route scene as data: "GamePlayScene" loads for every route level (and
// for no level), the controller switches on exactly the level in play and puts
// the bus at its start; the twenty level files describe real routes that grow
// harder with the level number; a damaged level file stops the load with one
// line naming the file and what is wrong.
#include <fstream>
#include <functional>
#include <set>

#include "BotFixture.h"
#include "frontend/levelPlay.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/SteeringWheelSource.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "state/SaveKeys.h"
#include "world/RouteLevelBuilder.h"
#include "world/trigger.h"

using bottest::GameFixture;
using nlohmann::json;

namespace {

// Error lines written since `from`.
std::vector<std::string> errorsSince(size_t from) {
  std::vector<std::string> out;
  for (const auto& l : eng::Log::lines(from))
    if (l.error) out.push_back(l.text);
  return out;
}

json levelFile(int n) {
  return eng::SceneLoader::readJsonFile(std::filesystem::path(BUS_ASSET_DIR) / world::RouteLevelBuilder::levelFile(n));
}

// Every object below go (go included), depth first.
void walk(const json& e, const std::function<void(const json&)>& f) {
  f(e);
  if (e.contains("children"))
    for (const auto& c : e["children"]) walk(c, f);
}

int countTag(const json& root, const std::string& tag) {
  int n = 0;
  walk(root, [&](const json& e) { n += e.value("tag", "") == tag ? 1 : 0; });
  return n;
}

}  // namespace

class RouteSceneLoad : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RouteSceneLoad, ControllerSwitchesOnTheLevelInPlayOnly) {
  const int n = GetParam();
  frontend::levelPlay::LevelNo1 = n;
  eng::Prefs::setInt(state::keys::CurrentLevels, n);
  const size_t from = eng::Log::size();
  ASSERT_TRUE(rt().loadSceneNow("GamePlayScene"));
  eng::GameObject* bus = eng::World::findWithTag("Player");
  ASSERT_NE(bus, nullptr);
  for (int k = 1; k <= 20; ++k) {
    eng::GameObject* root = eng::World::find("Levels/Level" + std::to_string(k));
    ASSERT_NE(root, nullptr) << "level " << k;
    EXPECT_EQ(root->activeSelf(), k == n) << "level " << k;
  }
  if (n >= 1) {
    eng::GameObject* start = eng::World::find("Levels/Level" + std::to_string(n) + "/Start");
    ASSERT_NE(start, nullptr);
    EXPECT_LT(glm::length(bus->transform().position() - start->transform().position()), 1e-3f);
    EXPECT_TRUE(eng::World::find("Canvas/Jobs/job" + std::to_string(n))->activeSelf());
  } else {
    EXPECT_LT(glm::length(bus->transform().position()), 1e-3f);  // no level: the bus stays where the scene put it
  }
  rt().frames(30, 1.0 / 60);
  // Started: the instruction panel is gone, the bus is released and the countdown runs.
  for (int k = 1; k <= 20; ++k) EXPECT_FALSE(eng::World::find("Canvas/Jobs/job" + std::to_string(k))->activeSelf());
  EXPECT_FALSE(bus->getComponent<eng::RigidBody>()->isKinematic);
  EXPECT_EQ(errorsSince(from), std::vector<std::string>{});
  EXPECT_EQ(eng::World::sceneName(), "GamePlayScene");
}

INSTANTIATE_TEST_SUITE_P(Levels, RouteSceneLoad, ::testing::Range(0, 21));

// The level files as designs: each is a real route, and later levels are harder.
TEST(RouteLevelFiles, EveryLevelIsARouteAndTheyGrowHarder) {
  double lastLength = 0;
  int lastStops = 0, lastDamage = 0;
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const json file = levelFile(n);
    const json root = world::RouteLevelBuilder::expand(file, world::RouteLevelBuilder::levelFile(n), "Bus");
    EXPECT_EQ(root["name"], "Level" + std::to_string(n));
    EXPECT_EQ(root["active"], false);
    const int picks = countTag(root, "pick"), drops = countTag(root, "dropPAs");
    EXPECT_GE(picks, 1);
    EXPECT_EQ(drops, n == 1 ? 0 : static_cast<int>(file["stops"].size()) - picks);
    EXPECT_EQ(countTag(root, "park"), 1);
    EXPECT_GE(countTag(root, "tDamage"), 1);
    EXPECT_EQ(countTag(root, "fuel"), 1);
    const int damage = countTag(root, "Damage");
    // Driving line: one point every few metres from the start to the depot.
    double length = 0;
    json prev;
    for (const auto& e : root["children"])
      if (e["name"] == "Route")
        for (const auto& p : e["children"]) {
          if (!prev.is_null())
            length += std::hypot(p["position"][0].get<double>() - prev["position"][0].get<double>(),
                                 p["position"][2].get<double>() - prev["position"][2].get<double>());
          prev = p;
        }
    // (The line runs 2.5 m off the centre, on the inside or outside of each bend: up to 4 m
    // shorter or longer per right-angle bend.)
    EXPECT_GE(length, lastLength - 10.0) << "routes get no shorter";
    EXPECT_GE(picks + drops, lastStops) << "nor fewer stops";
    EXPECT_GE(damage, lastDamage) << "nor fewer obstacles";
    lastLength = length;
    lastStops = picks + drops;
    lastDamage = damage;
    // Every passenger who gets on has somewhere to go: a walker and targets per waiting passenger.
    int waiting = 0, walkers = 0;
    for (const auto& st : file["stops"]) waiting += st.value("waiting", 0);
    walk(root, [&](const json& e) {
      if (e.contains("components"))
        for (const auto& c : e["components"]) walkers += c["type"] == "charcterMove" ? 1 : 0;
    });
    EXPECT_EQ(walkers, waiting);
  }
  EXPECT_GT(lastLength, 300.0);
  EXPECT_GE(lastStops, 5);
}

// Damaged descriptions: one clear reason naming the file and the member.
TEST(RouteLevelFiles, BadDescriptionsAreRefusedWithTheirReason) {
  const json good = levelFile(3);
  struct Case {
    const char* what;
    std::function<void(json&)> damage;
    const char* expect;
  };
  const std::vector<Case> cases = {
      {"no road", [](json& j) { j.erase("road"); }, "\"road\" must be an object"},
      {"one road point",
       [](json& j) {
         j["road"]["points"] = json::array({json::array({0, 0})});
       },
       "at least two"},
      {"a point is no pair", [](json& j) { j["road"]["points"][1] = "north"; }, "road.points[1]"},
      {"too sharp a corner", [](json& j) { j["road"]["points"] = json::parse("[[0,0],[0,100],[5,0]]"); },
       "sharper than 135"},
      {"a misspelt member", [](json& j) { j["stpos"] = j["stops"]; }, "unknown member \"stpos\""},
      {"a stop beyond the depot", [](json& j) { j["stops"][1]["at"] = 5000; }, "stops[1].at"},
      {"a stop of no kind", [](json& j) { j["stops"][0]["type"] = "wait"; }, "stops[0].type"},
      {"stops out of order", [](json& j) { std::swap(j["stops"][0]["at"], j["stops"][1]["at"]); }, "road order"},
      {"the route starts with a drop",
       [](json& j) {
         j["stops"][0]["type"] = "drop";
         j["stops"][0].erase("waiting");
       },
       "first stop"},
      {"nobody waiting", [](json& j) { j["stops"][0]["waiting"] = 0; }, "stops[0].waiting"},
      {"no fuel station", [](json& j) { j.erase("fuel"); }, "fuel"},
      {"an obstacle on the bus's line", [](json& j) { j["obstacles"][0]["offset"] = 2.5; }, "obstacles[0]"},
      {"an unknown obstacle", [](json& j) { j["obstacles"][0]["kind"] = "piano"; }, "unknown obstacle \"piano\""},
      {"a hazard on the road", [](json& j) { j["hazards"][0]["offset"] = 3; }, "reaches onto the road"},
      {"a text where a number goes", [](json& j) { j["obstacles"][0]["at"] = "near"; },
       "obstacles[0].at: expected a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json bad = good;
    c.damage(bad);
    try {
      world::RouteLevelBuilder::expand(bad, "levels/route03.json", "Bus");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string msg = e.what();
      EXPECT_EQ(msg.rfind("levels/route03.json: ", 0), 0u) << msg;
      EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
    }
  }
  // The builder's own parameters.
  for (const json& params :
       {json::parse(R"({"level": 0})"), json::parse(R"({"level": "3"})"), json::parse(R"({})"),
        json::parse(R"({"file": "../secret.json"})"), json::parse(R"({"level": 3, "part": "roof"})")}) {
    SCOPED_TRACE(params.dump());
    EXPECT_THROW(world::RouteLevelBuilder::build(params), std::runtime_error);
  }
}

// Through the scene loader: a broken level file in a copy of the assets stops
// the whole load with one error line naming the scene, the builder, the level
// file and the member; nothing of the scene is left half made.
TEST_F(GameFixture, BrokenLevelFileFailsTheSceneLoadWithOneLine) {
  namespace fs = std::filesystem;
  const fs::path assets = dir_ / "assets";
  fs::create_directories(assets / "levels");
  fs::create_directories(assets / "scenes");
  json level = levelFile(2);
  level["stops"][1]["at"] = 9999;
  std::ofstream(assets / "levels" / "route02.json") << level.dump();
  std::ofstream(assets / "scenes" / "Levels.json")
      << R"({"objects": [{"name": "Levels", "children": [{"builder": "routeLevel", "params": {"level": 2}}]}]})";
  std::ofstream(assets / "scenes" / "Empty.json") << R"({"objects": [{"name": "Nothing"}]})";
  eng::RuntimeOptions ro;
  ro.assetDir = assets;
  game_.reset();
  eng::Runtime local(ro);
  local.setBuildOrder({"Empty", "Levels"});
  ASSERT_TRUE(local.loadSceneNow("Empty"));
  const size_t from = eng::Log::size();
  EXPECT_FALSE(local.loadSceneNow("Levels"));
  const auto errors = errorsSince(from);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("scenes/Levels.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("builder routeLevel"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("levels/route02.json: stops[1].at"), std::string::npos) << errors[0];
  EXPECT_EQ(eng::World::sceneName(), "Empty");
}

// The level data bites: an obstacle tagged "Damage" costs the bus a life when
// it drives into it, and a hazard volume tagged "tDamage" fails the level.
TEST_F(GameFixture, ObstaclesAndHazardsOfALevelReachTheBus) {
  frontend::levelPlay::LevelNo1 = 4;
  eng::Prefs::setInt(state::keys::CurrentLevels, 4);
  ASSERT_TRUE(rt().loadSceneNow("GamePlayScene"));
  rt().frames(10, 1.0 / 60);
  eng::GameObject* bus = eng::World::findWithTag("Player");
  eng::GameObject* cone = eng::World::find("Levels/Level4/Obstacles/Obstacle1");
  eng::GameObject* pit = eng::World::find("Levels/Level4/Hazards/Hazard1");
  ASSERT_TRUE(bus && cone && pit);
  EXPECT_EQ(cone->tag(), "Damage");
  EXPECT_EQ(pit->tag(), "tDamage");
  ASSERT_EQ(world::trigger::count, 4);
  // Line the bus up a few metres behind the cone and drive into it.
  const eng::Vec3 ahead = cone->transform().forward();
  bus->transform().setRotation(cone->transform().rotation());
  bus->transform().setPosition(cone->transform().position() - ahead * 9.f);
  auto* vc = bus->getComponent<eng::VehicleController>();
  ASSERT_NE(vc, nullptr);
  vc->input()->setAutomation(0.f, 0.6f, 0.f, false);
  for (int i = 0; i < 240 && world::trigger::count == 4; ++i) rt().frame(1.0 / 60);
  EXPECT_EQ(world::trigger::count, 3) << "the cone was not hit";
  EXPECT_FALSE(eng::World::find("Canvas/Panels/fail")->activeSelf());
  // Into the pit: the level fails at once.
  bus->transform().setPosition(pit->transform().position() - pit->transform().forward() * 12.f);
  bus->transform().setRotation(pit->transform().rotation());
  for (int i = 0; i < 360 && !eng::World::find("Canvas/Panels/fail")->activeSelf(); ++i) rt().frame(1.0 / 60);
  EXPECT_TRUE(eng::World::find("Canvas/Panels/fail")->activeSelf());
  EXPECT_TRUE(bus->getComponent<eng::RigidBody>()->isKinematic);
}

// The driving screen's controls reach the bus: the dashboard buttons stay on
// screen and act on it, the pedals drive it through its input collector, and
// the steering wheel (not a dashboard button) is what the bus steers by.
TEST_F(GameFixture, DrivingScreenControlsActOnTheBus) {
  frontend::levelPlay::LevelNo1 = 1;
  eng::Prefs::setInt(state::keys::CurrentLevels, 1);
  ASSERT_TRUE(rt().loadSceneNow("GamePlayScene"));
  rt().frames(10, 1.0 / 60);
  auto* vc = eng::World::findWithTag("Player")->getComponent<eng::VehicleController>();
  eng::EventSystem* es = eng::EventSystem::current();
  auto tap = [&](const std::string& path) {
    eng::GameObject* go = eng::World::find(path);
    ASSERT_NE(go, nullptr) << path;
    ASSERT_TRUE(go->activeInHierarchy()) << path;
    const eng::Vec2 at = go->getComponent<eng::RectTransform>()->screenPosition();
    es->dispatch({eng::PointerInput::Down, 1, at});
    const eng::PointerResult r = es->dispatch({eng::PointerInput::Up, 1, at});
    EXPECT_EQ(r.clicked.get(), go) << path;
  };
  for (const char* b :
       {"Headlights", "Engine", "Hazard", "LeftIndicator", "RightIndicator", "DoorRequest", "Horn", "Pause"})
    EXPECT_TRUE(eng::World::find(std::string("Canvas/Controls/") + b)->activeInHierarchy()) << b;
  tap("Canvas/Controls/Headlights");
  EXPECT_TRUE(vc->lowBeamHeadLightsOn);
  tap("Canvas/Controls/Hazard");
  EXPECT_EQ(vc->indicatorsOn, eng::VehicleController::All);
  tap("Canvas/Controls/DoorRequest");
  EXPECT_TRUE(world::trigger::doorClikd);
  EXPECT_TRUE(world::trigger::doorClikd1);
  // The wheel is the input collector's steering source.
  rt().frames(2, 1.0 / 60);
  const eng::SteeringWheelSource* wheel = vc->input()->steeringWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(dynamic_cast<const eng::Component*>(wheel)->gameObject(),
            eng::World::find("Canvas/Controls/Streeng/SteeringWheel"));
  // Holding the gas pedal moves the bus.
  const eng::Vec2 gas = eng::World::find("Canvas/Controls/Gas")->getComponent<eng::RectTransform>()->screenPosition();
  es->dispatch({eng::PointerInput::Down, 2, gas});
  rt().frames(90, 1.0 / 60);
  EXPECT_GT(vc->speed(), 5.f);
  es->dispatch({eng::PointerInput::Up, 2, gas});
}
