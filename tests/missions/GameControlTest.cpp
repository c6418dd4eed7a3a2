// The route mission controller in its scene: level building and paint, the
// start that releases the bus, the countdown, pause and resume, the restarts
// with and without extra time, and the ways out of the level.
#include <cmath>

#include "RouteSceneFixture.h"

namespace routetest {
namespace {

using GameControlTest = RouteSceneTest;

TEST_F(GameControlTest, BuildsTheRouteLevelInPlayAndReleasesTheBusAtStart) {
  struct Case {
    int level;
    bool nextShown;
  };
  // The first level, the last but one and the last: the Next button is hidden only on 20, which
  // has no successor.
  for (const Case c : {Case{1, true}, Case{19, true}, Case{20, false}}) {
    SCOPED_TRACE(c.level);
    start(c.level);
    const int i = c.level - 1;
    for (int k = 0; k < 20; ++k) {
      EXPECT_EQ(shown("Levels/Level" + std::to_string(k + 1)), k == i) << k;
      EXPECT_FALSE(shown("Levels/Job" + std::to_string(k + 1))) << "no instruction panel once started";
    }
    eng::Transform& bus = obj("bus")->transform();
    eng::Transform& startPoint = obj("Levels/Start" + std::to_string(c.level))->transform();
    EXPECT_LT(glm::distance(bus.position(), startPoint.position()), 1e-4f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; a value near 1 means the bus is turned as the start point is.
    EXPECT_GT(std::abs(glm::dot(bus.rotation(), startPoint.rotation())), 0.9999f);
    EXPECT_FALSE(busBody()->isKinematic) << "the bus can drive at once";
    EXPECT_EQ(obj("Controller")->getComponent<eng::AudioSource>()->playCount(), 1) << "the OK click";
    EXPECT_EQ(shown("Canvas/complete/btnNext"), c.nextShown);
  }
}

TEST_F(GameControlTest, ALevelNumberOutsideTheRouteBuildsNothingButStillStarts) {
  // 0 and 21 lie just outside the list of 1 to 20, and -3 is well below it.
  for (int level : {0, 21, -3}) {
    SCOPED_TRACE(level);
    // Only log lines written from here on are searched, so an error from an earlier round can't
    // satisfy this one.
    const size_t from = eng::Log::size();
    start(level);
    bool said = false;
    for (const auto& l : eng::Log::lines(from))
      said =
          said || (l.error && l.text.find("GameControl: no route level " + std::to_string(level)) != std::string::npos);
    EXPECT_EQ(said, level != 0) << "a level number outside the list is named in an error line; 0 is none chosen";
    for (int k = 1; k <= 20; ++k) EXPECT_FALSE(shown("Levels/Level" + std::to_string(k)));
    // With no level built there is no start point to move the bus to, so it is expected at this
    // position, yet free to drive.
    EXPECT_LT(glm::distance(obj("bus")->transform().position(), eng::Vec3(-50, 0, -50)), 1e-4f);
    EXPECT_FALSE(busBody()->isKinematic);
    EXPECT_TRUE(shown("Canvas/complete/btnNext"));
    run(1.0);
    // 90 seconds less the one just run; the tolerance covers the few steps that the start itself
    // takes.
    EXPECT_NEAR(control()->timer, 89.f, 0.05f) << "the countdown runs";
  }
}

TEST_F(GameControlTest, PaintsTheBusWithTheTextureOfTheChosenScheme) {
  struct Case {
    int scheme;
    const char* texture;
  };
  // Scheme n shows texture n + 1, so 0 to 4 give "texVehicle1" to "texVehicle5". The values 5 and
  // -1 fall just outside and must leave the material as it was.
  for (const Case c : {Case{0, "texVehicle1"}, Case{2, "texVehicle3"}, Case{4, "texVehicle5"}, Case{5, "before"},
                       Case{-1, "before"}}) {
    SCOPED_TRACE(c.scheme);
    // The material is fetched by name from the library rather than made per scene, so a marker
    // texture is set before each round. If it is still there afterwards, the start painted
    // nothing.
    eng::MaterialLibrary::get("busBody")->setTexture("_MainTex", "before");
    frontend::colorSelection1::selectedVehicleNo = c.scheme;
    start(3);
    EXPECT_EQ(eng::MaterialLibrary::get("busBody")->getTexture("_MainTex"), c.texture);
  }
}

TEST_F(GameControlTest, CountdownRunsInScaledTimeWhileTheTimerFlagAllowsAndOpensTheTimeUpPanelOnce) {
  start(5);
  // Starting has already taken one 0.02 s step off the 90 seconds.
  EXPECT_FLOAT_EQ(control()->timer, 90.f - 0.02f);
  run(10.0);
  EXPECT_NEAR(control()->timer, 80.f, 0.05f);
  EXPECT_EQ(obj("Canvas/timerText")->getComponent<eng::Text>()->text, "80");

  // Two separate ways to hold the countdown are tried in turn: first the static flag with time
  // running, then a time scale of zero with the flag on. Both must leave the timer at 80.
  mission::GameControl::isTimer = false;  // an ad panel is up
  run(5.0);
  EXPECT_NEAR(control()->timer, 80.f, 0.05f);
  mission::GameControl::isTimer = true;
  eng::Time::setTimeScale(0.f);
  run(5.0);
  EXPECT_NEAR(control()->timer, 80.f, 0.05f);
  eng::Time::setTimeScale(1.f);

  // 0.5 less 0.4 leaves 0.1, so the panel is still closed. Another 0.2 takes the timer to about
  // -0.1, which opens it, while the text stops at "0" rather than showing a negative number.
  control()->timer = 0.5f;
  run(0.4);
  EXPECT_FALSE(shown("Canvas/addTime"));
  run(0.2);
  EXPECT_TRUE(shown("Canvas/addTime"));
  EXPECT_LE(control()->timer, 0.f);
  EXPECT_EQ(obj("Canvas/timerText")->getComponent<eng::Text>()->text, "0");
  // Closed by hand: the countdown stays below zero and never opens it again.
  obj("Canvas/addTime")->setActive(false);
  // Time is set running so that the two seconds really count down; with a frozen clock the check
  // below would pass without proving anything.
  eng::Time::setTimeScale(1.f);
  run(2.0);
  EXPECT_FALSE(shown("Canvas/addTime"));
}

TEST_F(GameControlTest, ExtraTimeOfARetryIsAddedOnceAtTheNextStart) {
  start(4);
  // The extra 30 seconds are held in a static, which is how they outlive the reload. The next
  // start adds them, 90 + 30 = 120, and sets the static back to zero.
  control()->restart1();
  EXPECT_FLOAT_EQ(mission::GameControl::addtime, 30.f);
  EXPECT_TRUE(eng::Log::contains("特殊激励视频播放")) << "a hidden video was asked for";
  frame();
  // The first entry is the load made by `start`, the second the one from the retry.
  ASSERT_EQ(loads(), (std::vector<std::string>{"GamePlayScene", "GamePlayScene"}));
  frame();
  EXPECT_NEAR(control()->timer, 120.f, 0.05f);
  EXPECT_FLOAT_EQ(mission::GameControl::addtime, 0.f);

  eng::Time::setTimeScale(1.f);  // the hidden video's pause is the SDK's
  // A plain restart adds nothing, so the timer returning to 90 shows that the earlier bonus was
  // used up.
  control()->restart();
  frame();
  frame();
  EXPECT_NEAR(control()->timer, 90.f, 0.05f);
  EXPECT_EQ(loads().size(), 3u);
}

TEST_F(GameControlTest, RestartShowsTheLoadingOverlayRestoresSoundAndTimeAndReloads) {
  start(4);
  eng::Prefs::setInt("Sound", 1);
  // Sound off, time frozen and the pause panel up: the state a player restarts from. Each must be
  // put right within the call itself, before the next frame makes the load.
  eng::AudioListener::setVolume(0.f);
  eng::Time::setTimeScale(0.f);
  obj("Canvas/pauseDia")->setActive(true);
  control()->restart();
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_EQ(eng::AudioListener::volume(), 1.f);
  EXPECT_TRUE(shown("Canvas/lvlLoading"));
  EXPECT_FALSE(shown("Canvas/pauseDia"));
  frame();
  EXPECT_EQ(loads().back(), "GamePlayScene");
}

TEST_F(GameControlTest, PauseStopsPassengersAtOnceAndFreezesTheGameOneSecondLater) {
  start(6);
  // All three flags are raised first, so that finding them false proves the pause cleared them.
  world::trigger::isMove = world::trigger::doorClikd = world::trigger::doorClikd1 = true;
  eng::AudioListener::setVolume(1.f);
  control()->pause();
  EXPECT_FALSE(world::trigger::isMove);
  EXPECT_FALSE(world::trigger::doorClikd);
  EXPECT_FALSE(world::trigger::doorClikd1);
  EXPECT_EQ(eng::AudioListener::volume(), 0.f);
  EXPECT_TRUE(shown("Canvas/AdLoadingSprite"));
  // 0.9 and then 0.2 more put the two checks at 0.9 s and 1.1 s, either side of the one-second
  // mark.
  run(0.9);
  EXPECT_EQ(eng::Time::timeScale(), 1.f) << "the bus keeps running during that second";
  EXPECT_FALSE(shown("Canvas/pauseDia"));
  run(0.2);
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  EXPECT_TRUE(shown("Canvas/pauseDia"));
  EXPECT_FALSE(shown("Canvas/AdLoadingSprite"));

  // The pause has muted the listener; with the saved "Sound" at 1, resuming must bring the volume
  // back to 1.
  eng::Prefs::setInt("Sound", 1);
  control()->resume();
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_EQ(eng::AudioListener::volume(), 1.f);
  EXPECT_FALSE(shown("Canvas/pauseDia"));
  EXPECT_FALSE(world::trigger::isMove) << "resume restores no passenger flag";
  EXPECT_FALSE(world::trigger::doorClikd);
}

TEST_F(GameControlTest, NextContinuesTheLevelChainAfterTwoSeconds) {
  struct Case {
    int level;
    int currentLevels;
    const char* scene;
    int parking;  // LevelSelection.LevelNo afterwards
  };
  // Route levels 1 and 15 lead to the parking level of the same number, while 16 and 19 go
  // straight on to the next route level.
  for (const Case c : {Case{1, 2, "GameParking", 1}, Case{15, 16, "GameParking", 15}, Case{16, 17, "GamePlayScene", 0},
                       Case{19, 20, "GamePlayScene", 0}}) {
    SCOPED_TRACE(c.level);
    // Cleared each round, so a 0 afterwards means that the parking level was not touched.
    frontend::LevelSelection::LevelNo = 0;
    start(c.level);
    // `start` records a load of its own; dropping it lets the size check below count only what
    // `next` does.
    loads().clear();
    // A half-speed clock shows that `next` sets the scale back to 1 at once. The saved level also
    // changes at once, whereas `LevelNo1` and the scene wait for the two seconds.
    eng::Time::setTimeScale(0.5f);
    control()->next();
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_EQ(eng::Prefs::getInt("CurrentLevels"), c.currentLevels);
    EXPECT_TRUE(shown("Canvas/lvlLoading"));
    run(1.9);
    EXPECT_EQ(frontend::levelPlay::LevelNo1, c.level) << "nothing moves before 2 s";
    EXPECT_TRUE(loads().empty());
    run(0.2);
    EXPECT_EQ(frontend::levelPlay::LevelNo1, c.level + 1);
    EXPECT_EQ(frontend::LevelSelection::LevelNo, c.parking);
    ASSERT_EQ(loads().size(), 1u);
    EXPECT_EQ(loads()[0], c.scene);
  }
}

TEST_F(GameControlTest, NextAfterTheLastRouteLevelGoesBackToTheRouteList) {
  start(20);
  // The saved level is already at its highest value, and both it and `LevelNo1` must stay at 20
  // rather than move to 21.
  eng::Prefs::setInt("CurrentLevels", 20);
  control()->next();
  run(2.5);
  EXPECT_EQ(frontend::levelPlay::LevelNo1, 20);
  EXPECT_EQ(eng::Prefs::getInt("CurrentLevels"), 20);
  EXPECT_EQ(loads().back(), "LevelPlay");
  EXPECT_TRUE(eng::Log::contains("GameControl.next: no level follows route level 20"));
}

TEST_F(GameControlTest, LevelListAndHomeLeaveTheLevel) {
  start(8);
  eng::Time::setTimeScale(0.f);
  control()->home();
  EXPECT_EQ(eng::Time::timeScale(), 0.f) << "the loading screen waits in real time";
  EXPECT_TRUE(shown("Canvas/lvlLoading"));
  frame();
  EXPECT_EQ(loads().back(), "loading");

  // The level is started afresh because `home` has just left it. Unlike `home`, `level` must set
  // time running again itself.
  start(8);
  eng::Time::setTimeScale(0.f);
  control()->level();
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  frame();
  EXPECT_EQ(loads().back(), "LevelPlay");
}

TEST_F(GameControlTest, DrivingScreenButtons) {
  start(2);
  // The two calls are opposites: `btns` swaps the buttons for the other control, `strng` swaps
  // them back.
  control()->btns();
  EXPECT_FALSE(shown("Canvas/buttons"));
  EXPECT_TRUE(shown("Canvas/streeng"));
  control()->strng();
  EXPECT_TRUE(shown("Canvas/buttons"));
  EXPECT_FALSE(shown("Canvas/streeng"));

  const float before = control()->timer;
  // No frame runs between reading the timer and checking it, so the sum must match without
  // allowing for the countdown.
  control()->AddTimer(120);
  EXPECT_FLOAT_EQ(control()->timer, before + 120.f);

  // The overlay stays up for 1.5 s: still shown at 1.4 s, gone at 1.6 s.
  control()->AdsLoading();
  EXPECT_TRUE(shown("Canvas/AdLoadingSprite"));
  run(1.4);
  EXPECT_TRUE(shown("Canvas/AdLoadingSprite"));
  run(0.2);
  EXPECT_FALSE(shown("Canvas/AdLoadingSprite"));

  // The opened addresses are recorded in the order of the calls, which the two index checks rely
  // on.
  control()->miniPub();
  control()->truckParking();
  ASSERT_EQ(eng::Application::openedURLs().size(), 2u);
  EXPECT_EQ(eng::Application::openedURLs()[0], control()->miniPubUrl);
  EXPECT_EQ(eng::Application::openedURLs()[1], control()->truckParkingUrl);
}

}  // namespace
}  // namespace routetest
