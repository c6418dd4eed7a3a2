// The driving screen's dashboard: speed, gear, the stops served of the
// level's stops and the passengers on board, as the bot drives whole levels.
#include <cmath>
#include <string>

#include "BotFixture.h"
#include "bot/ParkingBot.h"
#include "bot/RouteBot.h"
#include "missions/DriveHud.h"
#include "missions/RouteTally.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

using bottest::GameFixture;

namespace {

std::string dashText(const std::string& path) {
  eng::GameObject* g = eng::World::find(path);
  auto* t = g ? g->getComponent<eng::Text>() : nullptr;
  return t ? t->text : "<no text at " + path + ">";
}

}  // namespace

TEST(DriveHudGear, NamesReverseNeutralAndTheForwardGears) {
  struct Case {
    int gear, direction;
    bool neutral;
    const char* shown;
  } cases[] = {{0, 1, false, "1"}, {2, 1, false, "3"}, {-1, -1, false, "R"}, {0, -1, false, "R"}, {1, 1, true, "N"}};
  for (const auto& c : cases) {
    eng::VehicleController vc;
    vc.currentGear = c.gear;
    vc.direction = c.direction;
    vc.NGear = c.neutral;
    EXPECT_EQ(mission::DriveHud::gearName(vc), c.shown) << c.gear << " " << c.direction << " " << c.neutral;
  }
}

class RouteDash : public GameFixture, public ::testing::WithParamInterface<int> {};

// At the depot every stop is served and on board are those who boarded, with
// those seated for the alighting stops gone.
TEST_P(RouteDash, CountsEveryStopAndThePassengersOnBoard) {
  const int n = GetParam();
  const bot::RouteReport r = bot::playRoute(n);
  ASSERT_TRUE(r.completed) << bot::summary(r);
  auto* tally = eng::World::findWithTag("Player")->getComponent<mission::RouteTally>();
  ASSERT_TRUE(tally);
  EXPECT_EQ(tally->stops, r.stops);
  EXPECT_EQ(tally->stopsDone, r.stops);
  EXPECT_EQ(tally->onBoard, r.passengersIn);
  rt().frame(1.f / 60.f);
  EXPECT_EQ(dashText("Canvas/HUD/Dash/Route/Stops"),
            "Stops " + std::to_string(r.stops) + "/" + std::to_string(r.stops));
  EXPECT_EQ(dashText("Canvas/HUD/Dash/Route/OnBoard"), "On board " + std::to_string(r.passengersIn));
  EXPECT_EQ(dashText("Canvas/HUD/Dash/Speed"), "0") << "the bus stands at the depot";
}

INSTANTIATE_TEST_SUITE_P(Levels, RouteDash, ::testing::Values(1, 2, 5, 19));

// While driving the dashboard shows the bus's own speed and gear, and a
// parking level has no route column.
TEST_F(GameFixture, TheDashShowsSpeedAndGearWhileDriving) {
  bot::ParkingOptions opt;
  opt.maxSeconds = 4.f;  // a few seconds into the car park
  bot::playParking(1, opt);
  ASSERT_EQ(eng::World::sceneName(), "GameParking");
  auto* vc = eng::World::findWithTag("Player")->getComponent<eng::VehicleController>();
  rt().frame(1.f / 60.f);
  EXPECT_GT(vc->speed(), 3.f);
  EXPECT_EQ(dashText("Canvas/HUD/Dash/Speed"), std::to_string(static_cast<int>(std::lround(vc->speed()))));
  EXPECT_EQ(dashText("Canvas/HUD/Dash/Gear"), mission::DriveHud::gearName(*vc));
  EXPECT_FALSE(eng::World::find("Canvas/HUD/Dash/Route")->activeInHierarchy());
}

// The route counts are filled in again when a count moves, when the bus's
// tally is replaced, and when something else wrote over the text meanwhile;
// the speed follows the bus frame by frame.
TEST_F(GameFixture, TheRouteCountsFollowTheTallyAndComeBackAfterAnotherWrite) {
  bot::BotOptions opt;
  opt.maxSeconds = 1.f;
  bot::playRoute(2, opt);
  ASSERT_EQ(eng::World::sceneName(), "GamePlayScene");
  eng::GameObject* bus = eng::World::findWithTag("Player");
  auto* tally = bus->getComponent<mission::RouteTally>();
  ASSERT_TRUE(tally);
  const std::string stops = "Canvas/HUD/Dash/Route/Stops", onBoard = "Canvas/HUD/Dash/Route/OnBoard";
  auto frame = [&] { rt().frame(1.f / 60.f); };
  frame();
  EXPECT_EQ(dashText(stops), "Stops 0/" + std::to_string(tally->stops));

  tally->stopsDone = 1;
  tally->onBoard = 3;
  frame();
  EXPECT_EQ(dashText(stops), "Stops 1/" + std::to_string(tally->stops));
  EXPECT_EQ(dashText(onBoard), "On board 3");

  eng::World::find(stops)->getComponent<eng::Text>()->text = "scribbled";
  eng::World::find(onBoard)->getComponent<eng::Text>()->text = "";
  frame();
  EXPECT_EQ(dashText(stops), "Stops 1/" + std::to_string(tally->stops)) << "written again, the counts unchanged";
  EXPECT_EQ(dashText(onBoard), "On board 3");

  // A new tally on the same bus (the old one removed) is read from then on.
  eng::World::destroyImmediate(tally);
  auto* fresh = bus->addComponent<mission::RouteTally>();
  frame();  // it reads the level
  fresh->stopsDone = 2;
  fresh->onBoard = 0;
  frame();
  EXPECT_EQ(dashText(stops), "Stops 2/" + std::to_string(fresh->stops));
  EXPECT_EQ(dashText(onBoard), "On board 0");

  auto* vc = bus->getComponent<eng::VehicleController>();
  frame();
  EXPECT_EQ(dashText("Canvas/HUD/Dash/Speed"), std::to_string(static_cast<int>(std::lround(vc->speed()))));
}
