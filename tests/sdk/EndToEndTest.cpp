// The game and the simulated native SDK together in one runtime: start-up,
// login, a rewarded video played to its reward or closed early, an
// interstitial closed with "106", the cloud archive and the word check.
#include "SdkFixture.h"
#include "sdk/sim/SimHost.h"

using namespace sdktest;
using KesSDK::ChannelType;

namespace {

// Runs the SDK manager against the simulated native SDK, with requests going down as messages and
// answers coming back through callbacks as frames pass. Each test starts a simulated host on an
// emptied data directory, calls the manager, advances time with seconds() and then checks
// callbacks, the simulator's state and the time scale. A time scale of 0 means that the game is
// paused behind a video. Tests that need another set-up reconfigure the simulator or shut the host
// down and start it again.
class EndToEndTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    eng::Host::setActivity(nullptr);
    // The process id keeps test processes running side by side out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("bus-sdk-e2e-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    start();
    channel(ChannelType::Android);
  }
  void TearDown() override {
    SdkTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // Besides SetUp, the archive test calls this in mid-test. dir stays the same, so the new
  // simulator finds what the previous one stored.
  void start(eng::SimSettings s = {}) {
    eng::HostOptions o;
    o.mode = eng::HostMode::Sim;
    o.dataDir = dir;
    o.sim = s;
    eng::setupHost(o, rt.get());
  }
  // Time passes in whole frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest count,
  // so 0.2 s gives 12 frames even if the product falls slightly short of 12.
  void seconds(double s) {
    for (int n = 0; n < static_cast<int>(s * 60 + 0.5); ++n) rt->frame(1.0 / 60);
  }
  eng::SimHost& sim() { return *eng::SimHost::current(); }
  std::filesystem::path dir;
};

TEST_F(EndToEndTest, StartUpLogsInAndTheRewardedVideoPaysOnceAndTheGameResumes) {
  auto* go = eng::World::create("SDK");
  go->addComponent<KesSDK::FirstIn>();
  EXPECT_FALSE(manager().IsLogin);
  seconds(1.0);
  EXPECT_TRUE(manager().IsLogin);  // the simulated login answers after 0.5 s
  EXPECT_TRUE(eng::Log::contains("初始化成功，登录游戏"));
  bool roleSent = false;
  // Type 39 carries the role data, which is sent once the login has succeeded.
  for (auto& [t, m] : sentMessages()) roleSent |= t == 39;
  EXPECT_TRUE(roleSent);
  EXPECT_EQ(sim().state()["fullScreen"]["kind"], "splash");  // asked for while the login was pending
  seconds(1.5);                                              // the splash closes: a video can play

  int success = 0, fail = 0;
  std::vector<std::string> statuses;
  // Each callback made here holds its label by value and the list by reference, so it can still
  // run in later frames, as long as this test's list exists.
  auto st = [&](const char* n) { return [&statuses, n] { statuses.push_back(n); }; };
  manager().ShowReward([&] { ++success; }, [&] { ++fail; }, nullptr, nullptr, nullptr, st("onAdShow"),
                       st("onAdShowSuccess"), nullptr, nullptr, st("OnAdClosed"), st("OnAdReward"));
  // The pause is set inside ShowReward, before any frame runs. The video has to advance while the
  // time scale is 0, or it would never end and the game would stay paused.
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  seconds(1.0);
  EXPECT_EQ(eng::Time::timeScale(), 0.f);  // still playing
  EXPECT_EQ(sim().state()["fullScreen"]["kind"], "video");
  EXPECT_EQ(success, 0);
  seconds(2.5);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 0);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  // The reward comes before the close, although the close callback is passed first in the argument
  // list.
  EXPECT_EQ(statuses, (std::vector<std::string>{"onAdShow", "onAdShowSuccess", "OnAdReward", "OnAdClosed"}));
  EXPECT_TRUE(sim().state()["fullScreen"].is_null());
  // These further frames would expose a second payment arriving late.
  seconds(2.0);
  EXPECT_EQ(success, 1);  // paid once
}

TEST_F(EndToEndTest, ClosingTheVideoEarlyGivesNoRewardAndResumes) {
  manager();
  seconds(0.2);
  int success = 0, fail = 0;
  manager().ShowReward([&] { ++success; }, [&] { ++fail; });
  seconds(0.5);
  // The player presses the overlay's close button (top right).
  eng::Overlay::clear();
  rt->frame(1.0 / 60);
  bool closeDrawn = false;
  for (const auto& i : eng::Overlay::items()) closeDrawn |= i.kind == eng::OverlayItem::Text && i.text == "X";
  EXPECT_TRUE(closeDrawn);
  // The point lies 40 in from the right and top edges of a 1280 by 720 screen, at (1240, 680),
  // with y growing upwards. The returned true means that the overlay took the press.
  EXPECT_TRUE(eng::hostPointerDown(1280 - 40, 720 - 40));
  rt->frame(1.0 / 60);
  EXPECT_EQ(success, 0);
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  // host.video finishes a playing video with a reward at once.
  manager().ShowHidenVideo([&] { ++success; });
  seconds(0.2);
  EXPECT_TRUE(sim().finishVideo(true));
  rt->frame(1.0 / 60);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_FALSE(sim().finishVideo(true));  // nothing playing any more
}

// Repeated requests while the simulated SDK plays a video: the game stays
// paused until that video ends, which pays once; every later request was
// refused at once and never reached the SDK.
TEST_F(EndToEndTest, RequestsWhileAVideoPlaysKeepThePauseAndOneRewardPerVideo) {
  manager();
  seconds(0.2);
  for (bool hidden : {false, true})
    for (int taps : {2, 3, 5}) {
      const std::string what = std::string(hidden ? "hidden" : "rewarded") + " x" + std::to_string(taps);
      int success = 0, fail = 0;
      // Marks the journal for this round, so the messages of earlier rounds are not counted.
      const size_t since = journal();
      for (int t = 0; t < taps; ++t) {
        if (hidden) manager().ShowHidenVideo([&] { ++success; }, [&] { ++fail; });
        else manager().ShowReward([&] { ++success; }, [&] { ++fail; });
        // With five taps these waits add up to 1.5 s, and the first video must still be playing
        // after that.
        seconds(0.3);
      }
      int shows = 0;
      // The two kinds of video are requested with different message types: 32 for the hidden one
      // and 5 for the rewarded one.
      for (const auto& [type, m] : sentMessages(since)) shows += type == (hidden ? 32 : 5);
      EXPECT_EQ(shows, 1) << what;
      EXPECT_EQ(sim().state()["fullScreen"]["kind"], hidden ? "hiddenVideo" : "video") << what;
      EXPECT_EQ(eng::Time::timeScale(), 0.f) << what << ": the game waits for the video that plays";
      // The first request plays and the others fail at once, so five taps give four failures. The
      // same number is checked again after the video ends, since its end must not call a refused
      // request back.
      EXPECT_EQ(fail, taps - 1) << what;
      EXPECT_TRUE(sim().finishVideo(true)) << what;
      rt->frame(1.0 / 60);
      EXPECT_EQ(success, 1) << what;
      EXPECT_EQ(fail, taps - 1) << what;
      EXPECT_EQ(eng::Time::timeScale(), 1.f) << what;
    }
}

TEST_F(EndToEndTest, InterstitialsCloseWith106AndAreSpacedByTheInterval) {
  manager();
  seconds(0.2);
  int closed = 0;
  manager().ShowInters([&] { ++closed; });
  seconds(0.5);
  EXPECT_EQ(sim().state()["fullScreen"]["kind"], "inters");
  // Together with the 0.5 s above this makes 5.5 s, which is past the closing time.
  seconds(5.0);  // it closes itself after 5 s
  EXPECT_EQ(closed, 1);
  // Within the interval the next one is not ready and nothing is sent.
  const size_t since = journal();
  manager().ShowInters([&] { ++closed; });
  EXPECT_TRUE(sentMessages(since).empty());
  // An interval of 0 lifts the spacing, so the next request goes through without waiting.
  EXPECT_TRUE(sim().configure(Json{{"intersInterval", 0}}, nullptr));
  manager().ShowInters([&] { ++closed; });
  seconds(0.1);
  EXPECT_TRUE(sim().closeTop());
  rt->frame(1.0 / 60);
  // The first and third requests were closed. A count of 3 would mean that the refused second
  // request had also run its callback.
  EXPECT_EQ(closed, 2);
}

TEST_F(EndToEndTest, NoVideoConfiguredMeansTheNoAdPath) {
  EXPECT_TRUE(sim().configure(Json{{"video", false}}, nullptr));
  manager();
  bool fail = false;
  manager().ShowReward(nullptr, [&] { fail = true; });
  // No frame has run since the request, so the failure must come from inside ShowReward. The time
  // scale must be 1 as well, because no video will end later to lift a pause.
  EXPECT_TRUE(fail);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(EndToEndTest, LoginFailureIsReported) {
  // The delay of 0.1 s puts the refusal well within the 0.5 s that the test waits.
  EXPECT_TRUE(sim().configure(Json{{"login", false}, {"loginDelay", 0.1}}, nullptr));
  auto* go = eng::World::create("SDK");
  go->addComponent<KesSDK::FirstIn>();
  seconds(0.5);
  EXPECT_FALSE(manager().IsLogin);
  EXPECT_TRUE(eng::Log::contains("登录失败！"));
}

TEST_F(EndToEndTest, CloudArchiveSurvivesARestartOfTheSimulatedSdk) {
  manager();
  std::vector<std::string> got;
  // The callback receives the archive text back, which makes the first of the two equal entries in
  // got. The second comes from the read after the restart.
  manager().SetGameArchive("ver1", "level=12_coins=300", [&](const std::string& a) { got.push_back(a); });
  seconds(0.3);
  eng::shutdownHost();
  start();
  // The host must be running again before this reset, so that the interface made on the next call
  // picks up the new activity and not the one that was shut down.
  KesSDK::KesSDKManager::_interface.reset();  // the next interface takes the new activity
  manager().GetGameArchive("ver1", [&](const std::string& a) { got.push_back(a); });
  seconds(0.3);
  // The prefixes tell the callbacks apart in the shared list. A version that was never saved still
  // gets an answer, with nothing after its prefix, and so does a version that has been cleared.
  manager().GetGameArchive("ver2", [&](const std::string& a) { got.push_back("v2:" + a); });
  seconds(0.3);
  manager().ClearGameArchive("ver1", [&](const std::string& a) { got.push_back("cleared:" + a); });
  seconds(0.3);
  manager().GetGameArchive("ver1", [&](const std::string& a) { got.push_back("after:" + a); });
  seconds(0.3);
  EXPECT_EQ(got, (std::vector<std::string>{"level=12_coins=300", "level=12_coins=300", "v2:", "cleared:", "after:"}));
}

TEST_F(EndToEndTest, BlockedWordsAndResources) {
  manager();
  std::vector<std::pair<bool, bool>> words;
  std::string res;
  manager().GetBlockedWords("a friendly driver", [&](bool a, bool b) { words.emplace_back(a, b); });
  seconds(0.2);
  manager().GetBlockedWords("SHIT happens", [&](bool a, bool b) { words.emplace_back(a, b); });
  seconds(0.2);
  manager().GetBlockedWords(std::nullopt, [&](bool a, bool b) { words.emplace_back(a, b); });
  seconds(0.2);
  manager().getGameObbRes("1.0", [&](const std::string& r) { res = r; });
  seconds(0.2);
  // The first flag is true for all three requests. The second marks a hit: the match ignores case,
  // and a request without text counts as no hit.
  EXPECT_EQ(words, (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}, {true, false}}));
  EXPECT_EQ(Json::parse(res)["version"], "1.0");
}

TEST_F(EndToEndTest, ExitOnAndroidAsksForConfirmation) {
  manager();
  rt->frame(1.0 / 60);
  // The platform is switched before the key is pressed, so that the press is handled the Android
  // way.
  eng::Application::setPlatform(eng::Platform::Android);
  eng::Input::tapKey("Escape");
  rt->frame(1.0 / 60);
  EXPECT_TRUE(sim().state()["exitDialog"]);
  EXPECT_FALSE(eng::Application::quitRequested());
  EXPECT_TRUE(sim().answerExit(false));
  rt->frame(1.0 / 60);
  EXPECT_FALSE(eng::Application::quitRequested());
  // The first dialog was answered with no, so a new one is needed. The Home key opens it too, and
  // the yes must take effect by the following frame.
  eng::Input::tapKey("Home");
  rt->frame(1.0 / 60);
  EXPECT_TRUE(sim().answerExit(true));
  rt->frame(1.0 / 60);
  EXPECT_TRUE(eng::Application::quitRequested());
}

TEST_F(EndToEndTest, WithoutANativeSideEveryAdIsUnavailable) {
  // SetUp has already started the simulator, so it is shut down before a host without a native
  // side takes its place.
  eng::shutdownHost();
  eng::HostOptions none;
  none.mode = eng::HostMode::None;
  eng::setupHost(none, rt.get());
  auto* go = eng::World::create("SDK");
  go->addComponent<KesSDK::FirstIn>();  // login and splash are sent into the void, logged
  bool fail = false;
  manager().ShowReward(nullptr, [&] { fail = true; });
  EXPECT_TRUE(fail);
  EXPECT_FALSE(manager().IsVideoFlag());
  EXPECT_FALSE(manager().IsInterFlag());
  EXPECT_EQ(manager().RequestChannelValue(), 0);
  // The simulated login answers after 0.5 s, so a whole second is enough to show that no answer
  // arrives here.
  seconds(1.0);
  EXPECT_FALSE(manager().IsLogin);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

}  // namespace

#include "sdk/sim/SdkSetup.h"

namespace {

// The options object is reused and changed between calls, so each call starts from what the
// previous one left in GameSetting and the host.
TEST_F(SdkTest, SetupSdkTakesTheCommandLinesChannelAndHost) {
  SdkOptions o;
  o.channel = "NoAd";
  o.host.mode = eng::HostMode::None;
  EXPECT_TRUE(setupSdk(o));
  EXPECT_EQ(KesSDK::GameSetting::runChannel, KesSDK::ChannelType::NoAd);
  EXPECT_EQ(eng::Host::currentActivity(), nullptr);
  EXPECT_EQ(iface().toString(), "KesSDK.KesSDKInterfaceNoAd");

  const size_t at = eng::Log::size();
  o.channel = "playstore";
  o.host.mode = eng::HostMode::Sim;
  // An unknown channel name makes the call return false, but the rest is still applied: the
  // channel forced by the first call is cleared and the simulator is started.
  EXPECT_FALSE(setupSdk(o));
  EXPECT_TRUE(hasError(at));
  EXPECT_FALSE(KesSDK::GameSetting::runChannel.has_value());  // the scene's channel
  EXPECT_NE(eng::SimHost::current(), nullptr);
  o.channel = "";
  EXPECT_TRUE(setupSdk(o));
  EXPECT_FALSE(KesSDK::GameSetting::runChannel.has_value());
}

}  // namespace
