// The route time-up panel (five seconds of real time over a frozen game, the
// rewarded extra time, giving up) and the route health slider.
#include "RouteSceneFixture.h"

namespace routetest {
namespace {

class TimeUpPanelTest : public RouteSceneTest {
 protected:
  // Runs the countdown out: the controller opens the panel.
  void timeUp() {
    control()->timer = 0.01f;
    frame();
    ASSERT_TRUE(shown("Canvas/addTime"));
    ASSERT_EQ(eng::Time::timeScale(), 0.f);
  }
  std::string seconds() const { return obj("Canvas/addTime/seconds")->getComponent<eng::Text>()->text; }
};

TEST_F(TimeUpPanelTest, WithNoInputTheFailedPanelShowsAfterFiveRealSecondsOverAFrozenGame) {
  start(3);
  timeUp();
  run(2.0, 0.1);
  EXPECT_EQ(seconds(), "4");
  run(2.8, 0.1);
  EXPECT_TRUE(shown("Canvas/addTime"));
  EXPECT_FALSE(shown("Canvas/fail"));
  run(0.4, 0.1);
  EXPECT_FALSE(shown("Canvas/addTime"));
  EXPECT_TRUE(shown("Canvas/fail"));
  EXPECT_EQ(seconds(), "0");
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  EXPECT_LE(control()->timer, 0.f);
}

TEST_F(TimeUpPanelTest, ACompletedRewardedVideoAddsTwoMinutesAndResumesPlay) {
  start(3);
  timeUp();
  const float left = control()->timer;
  panel()->AdsTime();
  run(1.0, 0.1);
  rewardCode("1");
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_FLOAT_EQ(control()->timer, 120.f + left);
  EXPECT_FALSE(shown("Canvas/addTime"));
  EXPECT_FALSE(shown("Canvas/fail"));
  run(1.0);
  EXPECT_NEAR(control()->timer, 119.f, 0.05f) << "the countdown runs on";
  EXPECT_EQ(eng::Prefs::getInt("AdsNum"), 1);
}

TEST_F(TimeUpPanelTest, AVideoThatIsNotCompletedGivesNothing) {
  start(3);
  timeUp();
  panel()->AdsTime();
  rewardCode("0");
  EXPECT_TRUE(shown("Canvas/addTime"));
  EXPECT_LE(control()->timer, 0.f);
  run(5.5, 0.1);
  EXPECT_TRUE(shown("Canvas/fail"));
}

TEST_F(TimeUpPanelTest, ARewardArrivingAfterTheOfferRanOutStillResumesPlay) {
  start(3);
  timeUp();
  panel()->AdsTime();
  run(5.5, 0.1);  // the video outlasts the offer
  ASSERT_TRUE(shown("Canvas/fail"));
  rewardCode("1");
  EXPECT_FALSE(shown("Canvas/fail"));
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_GT(control()->timer, 119.f);
}

TEST_F(TimeUpPanelTest, CloseFailsAtOnceWithTheGameRunning) {
  start(3);
  timeUp();
  panel()->close();
  EXPECT_TRUE(shown("Canvas/fail"));
  EXPECT_FALSE(shown("Canvas/addTime"));
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(TimeUpPanelTest, TheOfferStartsAgainAtEveryOpening) {
  start(3);
  timeUp();
  run(3.0, 0.1);
  panel()->AdsTime();
  rewardCode("1");
  // The extra time runs out too: a full offer again.
  control()->timer = 0.01f;
  frame();
  ASSERT_TRUE(shown("Canvas/addTime"));
  EXPECT_FLOAT_EQ(panel()->timer, 6.f - 0.02f);
  run(4.5, 0.1);
  EXPECT_TRUE(shown("Canvas/addTime"));
}

TEST_F(RouteSceneTest, HealthSliderFollowsTheRouteDamageCount) {
  struct Case {
    int count;
    float value;
    eng::Color colour;
  };
  const eng::Color sceneColour{0.2f, 0.4f, 1.f, 1.f};
  const Case cases[] = {
      {3, 3.f, {0, 1, 0, 1}}, {2, 2.f, {1, 0.9215686f, 0.01568628f, 1}},
      {1, 1.f, {1, 0, 0, 1}}, {4, 4.f, sceneColour},  // unhurt: as the scene set it
      {0, 4.f, sceneColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    world::trigger::count = c.count;  // the bus script is not in this scene: the count is set by hand
    start(2);
    EXPECT_FLOAT_EQ(obj("Canvas/health")->getComponent<eng::Slider>()->value, c.value);
    const eng::Color got = obj("Canvas/health/Fill")->getComponent<eng::Image>()->color;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.colour[k], 1e-6) << k;
  }
}

}  // namespace
}  // namespace routetest
