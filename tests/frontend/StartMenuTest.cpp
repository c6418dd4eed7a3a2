// The start screen and the loading screen, in the game as it starts.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "frontend/levelPlay.h"
#include "platform/core/Commands.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

namespace {

// Runs the whole game without a window, on a data directory of its own, and starts in the Boot
// scene.
class StartMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::setEcho(false);
    // The process id keeps test processes that run at the same time out of each other's saved
    // data.
    dir = std::filesystem::temp_directory_path() / ("bus-menu-" + std::to_string(::getpid()));
    app::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.host = "none";
    game = std::make_unique<app::GameApp>(o);
    ASSERT_TRUE(game->start());
    // Statics such as levelPlay::LevelNo1 survive from one test to the next in the same process,
    // and a later test expects 0 there.
    eng::Registry::get().resetStatics();
  }
  void TearDown() override {
    // The game is ended before its data directory is deleted.
    game.reset();
    std::filesystem::remove_all(dir);
  }
  void run(double s) {
    // Adding 0.5 rounds to the nearest whole frame, so 0.9 s is 54 frames even if the product
    // falls slightly below.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) game->frame(1.0 / 60);
  }
  std::filesystem::path dir;
  std::unique_ptr<app::GameApp> game;
};

}  // namespace

TEST_F(StartMenuTest, ARouteButtonStartsThatLevelOneSecondLater) {
  ASSERT_EQ(eng::World::sceneName(), "Boot");
  nlohmann::json a = eng::Commands::run({{"op", "click"}, {"path", "Canvas/Levels/Route12"}});
  ASSERT_TRUE(a["ok"]) << a.dump();
  EXPECT_TRUE(eng::World::find("Canvas/Loading")->activeSelf());
  EXPECT_EQ(levelPlay::LevelNo1, 12);
  EXPECT_EQ(eng::Prefs::getInt("CurrentLevels"), 12);
  run(0.9);
  EXPECT_EQ(eng::World::sceneName(), "Boot");
  // The checks lie at 0.9 s and 1.1 s, on either side of the one second delay.
  run(0.2);
  EXPECT_EQ(eng::World::sceneName(), "GamePlayScene");
}

TEST_F(StartMenuTest, NoSuchRouteLevelLoadsNothing) {
  const size_t mark = eng::Log::size();
  nlohmann::json a = eng::Commands::run(
      {{"op", "call"}, {"component", "BootMenu"}, {"method", "PlayRoute"}, {"args", {21}}});
  // The command itself succeeds; the refusal shows in the log.
  ASSERT_TRUE(a["ok"]);
  run(1.5);
  EXPECT_EQ(eng::World::sceneName(), "Boot");
  EXPECT_EQ(levelPlay::LevelNo1, 0);
  EXPECT_FALSE(eng::Log::lines(mark).empty());
}

TEST_F(StartMenuTest, LoadingScreenReturnsToTheMenuAfterSixRealSeconds) {
  eng::World::loadScene("loading");
  game->frame(1.0 / 60);
  ASSERT_EQ(eng::World::sceneName(), "loading");
  // With scaled time stopped, the wait can end just by real time, which the checks bracket at 5.8
  // s and 6.1 s.
  eng::Time::setTimeScale(0);  // left paused by the scene before
  run(5.8);
  EXPECT_EQ(eng::World::sceneName(), "loading");
  run(0.3);
  EXPECT_EQ(eng::World::sceneName(), "mainMenu");
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f) << "the menu runs the game again";
}
