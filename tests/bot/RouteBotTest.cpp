// The bot plays the route levels the way a player would, from a fresh
// program start (fresh statics, an empty store): every level is completed
// within its countdown, every stop is served, the passengers walk on and off,
// and the fuel it starts with, refills and purchases carry it to the depot.
#include <cstdlib>
#include <functional>
#include <tuple>

#include "BotFixture.h"
#include "bot/Autoplay.h"
#include "bot/RouteBot.h"
#include "missions/BusBody.h"
#include "platform/core/Application.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/Prefs.h"
#include "state/BusDefinition.h"
#include "state/SaveKeys.h"
#include "world/OilTankScript.h"
#include "world/RouteLevelBuilder.h"
#include "world/trigger.h"

using bottest::GameFixture;
using nlohmann::json;

namespace {

struct Expected {
  int stops = 0, waiting = 0, drops = 0;
};

Expected expectedFor(int n) {
  const json file =
      eng::SceneLoader::readJsonFile(std::filesystem::path(BUS_ASSET_DIR) / world::RouteLevelBuilder::levelFile(n));
  Expected e;
  for (const auto& st : file["stops"]) {
    ++e.stops;
    e.waiting += st.value("waiting", 0);
    if (st["type"] == "drop") ++e.drops;
  }
  return e;
}

// Walkers still standing about after the level: waiting passengers who never
// reached the bus, alighting passengers who never walked off.
std::vector<std::string> stragglers(int n) {
  std::vector<std::string> out;
  std::function<void(eng::GameObject*)> walk = [&](eng::GameObject* g) {
    if (!g->activeInHierarchy()) return;
    if (g->getComponent("charcterMove")) out.push_back(g->path());
    for (auto& c : g->children()) walk(c.get());
  };
  walk(eng::World::find("Levels/Level" + std::to_string(n)));
  walk(eng::World::find("Bus/Standing"));
  return out;
}

}  // namespace

// Each body of the selection ring on each level: the stops, the depot and
// the countdown fit every bus the player can drive.
class RouteLevelPlay : public GameFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(RouteLevelPlay, BotCompletesTheLevelWithinItsCountdown) {
  const auto [body, n] = GetParam();
  state::BusDefinition::setDriven(body);
  const Expected want = expectedFor(n);
  bot::BotOptions opt;
  opt.askDoorEarly = n % 2 == 1;  // odd levels: ask on the way in; even ones: press the door button at the stop
  const bot::RouteReport r = bot::playRoute(n, opt);
  SCOPED_TRACE(bot::summary(r));
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.result, "completed");
  eng::GameObject* bus = eng::World::findWithTag("Player");
  ASSERT_TRUE(bus && bus->getComponent<mission::BusBody>());
  EXPECT_EQ(bus->getComponent<mission::BusBody>()->built, body) << "the bus driven is the body chosen";
  EXPECT_EQ(r.level, n);
  EXPECT_EQ(r.stops, want.stops);
  EXPECT_EQ(r.stopsServed, want.stops);
  EXPECT_EQ(r.passengersIn, want.waiting);
  EXPECT_EQ(r.passengersOut, n == 1 ? 0 : want.drops);  // route level 1 has nobody seated to let off
  EXPECT_GT(r.timeLeft, 10.f) << "the level must leave room for a slower driver";
  EXPECT_GT(r.fuelLeft, 0);
  EXPECT_EQ(r.hits, 0);
  EXPECT_EQ(stragglers(n), std::vector<std::string>{});
  // Where the level has an opponent bus, it drove its path to its "complete" finish and stopped dead there.
  const json file =
      eng::SceneLoader::readJsonFile(std::filesystem::path(BUS_ASSET_DIR) / world::RouteLevelBuilder::levelFile(n));
  if (file.contains("world") && file["world"].contains("ai")) {
    const std::string at = "Levels/Level" + std::to_string(n) + "/World/Opponent/";
    eng::GameObject* ai = eng::World::find(at + "AiBus");
    eng::GameObject* finish = eng::World::find(at + "Finish");
    ASSERT_TRUE(ai && finish);
    EXPECT_EQ(ai->tag(), "ai");
    EXPECT_EQ(finish->tag(), "complete");
    EXPECT_TRUE(ai->getComponent<eng::RigidBody>()->isKinematic);
    EXPECT_FALSE(ai->getComponent<eng::PathMover>()->enabled());
    EXPECT_LT(glm::length(ai->transform().position() - finish->transform().position()), 8.f);
  }
  // The level's unlock key: parking level n after route levels below 16, the next route level after that.
  EXPECT_EQ(eng::Prefs::getInt(n < 16 ? state::keys::numbered(state::keys::ParkingUnlock, n - 1)
                                      : state::keys::numbered(state::keys::RouteUnlock, n)),
            1);
}

INSTANTIATE_TEST_SUITE_P(Levels, RouteLevelPlay,
                         ::testing::Combine(::testing::ValuesIn(bottest::bodiesToPlay()), ::testing::Range(1, 21)),
                         [](const auto& info) {
                           return std::string(state::BusDefinition::body(std::get<0>(info.param)).name) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Offline, the free refill is refused ("no internet"); with coins in the
// store the bot buys its fuel at the station instead and still gets through.
TEST_F(GameFixture, OfflineTheBotBuysFuelWithCoins) {
  eng::Prefs::setInt(state::keys::TotalCoins, 1000);
  eng::Application::setInternetReachability(eng::Reachability::NotReachable);
  const bot::RouteReport r = bot::playRoute(8);
  SCOPED_TRACE(bot::summary(r));
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.refuels, 1);
  EXPECT_LT(eng::Prefs::getInt(state::keys::TotalCoins), 1000);
  EXPECT_GT(r.fuelLeft, 0);
}

// Fuel carries over from the last level of the run: starting nearly empty,
// the tank runs dry on the road, the bus stops dead, and the refill offered
// by the empty-tank dialog gets it going again.
TEST_F(GameFixture, AnEmptyTankOnTheRoadIsRefilledFromItsDialog) {
  world::OilTankScript::counter = 500;
  const bot::RouteReport r = bot::playRoute(3);
  SCOPED_TRACE(bot::summary(r));
  EXPECT_TRUE(r.completed);
  EXPECT_GE(r.refuels, 1);
  EXPECT_FALSE(eng::World::find("Canvas/Panels/waringLst")->activeSelf());
}

// The same inputs give the same game: two runs of a level from the same
// start match frame for frame.
TEST_F(GameFixture, TwoRunsOfALevelAreTheSame) {
  ASSERT_TRUE(rt().loadSceneNow("GameParking"));
  const bot::RouteReport a = bot::playRoute(12);
  ASSERT_TRUE(rt().loadSceneNow("GameParking"));  // where the first run started
  eng::Registry::get().resetStatics();
  game_->store().deleteAll();
  const bot::RouteReport b = bot::playRoute(12);
  EXPECT_TRUE(a.completed);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.fuelLeft, b.fuelLeft);
  EXPECT_FLOAT_EQ(a.timeLeft, b.timeLeft);
}

TEST_F(GameFixture, NoSuchLevelIsReportedNotPlayed) {
  for (int n : {0, 21, -3}) {
    const bot::RouteReport r = bot::playRoute(n);
    EXPECT_FALSE(r.completed) << n;
    EXPECT_NE(r.result.find("no route level"), std::string::npos) << r.result;
  }
}

TEST(Autoplay, RequestsAreRouteAndALevelNumber) {
  struct Case {
    const char* request;
    int level;  // 0: refused
  } cases[] = {{"route:1", 1},  {"route:20", 20}, {"route:07", 7}, {"route:0", 0},  {"route:21", 0}, {"route:", 0},
               {"route:3x", 0}, {"parking:3", 0}, {"", 0},         {"route:-1", 0}, {"route:123", 0}};
  for (const auto& c : cases) {
    const auto got = bot::parseAutoplayLevel(c.request);
    if (c.level) EXPECT_EQ(got, std::optional<int>(c.level)) << c.request;
    else EXPECT_EQ(got, std::nullopt) << c.request;
  }
}

TEST_F(GameFixture, AutoplayAnswersByTheOutcome) {
  const size_t from = eng::Log::size();
  EXPECT_EQ(bot::runAutoplay("route:banana"), 1);
  bool said = false;
  for (const auto& l : eng::Log::lines(from))
    said = said || (l.error && l.text.find("route:banana") != std::string::npos);
  EXPECT_TRUE(said);
  testing::internal::CaptureStdout();
  const int rc = bot::runAutoplay("route:1");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(rc, 0);
  EXPECT_NE(out.find("Route level 1: completed"), std::string::npos) << out;
  EXPECT_NE(out.find("stops served:  1 of 1"), std::string::npos) << out;
}
