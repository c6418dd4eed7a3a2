// Completing a level pays coins into the garage's balance ("coins"), more
// for fewer hits and more time left, and the complete panel shows time,
// hits, stars and the coins earned; opening it again pays nothing more.
#include <string>

#include "BotFixture.h"
#include "bot/ParkingBot.h"
#include "bot/RouteBot.h"
#include "missions/LevelResult.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"

using bottest::GameFixture;

TEST(LevelReward, FewerHitsAndMoreTimeLeftPayMore) {
  struct Case {
    int hits;
    float timeLeft;
    int stars, coins;
  } cases[] = {
      {0, 30.7f, 3, 450},                                        // clean, 30 whole seconds left
      {1, 10.f, 2, 250},  {2, 5.f, 1, 125},   {3, 0.f, 1, 100},  // a route survives three hits
      {0, -2.f, 3, 300},  // the countdown ran below zero before a reward video: no time bonus
      {7, 20.f, 1, 200},  {-1, 0.5f, 3, 300},
  };
  for (const auto& c : cases) {
    const mission::Reward r = mission::rewardFor(c.hits, c.timeLeft);
    EXPECT_EQ(r.stars, c.stars) << c.hits << " hits, " << c.timeLeft << " s";
    EXPECT_EQ(r.coins, c.coins) << c.hits << " hits, " << c.timeLeft << " s";
  }
}

namespace {

std::string text(const std::string& path) {
  eng::GameObject* g = eng::World::find(path);
  auto* t = g ? g->getComponent<eng::Text>() : nullptr;
  return t ? t->text : "<no text at " + path + ">";
}

// The complete panel's result lines against the reward for those facts.
void expectPanel(const std::string& panel, const mission::Reward& want) {
  auto* result = eng::World::find(panel)->getComponent<LevelResult>();
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->paid);
  EXPECT_EQ(result->coins, want.coins);
  EXPECT_EQ(text(panel + "/Dialog/Result/Time"), "Time left  " + std::to_string(want.secondsLeft) + " s");
  EXPECT_EQ(text(panel + "/Dialog/Result/Hits"), "Hits  " + std::to_string(want.hits));
  EXPECT_EQ(text(panel + "/Dialog/Result/Coins"), "+" + std::to_string(want.coins) + " coins");
  int lit = 0;
  for (int k = 1; k <= 3; ++k)
    if (eng::World::find(panel + "/Dialog/Result/Star" + std::to_string(k))->getComponent<eng::Image>()->color.g > 0.5f)
      ++lit;
  EXPECT_EQ(lit, want.stars);
}

}  // namespace

TEST_F(GameFixture, ARouteLevelPaysItsRewardIntoTheGaragesCoinsOnce) {
  eng::Prefs::setInt(state::keys::Coins, 40);  // what the garage held before
  const bot::RouteReport r = bot::playRoute(2);
  ASSERT_TRUE(r.completed) << bot::summary(r);
  const mission::Reward want = mission::rewardFor(r.hits, r.timeLeft);
  EXPECT_GT(want.coins, 100);
  EXPECT_EQ(eng::Prefs::getInt(state::keys::Coins), 40 + want.coins);
  EXPECT_EQ(eng::Prefs::getInt(state::keys::TotalCoins), 0) << "the fuel balance is not the garage's";
  expectPanel("Canvas/Panels/complete", want);
  // The panel shown again (the bus touching the depot twice) pays nothing more.
  eng::GameObject* panel = eng::World::find("Canvas/Panels/complete");
  panel->setActive(false);
  panel->setActive(true);
  EXPECT_EQ(eng::Prefs::getInt(state::keys::Coins), 40 + want.coins);
}

TEST_F(GameFixture, AParkingLevelPaysItsReward) {
  const bot::ParkingReport r = bot::playParking(3);
  ASSERT_TRUE(r.completed) << bot::summary(r);
  const mission::Reward want = mission::rewardFor(r.hits, r.timeLeft);
  EXPECT_EQ(eng::Prefs::getInt(state::keys::Coins), want.coins);
  expectPanel("Canvas/ParkingPanels/complete", want);
}
