// The ad facade and the ad placements on panels.
#include "ads/HidePanel.h"
#include "ads/MineSDKManager.h"
#include "ads/ShowAds.h"
#include "missions/GameControl.h"
#include "missions/uiButtons.h"
#include "sdk/SdkFixture.h"

using namespace sdktest;

namespace {

// Sets both countdown flags before each test and again after it; they are static, so a test that
// ends with one stopped would otherwise pass that state on to the next.
class AdsTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    channel(KesSDK::ChannelType::Android);
    mission::GameControl::isTimer = true;
    mission::uiButtons::isTimer = true;
    ads = ads::MineSDKManager::Instance();
  }
  void TearDown() override {
    mission::GameControl::isTimer = true;
    mission::uiButtons::isTimer = true;
    SdkTest::TearDown();
  }
  ads::MineSDKManager* ads = nullptr;
};

// Message 7 with "1" reports a finished video. The first action reads the counter as its -1
// default, which proves that it runs before the count is stored; the second video has no action
// and still brings the count to 2.
TEST_F(AdsTest, CompletedRewardedVideosAreCountedAfterTheCallersReward) {
  std::vector<int> seenCount;
  ads->ShowReward([&] { seenCount.push_back(eng::Prefs::getInt("AdsNum", -1)); });
  native(msg(7, "1"));
  ads->ShowReward(nullptr);  // no action: still counted
  native(msg(7, "1"));
  EXPECT_EQ(seenCount, std::vector<int>{-1});  // the reward ran before the counter existed
  EXPECT_EQ(eng::Prefs::getInt("AdsNum"), 2);
}

// None of the three ways may create the counter, so the last check still reads the -1 default.
TEST_F(AdsTest, FailedUnavailableAndHiddenVideosAreNotCounted) {
  ads->ShowReward([] {});
  native(msg(7, "0"));
  activity->answers["getVideoFlag"] = false;
  // This action must also stay unused when the "1" for the hidden video arrives below; had it been
  // kept pending, that message could run it and fail the test.
  ads->ShowReward([] { FAIL() << "no video, no reward"; });
  bool hidden = false;
  // Marks the end of the log so that the search below sees only what ShowHiddenVideo() writes.
  const size_t at = eng::Log::size();
  ads->ShowHiddenVideo([&] { hidden = true; });
  EXPECT_TRUE(eng::Log::contains("特殊激励视频播放", at));
  native(msg(7, "1"));
  EXPECT_TRUE(hidden);
  EXPECT_EQ(eng::Prefs::getInt("AdsNum", -1), -1);
}

// Each case pairs one facade call with the exact messages it must send, number and text; an empty
// list means that the call must send nothing. The long decimals are the float arguments 0.6f and
// 0.4f widened to double.
TEST_F(AdsTest, FacadeForwardsWithFixedArguments) {
  struct Case {
    const char* name;
    std::function<void()> op;
    std::vector<std::pair<int, std::string>> sent;
  };
  const std::vector<Case> cases = {
      {"ShowBanner", [&] { ads->ShowBanner("0"); }, {{4, "0"}}},
      {"HidenBanner", [&] { ads->HidenBanner(); }, {{14, ""}}},
      {"ShowInters", [&] { ads->ShowInters(); }, {{3, ""}}},
      {"ShowNativeLucency",
       [&] { ads->ShowNativeLucency(0.6f, 0.4f); },
       {{42, R"({"PosX":0.6000000238418579,"PosY":0.4000000059604645})"}}},
      {"HidenNativeLucency", [&] { ads->HidenNativeLucency(); }, {{43, ""}}},
      {"ShowBigNative", [&] { ads->ShowBigNative(); }, {{19, ""}}},
      {"ShowSplash", [&] { ads->ShowSplash(); }, {{11, ""}}},
      {"ShowFloatIcon sends nothing", [&] { ads->ShowFloatIcon(0.5f, 0.5f); }, {}},
      {"HidenFloatIcon sends nothing", [&] { ads->HidenFloatIcon(); }, {}},
  };
  for (const auto& c : cases) {
    // Taken anew for each case, so messages of earlier cases are not compared again.
    const size_t since = journal();
    c.op();
    EXPECT_EQ(sentMessages(since), c.sent) << c.name;
  }
}

TEST_F(AdsTest, FacadeIsMadeOnceAndSurvivesSceneLoads) {
  EXPECT_EQ(ads::MineSDKManager::Instance(), ads);
  EXPECT_TRUE(eng::World::isPersistent(eng::World::find("MineSDKManager")));
  eng::Component* c = eng::World::find("MineSDKManager")->getComponent("MineSDKManager");
  const size_t since = journal();
  // Calls by name with a loose argument, the way a scene's button would reach the component; a
  // null action must still send the request and be counted when the video finishes.
  eng::callMethod(*c, "ShowBanner", "0");
  eng::callMethod(*c, "ShowReward", nullptr);
  EXPECT_EQ(sentMessages(since), (std::vector<std::pair<int, std::string>>{{4, "0"}, {5, ""}}));
  native(msg(7, "1"));
  EXPECT_EQ(eng::Prefs::getInt("AdsNum"), 1);
}

TEST_F(AdsTest, OpeningAShowAdsPanelStopsBothCountdownsThenAsksForAds) {
  auto* panel = eng::World::create("pauseDia");
  // The panel is switched off before the component is added, so that the setActive(true) below is
  // what triggers the requests.
  panel->setActive(false);
  panel->addComponent<ads::ShowAds>();
  std::vector<std::string> calls;
  // Records the flags at the moment of each host call; a single flag still true gives ":running",
  // so ":stopped" proves that both were cleared before the first request.
  activity->onCall = [&](const std::string& m) {
    calls.push_back(m + (mission::GameControl::isTimer || mission::uiButtons::isTimer ? ":running" : ":stopped"));
  };
  activity->answers["getIntersFlag"] = false;
  const size_t since = journal();
  panel->setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"getIntersFlag:stopped", "ReciveMessageFromHost:stopped"}));
  EXPECT_EQ(sentMessages(since), (std::vector<std::pair<int, std::string>>{{4, "0"}}));  // no interstitial ready
  // The callback refers to the local list of calls, so it is removed before the list goes out of
  // scope.
  activity->onCall = nullptr;
  activity->answers["getIntersFlag"] = true;
  panel->setActive(false);
  EXPECT_TRUE(mission::GameControl::isTimer);
  EXPECT_TRUE(mission::uiButtons::isTimer);
  const size_t again = journal();
  panel->setActive(true);
  EXPECT_EQ(sentMessages(again), (std::vector<std::pair<int, std::string>>{{3, ""}, {4, "0"}}));
}

// The flags are plain switches, not a count of open panels: closing a sets both to true although b
// is still open.
TEST_F(AdsTest, ClosingOneOfTwoPanelsAlreadyResumesAndUnloadingResumesToo) {
  auto* a = eng::World::create("a");
  a->addComponent<ads::ShowAds>();
  auto* b = eng::World::create("b");
  b->addComponent<ads::ShowAds>();
  EXPECT_FALSE(mission::GameControl::isTimer);
  a->setActive(false);
  EXPECT_TRUE(mission::GameControl::isTimer);
  EXPECT_TRUE(mission::uiButtons::isTimer);
  b->setActive(true);
  // Cleared by hand so that the true values checked below can come only from the scene ending with
  // b open.
  mission::GameControl::isTimer = false;
  mission::uiButtons::isTimer = false;
  rt->newEmptyScene("Next");  // b is still open when its scene ends
  EXPECT_TRUE(mission::GameControl::isTimer);
  EXPECT_TRUE(mission::uiButtons::isTimer);
}

// The component is created on an already active object, so the requests must come from the spawn
// itself, the interstitial before the banner.
TEST_F(AdsTest, APanelOpenAtSceneLoadAsksForAdsAtOnce) {
  const size_t since = journal();
  ASSERT_NE(eng::World::spawn(Json{{"name", "complete"}, {"components", {{{"type", "ShowAds"}}}}}), nullptr);
  EXPECT_EQ(sentMessages(since), (std::vector<std::pair<int, std::string>>{{3, ""}, {4, "0"}}));
  EXPECT_FALSE(mission::GameControl::isTimer);
}

TEST_F(AdsTest, HidePanelHidesItsOwnObject) {
  auto* panel = eng::World::create("panel");
  auto* child = eng::World::create("closeBtn", panel);
  auto* h = panel->addComponent<ads::HidePanel>();
  h->DeActive();
  EXPECT_FALSE(panel->activeSelf());
  // Only the panel's own flag changes; the child is hidden through its parent and keeps its own
  // flag set.
  EXPECT_TRUE(child->activeSelf());
  ASSERT_NE(
      eng::World::spawn(Json{{"name", "p2"},
                             {"components",
                              {{{"type", "HidePanel"}},
                               {{"type", "BannerAds"}},
                               {{"type", "LevelCompleteAds"}},
                               {{"type", "LevelFailADs"}},
                               {{"type", "InitializeAdsManager"}, {"AppID", "app"}, {"TopBannerLeftID", "tl"}}}}}),
      nullptr);
  const size_t since = journal();
  eng::callMethod(*eng::World::find("p2")->getComponent("HidePanel"), "DeActive", nullptr);
  EXPECT_FALSE(eng::World::find("p2")->activeSelf());
  EXPECT_TRUE(sentMessages(since).empty());  // the marker components and the old ad ids do nothing
}

}  // namespace
