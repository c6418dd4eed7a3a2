// KesSDKManager: the interface chosen by channel, callbacks installed per
// request, status reports turned into callbacks and log lines, the no-ad path,
// the pause around videos, login state and the exit keys.
//
// Sections (the tests in the order they stand):
//   fixtures and helpers: ManagerTest, MiniInterface
//   ChannelRule: InterfaceIsChosenOnceByChannel
//   SdkTest: RunChannelOverridesTheScenesValueAndAMissingSettingIsMade,
//     WithoutAGameSettingOneIsMadeWithTheDefaultChannel
//   ManagerTest: StatusReportsRunTheMatchingCallbackAndLogIt, EachKindHandlesItsOwnStatuses,
//     NullCallbacksAreSkippedButTheStatusIsStillLogged,
//     FloatIconAndLucencyCallbacksAreInstalledButAndroidNeverFeedsThem, TheLatestRequestOfAKindWins,
//     HiddenVideoTakesTheRewardCodesButNotTheStatuses, VideoPausesTheGameUntilAnyRewardCode,
//     SuccessRunsWhileStillPausedThenTheGameResumes, ACallbackThatFailsStillLetsTheGameRun,
//     TapsWhileAVideoPlaysAreRefusedAndTheVideoPaysOnce, RewardedAndHiddenVideosRefuseEachOtherWhilePlaying,
//     OtherCodesReleaseThePauseAndOnlyTheInterstitialCloseKeepsTheVideo,
//     InterstitialCloseWhileAVideoWaitsReleasesThePauseWithoutReward,
//     InterstitialRequestChecksAvailabilityAndOnlyCloseCodeRunsCloseSuccess,
//     NoVideoMeansToastAndFailBeforeReturnAndNoPause, NotReadyNativeAdsSendNothing,
//     LoginLogoutAndSwitchDependOnTheLoginState, ArchiveResourceAndWordAnswersReachTheLatestCallback,
//     ExitKeysOnAndroidOnly, DestroyingTheManagerQuitsTheApplication, ChannelQueriesAndScreenSize,
//     OperationsAreReachableByName
#include "SdkFixture.h"
#include "sdk/KesSDKInterfaceAndroid.h"
#include "sdk/KesSDKInterfaceNoAd.h"
#include "sdk/ToastMgr.h"

using namespace sdktest;
using KesSDK::ChannelType;
using KesSDK::KesSDKManager;

namespace {

// Fixes the Android channel and forces the interface choice during SetUp. Log marks taken inside
// the tests therefore start after the set-up lines, and hasError reports only what the test itself
// caused.
class ManagerTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    channel(ChannelType::Android);
    manager();
    iface();  // chosen now (the made GameSetting logs its error line here)
  }
  // Delivers one ad status as the native side would, in message type 14. The tests tell the kinds
  // apart by adType: 1 splash, 2 banner, 3 interstitial, 4 rewarded video, 5 big native, with 6
  // and 7 for the float icon and lucency.
  void status(int adType, int adStatus) { native(msg(14, report("c", 1, adType, adStatus))); }
};

// A test interface registered by name for the TiKTok channel.
class MiniInterface : public KesSDK::KesSDKInterfaceNoAd {
 public:
  // The reported name carries the "KesSDK." prefix, while the registry key used below is the bare
  // "TiTokInterfaceMini".
  std::string toString() const override { return "KesSDK.TiTokInterfaceMini"; }
};

// A plain TEST, not one on the fixture, because each case needs its own runtime and scene. It
// therefore has to register the types and clear the static state itself.
TEST(ChannelRule, InterfaceIsChosenOnceByChannel) {
  struct Case {
    ChannelType channel;
    std::string name;
    bool registerMini;
  };
  // Only NoAd and a registered TiKTok get an interface of their own; the Ios channel also ends on
  // the Android one. TiKTok stands twice, with and without a registration, to show both the lookup
  // and the fallback.
  const std::vector<Case> cases = {
      {ChannelType::Android, "KesSDK.KesSDKInterfaceAndroid", false},
      {ChannelType::Ios, "KesSDK.KesSDKInterfaceAndroid", false},
      {ChannelType::WeiXin, "KesSDK.KesSDKInterfaceAndroid", false},
      {ChannelType::NoAd, "KesSDK.KesSDKInterfaceNoAd", false},
      {ChannelType::TiKTok, "KesSDK.TiTokInterfaceMini", true},
      {ChannelType::TiKTok, "KesSDK.KesSDKInterfaceAndroid", false},  // nothing registered: fallback
  };
  // Being static, the flag survives a repeated run of this test in one process, so the types are
  // registered here only once.
  static bool registered = false;
  if (!registered) {
    registerSdkTypes(eng::Registry::get());
    registerAdsTypes(eng::Registry::get());
    registered = true;
  }
  eng::Log::setEcho(false);
  for (const auto& c : cases) {
    eng::Log::clear();
    // Both values are static and outlive a case. A kept interface would answer for every later
    // channel, and a leftover runChannel would replace the scene's value when the component is
    // created.
    KesSDKManager::_interface.reset();
    KesSDK::GameSetting::runChannel.reset();
    if (c.registerMini)
      KesSDK::KesSDKInterfaceRegistry::add("TiTokInterfaceMini", [] { return std::make_shared<MiniInterface>(); });
    else KesSDK::KesSDKInterfaceRegistry::remove("TiTokInterfaceMini");
    eng::Runtime rt;
    rt.newEmptyScene("Boot");
    auto* go = eng::World::create("Settings");
    go->addComponent<KesSDK::GameSetting>()->appChannelType = c.channel;  // the scene's value
    // The first call makes the choice, so the setting must already hold the case's channel at this
    // point.
    KesSDK::KesSDKInterface* first = KesSDKManager::_kesSDKInterface();
    EXPECT_EQ(first->toString(), c.name);
    EXPECT_TRUE(eng::Log::contains("KesSDKInterface:" + c.name));
    // Changing the scene's channel later changes nothing.
    go->getComponent<KesSDK::GameSetting>()->appChannelType = ChannelType::NoAd;
    // Compares pointers, not names, so an equal interface built anew would fail here too.
    EXPECT_EQ(KesSDKManager::_kesSDKInterface(), first);
    bool fellBack = false;
    // Only error lines count. The message is expected exactly when TiKTok is asked for with
    // nothing registered, and its presence in any other case fails the test as well.
    for (const auto& l : eng::Log::lines(0))
      if (l.error && l.text.find("no SDK interface is registered as TiTokInterfaceMini") != std::string::npos)
        fellBack = true;
    EXPECT_EQ(fellBack, c.channel == ChannelType::TiKTok && !c.registerMini);
    // Dropped at the end of the body, which comes before rt is destroyed, so the interface does
    // not outlive the runtime it was made under.
    KesSDKManager::_interface.reset();
  }
  KesSDK::KesSDKInterfaceRegistry::remove("TiTokInterfaceMini");
}

TEST_F(SdkTest, RunChannelOverridesTheScenesValueAndAMissingSettingIsMade) {
  // Has to come before the spawn, because the replacement happens while the component is being
  // created.
  channel(ChannelType::NoAd);
  // The scene says Android; the run's channel replaces it when the component is created.
  ASSERT_NE(
      eng::World::spawn(Json{{"name", "Settings"}, {"components", {{{"type", "GameSetting"}, {"appChannelType", 0}}}}}),
      nullptr);
  EXPECT_EQ(KesSDK::GameSetting::Instance()->appChannelType, ChannelType::NoAd);
  EXPECT_EQ(iface().toString(), "KesSDK.KesSDKInterfaceNoAd");
}

TEST_F(SdkTest, WithoutAGameSettingOneIsMadeWithTheDefaultChannel) {
  const size_t at = eng::Log::size();
  // Asking for the interface is what creates the missing setting. The mark is taken first because
  // the error line is written during this very call.
  EXPECT_EQ(iface().toString(), "KesSDK.KesSDKInterfaceAndroid");
  EXPECT_TRUE(eng::Log::contains("KesSDK.GameSettingis nothing", at));
  EXPECT_NE(eng::World::find("KesSDK.GameSetting"), nullptr);
}

TEST_F(ManagerTest, StatusReportsRunTheMatchingCallbackAndLogIt) {
  std::vector<std::string> ran;
  // Builds a callback that records its own name. The pointer is copied into the lambda, which is
  // fine because the names are string literals and live as long as the program.
  auto cb = [&](const char* n) { return [&ran, n] { ran.push_back(n); }; };
  manager().ShowReward(cb("success"), cb("fail"), cb("onLoad"), cb("onLoadSucess"), cb("onLoadFailed"), cb("onAdShow"),
                       cb("onAdShowSuccess"), cb("onAdShowFailed"), cb("onAdClicked"), cb("OnAdClosed"),
                       cb("OnAdReward"));
  const size_t at = eng::Log::size();
  // Eleven statuses lead to nine runs, in the order of the status numbers. "success" and "fail"
  // are missing from the result because statuses do not run them; they wait for a reward code in
  // message type 7.
  for (int s = 500; s <= 510; ++s) status(4, s);
  EXPECT_EQ(ran, (std::vector<std::string>{"onLoad", "onLoadSucess", "onLoadFailed", "onAdShow", "onAdShowSuccess",
                                           "onAdShowFailed", "onAdClicked", "OnAdClosed", "OnAdReward"}));
  EXPECT_TRUE(eng::Log::contains("======ShowReward==========onLoadSucess=======", at));
  EXPECT_TRUE(eng::Log::contains("======ShowReward==========OnAdReward=======", at));
  // Other ad types do not reach this set.
  ran.clear();
  // Banner and interstitial handle 506 and 507 themselves, so these are real statuses for their
  // own kinds and still must not touch the rewarded set.
  status(2, 506);
  status(3, 507);
  EXPECT_TRUE(ran.empty());
}

TEST_F(ManagerTest, EachKindHandlesItsOwnStatuses) {
  struct Case {
    const char* op;
    int adType;
    std::function<void(KesSDKManager&, KesSDK::Action)> request;  // the action goes into every callback
    std::vector<int> handled;
  };
  // The handled lists differ by kind: banner takes only 506 and 507, splash stops at 507, and
  // interstitial and big native add 509 but skip 508. The interstitial's first callback stays null
  // because the close code runs it, not a status.
  const std::vector<Case> cases = {
      {"ShowSplash",
       1,
       [](KesSDKManager& m, KesSDK::Action a) { m.ShowSplash(a, a, a, a, a, a, a, a); },
       {500, 501, 502, 503, 504, 505, 506, 507}},
      {"ShowBanner", 2, [](KesSDKManager& m, KesSDK::Action a) { m.ShowBanner("0", a, a); }, {506, 507}},
      {"ShowInters",
       3,
       [](KesSDKManager& m, KesSDK::Action a) { m.ShowInters(nullptr, a, a, a, a, a, a, a, a, a); },
       {500, 501, 502, 503, 504, 505, 506, 507, 509}},
      {"ShowBigNative",
       5,
       [](KesSDKManager& m, KesSDK::Action a) { m.ShowBigNative(a, a, a, a, a, a, a, a, a); },
       {500, 501, 502, 503, 504, 505, 506, 507, 509}},
  };
  for (const auto& c : cases) {
    int runs = 0;
    c.request(manager(), [&runs] { ++runs; });
    std::vector<int> got;
    // Starts and ends one step outside 500 to 510, so a range check that is off by one shows up in
    // got.
    for (int s = 499; s <= 511; ++s) {
      // The run count and the log mark are taken anew for each status, which ties the log line to
      // the callback: a status must cause both or neither.
      const int before = runs;
      const size_t at = eng::Log::size();
      status(c.adType, s);
      if (runs != before) got.push_back(s);
      bool logged = false;
      // rfind with position 0 can match only at the start of the text, so this is a "starts with"
      // test and ignores lines that merely mention the operation further in.
      for (const auto& l : eng::Log::lines(at))
        if (l.text.rfind(std::string("======") + c.op + "==========", 0) == 0) logged = true;
      EXPECT_EQ(logged, runs != before) << c.op << " " << s;
    }
    EXPECT_EQ(got, c.handled) << c.op;
  }
}

TEST_F(ManagerTest, NullCallbacksAreSkippedButTheStatusIsStillLogged) {
  // The request passes no callbacks at all, so the handler for 507 has to write its line and then
  // cope with having nothing to run.
  manager().ShowBanner("0");
  size_t at = eng::Log::size();
  status(2, 507);
  EXPECT_TRUE(eng::Log::contains("======ShowBanner==========OnAdClosed=======", at));
  at = eng::Log::size();
  status(2, 500);  // not a banner status: nothing, not even the line
  for (const auto& l : eng::Log::lines(at)) EXPECT_EQ(l.text.find("======ShowBanner"), std::string::npos);
}

TEST_F(ManagerTest, FloatIconAndLucencyCallbacksAreInstalledButAndroidNeverFeedsThem) {
  int runs = 0;
  auto a = [&] { ++runs; };
  manager().ShowFloatIcon(0.5f, 0.5f, a, a, a, a, a, a, a, a, a);
  manager().ShowNativeLucency(0.6f, 0.4f, a, a, a, a, a, a, a, a, a);
  // Each status goes out for both kinds, so the shared counter staying at 0 covers twenty reports.
  for (int s = 500; s <= 509; ++s) {
    status(6, s);
    status(7, s);
  }
  EXPECT_EQ(runs, 0);
  // The installed sets work when fed directly.
  KesSDK::AdParams p;
  p.adType = 6;
  p.adStatus = 503;
  // Skips message type 14 and calls the installed handler itself. One run here shows that the zero
  // above comes from the routing and not from callbacks that were never installed.
  iface().OnFloatIconResult(p);
  EXPECT_EQ(runs, 1);
}

TEST_F(ManagerTest, TheLatestRequestOfAKindWins) {
  std::vector<std::string> ran;
  manager().ShowReward([&] { ran.push_back("first.success"); }, [&] { ran.push_back("first.fail"); },
                       [&] { ran.push_back("first.onLoad"); });
  // The first video has to end before the next request; while it plays, the second ShowReward
  // would be refused instead of replacing the callbacks.
  native(msg(7, "0"));  // the first video ends
  manager().ShowReward([&] { ran.push_back("second.success"); }, [&] { ran.push_back("second.fail"); },
                       [&] { ran.push_back("second.onLoad"); });
  status(4, 500);
  native(msg(7, "1"));
  // Code "0" gives first.fail, status 500 gives second.onLoad, and code "1" gives second.success.
  // first.onLoad is absent although it was installed, because the second request replaced the
  // whole set.
  EXPECT_EQ(ran, (std::vector<std::string>{"first.fail", "second.onLoad", "second.success"}));
}

TEST_F(ManagerTest, HiddenVideoTakesTheRewardCodesButNotTheStatuses) {
  std::vector<std::string> ran;
  manager().ShowReward([&] { ran.push_back("reward.success"); }, nullptr, nullptr, nullptr, nullptr,
                       [&] { ran.push_back("reward.onAdShow"); });
  native(msg(7, "1"));
  manager().ShowHidenVideo([&] { ran.push_back("hidden.success"); }, [&] { ran.push_back("hidden.fail"); });
  // The hidden request takes over success and fail only. The 503 report therefore still reaches
  // the onAdShow left by the finished rewarded request, while the "0" after it goes to
  // hidden.fail.
  status(4, 503);
  native(msg(7, "0"));
  EXPECT_EQ(ran, (std::vector<std::string>{"reward.success", "reward.onAdShow", "hidden.fail"}));
}

TEST_F(ManagerTest, VideoPausesTheGameUntilAnyRewardCode) {
  struct Case {
    std::string code;
    bool success, fail;
  };
  // Codes "2" and "106" run neither callback and must release the pause all the same, so the
  // release cannot hang on success or fail.
  const std::vector<Case> cases = {{"1", true, false}, {"0", false, true}, {"2", false, false}, {"106", false, false}};
  for (bool hidden : {false, true})
    for (const auto& c : cases) {
      bool success = false, fail = false;
      // Puts the game at normal speed first, so the 0 checked after the request can only come from
      // that request.
      eng::Time::setTimeScale(1.f);
      if (hidden) manager().ShowHidenVideo([&] { success = true; }, [&] { fail = true; });
      else manager().ShowReward([&] { success = true; }, [&] { fail = true; });
      EXPECT_EQ(eng::Time::timeScale(), 0.f) << c.code;
      status(4, 503);
      EXPECT_EQ(eng::Time::timeScale(), 0.f) << c.code;  // statuses do not release it
      native(msg(7, c.code));
      EXPECT_EQ(eng::Time::timeScale(), 1.f) << c.code;
      EXPECT_EQ(success, c.success) << c.code;
      EXPECT_EQ(fail, c.fail) << c.code;
      native(msg(7, "2"));  // "106" left the video playing: it ends here
    }
}

TEST_F(ManagerTest, SuccessRunsWhileStillPausedThenTheGameResumes) {
  // The -1 is a value the time scale does not take here, so reading 0 afterwards also proves the
  // callback ran. The order matters: the reward is paid first and the game resumes after it.
  float scaleInside = -1;
  manager().ShowReward([&] { scaleInside = eng::Time::timeScale(); });
  native(msg(7, "1"));
  EXPECT_EQ(scaleInside, 0.f);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(ManagerTest, ACallbackThatFailsStillLetsTheGameRun) {
  // The exception leaves the callback before it returns normally, so the time scale has to be
  // restored on that path as well; otherwise the game would stay at 0 after a failing reward.
  manager().ShowReward([] { throw std::runtime_error("reward failed"); });
  native(msg(7, "1"));  // the delivery logs the failure
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

// Taps on a video button while its video plays: each later tap is refused
// for itself (the no-ad toast and its own fail, nothing asked of the native
// side), and the playing video pays its own reward, once.
TEST_F(ManagerTest, TapsWhileAVideoPlaysAreRefusedAndTheVideoPaysOnce) {
  struct Case {
    bool hidden;  // the taps ask for hidden videos
    int taps;
    std::string end;  // the playing video's final code
  };
  // Two kinds, three tap counts and two final codes make twelve cases.
  std::vector<Case> cases;
  for (bool hidden : {false, true})
    for (int taps : {2, 3, 5})
      for (const char* end : {"1", "0"}) cases.push_back({hidden, taps, end});
  for (const Case& c : cases) {
    const std::string what =
        std::string(c.hidden ? "hidden" : "rewarded") + " x" + std::to_string(c.taps) + " ends " + c.end;
    // One counter per tap shows which request was answered, not just how many were. Both vectors
    // get their full size up front, and the lambdas below copy t, since the loop variable has
    // moved on by the time the final code arrives.
    std::vector<int> success(c.taps), fail(c.taps);
    const size_t since = journal();
    const size_t logAt = eng::Log::size();
    for (int t = 0; t < c.taps; ++t) {
      auto ok = [&success, t] { ++success[t]; };
      auto no = [&fail, t] { ++fail[t]; };
      if (c.hidden) manager().ShowHidenVideo(ok, no);
      else manager().ShowReward(ok, no);
      // Checked after each tap, not only the first: refusing a tap must not let the game run while
      // the video is still playing.
      EXPECT_EQ(eng::Time::timeScale(), 0.f) << what;
    }
    // One video asked for: one availability query, one show message.
    EXPECT_EQ(sentQueries(since).size(), 1u) << what;
    EXPECT_EQ(sentMessages(since).size(), 1u) << what;
    int toasts = 0;
    // The comparison adds 1 for a line with the toast text and 0 otherwise. The first tap is
    // accepted, so five taps must give four toasts.
    for (const auto& l : logSince(logAt)) toasts += l.find("暂时没有广告！") != std::string::npos;
    EXPECT_EQ(toasts, c.taps - 1) << what;
    native(msg(7, c.end));
    native(msg(7, c.end));  // a repeated code answers nothing more
    EXPECT_EQ(eng::Time::timeScale(), 1.f) << what;
    for (int t = 0; t < c.taps; ++t) {
      // With three taps and a final "1", success is {1, 0, 0} and fail is {0, 1, 1}. With a final
      // "0", success is all zero and fail is {1, 1, 1}: the first from the code, the others from
      // their refusals.
      EXPECT_EQ(success[t], t == 0 && c.end == "1" ? 1 : 0) << what << " tap " << t;
      EXPECT_EQ(fail[t], t == 0 ? (c.end == "0" ? 1 : 0) : 1) << what << " tap " << t;
    }
    // The video is over: the next tap shows one again.
    const size_t next = journal();
    // Runs after the counters were checked, and its video is ended with "0" at once; left playing,
    // it would cause the first tap of the next case to be refused.
    manager().ShowReward();
    EXPECT_EQ(sentMessages(next).size(), 1u) << what;
    native(msg(7, "0"));
  }
}

// A rewarded video request while a hidden one plays, and the other way round,
// is refused the same way; the playing set keeps the codes.
TEST_F(ManagerTest, RewardedAndHiddenVideosRefuseEachOtherWhilePlaying) {
  for (bool hiddenFirst : {false, true}) {
    std::vector<std::string> ran;
    auto push = [&ran](const char* s) { return [&ran, s] { ran.push_back(s); }; };
    if (hiddenFirst) manager().ShowHidenVideo(push("first.success"), push("first.fail"));
    else manager().ShowReward(push("first.success"), push("first.fail"));
    if (hiddenFirst) manager().ShowReward(push("second.success"), push("second.fail"));
    else manager().ShowHidenVideo(push("second.success"), push("second.fail"));
    native(msg(7, "1"));
    // The order tells the story: second.fail comes first because the refusal runs inside the
    // request, while first.success has to wait for the code.
    EXPECT_EQ(ran, (std::vector<std::string>{"second.fail", "first.success"})) << hiddenFirst;
  }
}

// Codes other than "1" and "0": "106" (an interstitial closed) releases the
// pause and the video plays on; any other code ends the video without reward.
TEST_F(ManagerTest, OtherCodesReleaseThePauseAndOnlyTheInterstitialCloseKeepsTheVideo) {
  // "tap" in the codes list is not a native code but an instruction to the loop to request another
  // rewarded video at that point.
  struct Case {
    const char* what;
    std::vector<std::string> codes;
    std::vector<std::string> ran;
  } cases[] = {
      {"an interstitial's close code, then the video ends", {"106", "1"}, {"first.success"}},
      {"an interstitial's close code keeps the video: a tap is refused",
       {"106", "tap", "1"},
       {"tap.fail", "first.success"}},
      {"an unknown code ends the video: a tap shows the next", {"2", "tap", "1"}, {"tap.success"}},
      {"codes after a final code answer nothing", {"1", "0", "1"}, {"first.success"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> ran;
    manager().ShowReward([&] { ran.push_back("first.success"); }, [&] { ran.push_back("first.fail"); });
    for (const auto& code : c.codes) {
      if (code == "tap") {
        manager().ShowReward([&] { ran.push_back("tap.success"); }, [&] { ran.push_back("tap.fail"); });
        continue;
      }
      // Forced to 0 before every code, even when the video has already ended, so each code has to
      // release the pause by itself and a scale left at 1 by the code before cannot pass the
      // check.
      eng::Time::setTimeScale(0.f);
      native(msg(7, code));
      EXPECT_EQ(eng::Time::timeScale(), 1.f) << c.what << ": every code releases the pause";
    }
    // For {"2", "tap", "1"}: "2" ends the first video with no callback, the tap is then accepted,
    // and "1" pays the tap. With "106" in place of "2" the first video is still playing, so the
    // tap fails and "1" pays the first.
    EXPECT_EQ(ran, c.ran) << c.what;
    native(msg(7, "0"));  // whatever still plays ends
  }
}

TEST_F(ManagerTest, InterstitialCloseWhileAVideoWaitsReleasesThePauseWithoutReward) {
  bool success = false, fail = false, closed = false;
  manager().ShowReward([&] { success = true; }, [&] { fail = true; });
  // An interstitial may be requested while a video plays; only the two video kinds refuse each
  // other. Code "106" then answers this request and leaves the video's own callbacks alone.
  manager().ShowInters([&] { closed = true; });
  native(msg(7, "106"));
  EXPECT_TRUE(closed);
  EXPECT_FALSE(success);
  EXPECT_FALSE(fail);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(ManagerTest, InterstitialRequestChecksAvailabilityAndOnlyCloseCodeRunsCloseSuccess) {
  int closed = 0;
  activity->answers["getIntersFlag"] = false;
  size_t since = journal();
  manager().ShowInters([&] { ++closed; });
  EXPECT_TRUE(sentMessages(since).empty());
  EXPECT_EQ(sentQueries(since), std::vector<std::string>{"getIntersFlag"});
  activity->answers["getIntersFlag"] = true;
  since = journal();
  manager().ShowInters([&] { ++closed; });
  // Each entry is a message type with its payload: one message of type 3. The mark was renewed, so
  // the refused request before it is not part of this list.
  EXPECT_EQ(sentMessages(since), (std::vector<std::pair<int, std::string>>{{3, ""}}));
  // Reward codes share message type 7 with the close code, so these two must pass the interstitial
  // by; only "106" raises the counter.
  native(msg(7, "1"));
  native(msg(7, "0"));
  EXPECT_EQ(closed, 0);
  native(msg(7, "106"));
  EXPECT_EQ(closed, 1);
}

TEST_F(ManagerTest, NoVideoMeansToastAndFailBeforeReturnAndNoPause) {
  for (bool hidden : {false, true}) {
    // Both flags are refused in both rounds, so the result does not depend on which of them a
    // request asks for.
    activity->answers["getVideoFlag"] = false;
    activity->answers["getHiddenVideoFlag"] = false;
    bool success = false, fail = false;
    // Half speed tells "left alone" apart from "paused and then resumed": the second would leave 1
    // behind, not 0.5.
    eng::Time::setTimeScale(0.5f);
    const size_t at = eng::Log::size();
    const size_t since = journal();
    if (hidden) manager().ShowHidenVideo([&] { success = true; }, [&] { fail = true; });
    else manager().ShowReward([&] { success = true; }, [&] { fail = true; });
    EXPECT_TRUE(fail);
    EXPECT_FALSE(success);
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);
    EXPECT_TRUE(eng::Log::contains("暂时没有广告！", at));
    EXPECT_TRUE(sentMessages(since).empty());
    rt->frame(1.0 / 60);  // the toast comes up on the main thread
    KesSDK::ToastMgr* t = KesSDK::ToastMgr::Instance();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->visible);
    EXPECT_EQ(t->message, "暂时没有广告！");
    native(msg(7, "1"));  // a stray code later pays nothing
    EXPECT_FALSE(success);
  }
}

TEST_F(ManagerTest, NotReadyNativeAdsSendNothing) {
  activity->answers["getNativeIntersFlag"] = false;
  activity->answers["getBigNativeFlag"] = false;
  // This mark is taken before the refused requests and used again at the end. The final list of
  // exactly types 27 and 19 therefore also confirms that the first two calls sent nothing.
  const size_t since = journal();
  const size_t at = eng::Log::size();
  manager().ShowNativeInters();
  manager().ShowBigNative();
  EXPECT_TRUE(sentMessages(since).empty());
  EXPECT_FALSE(hasError(at)) << ::testing::PrintToString(logSince(at));
  activity->answers["getNativeIntersFlag"] = true;
  activity->answers["getBigNativeFlag"] = true;
  manager().ShowNativeInters();
  manager().ShowBigNative();
  EXPECT_EQ(sentMessages(since), (std::vector<std::pair<int, std::string>>{{27, ""}, {19, ""}}));
}

TEST_F(ManagerTest, LoginLogoutAndSwitchDependOnTheLoginState) {
  size_t since = journal();
  size_t at = eng::Log::size();
  // Without a login, both calls must stay off the native side; the log line tells the player to
  // log in directly.
  manager().LogOut();
  manager().SwitchAccount();
  EXPECT_TRUE(sentMessages(since).empty());
  EXPECT_TRUE(eng::Log::contains("玩家未登录，请直接登录账号，无需切换账号", at));
  manager().Login();
  EXPECT_TRUE(eng::Log::contains("Kesian HostSDK版本号：1.2.1", at));
  EXPECT_EQ(sentMessages(since), (std::vector<std::pair<int, std::string>>{{1, ""}}));
  // Message type 2 is the native report of a successful login. From here the roles turn round:
  // Login only writes a line, while switching and logging out send types 22 and 23.
  native(msg(2, ""));
  since = journal();
  at = eng::Log::size();
  manager().Login();
  EXPECT_TRUE(eng::Log::contains("玩家已经登录", at));
  manager().SwitchAccount();
  manager().LogOut();
  EXPECT_EQ(sentMessages(since), (std::vector<std::pair<int, std::string>>{{22, ""}, {23, ""}}));
}

TEST_F(ManagerTest, ArchiveResourceAndWordAnswersReachTheLatestCallback) {
  std::vector<std::string> got;
  manager().SetGameArchive("ver1", "abc", [&](const std::string& a) { got.push_back("set:" + a); });
  // The later request replaces the callback of the one before, which is why no "set:" entry turns
  // up in the result. Five messages arrive and four answers come out, since the unreadable one is
  // dropped.
  manager().GetGameArchive("ver1", [&](const std::string& a) { got.push_back("get:" + a); });
  native(msg(12, R"({"gameArchive":"abc"})"));
  native(msg(12, R"({"gameArchive":{"n":1}})"));  // an object archive in its text form
  native(msg(12, R"({"other":1})"));              // no archive
  native(msg(12, ""));                            // no archive
  const size_t at = eng::Log::size();
  native(msg(12, "garbage"));  // dropped with an error
  EXPECT_TRUE(hasError(at));
  EXPECT_EQ(got, (std::vector<std::string>{"get:abc", R"(get:{"n":1})", "get:", "get:"}));

  std::string res;
  manager().getGameObbRes("1.0", [&](const std::string& r) { res = r; });
  // Resource answers are passed on as they come, with no JSON parsing, so free text has to arrive
  // unchanged.
  native(msg(8, "anything at all"));
  EXPECT_EQ(res, "anything at all");

  std::vector<std::pair<bool, bool>> words;
  manager().GetBlockedWords("hi", [&](bool a, bool b) { words.emplace_back(a, b); });
  // The two flags are split at the underscore and read without regard to case: "False_TRUE"
  // becomes false, true. One request serves both answers, so the callback stays installed after
  // the first.
  native(msg(13, "true_false"));
  native(msg(13, "False_TRUE"));
  EXPECT_EQ(words, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

TEST_F(ManagerTest, ExitKeysOnAndroidOnly) {
  rt->frame(1.0 / 60);  // the manager starts
  struct Case {
    eng::Platform platform;
    std::vector<std::string> keys;
    size_t exits;
  };
  const std::vector<Case> cases = {
      {eng::Platform::Android, {"Escape"}, 1},         {eng::Platform::Android, {"Home"}, 1},
      {eng::Platform::Android, {"Escape", "Home"}, 2}, {eng::Platform::Android, {"Space"}, 0},
      {eng::Platform::Desktop, {"Escape", "Home"}, 0}, {eng::Platform::IPhone, {"Escape"}, 0},
  };
  for (const auto& c : cases) {
    eng::Application::setPlatform(c.platform);
    // Keys are tapped before the frame because the manager looks at them while the frame runs.
    // With Escape and Home in the same frame, each sends its own exit message.
    for (const auto& k : c.keys) eng::Input::tapKey(k);
    const size_t since = journal();
    rt->frame(1.0 / 60);
    // Counts messages of type 8 from the mark up to the moment of the call. The mark is not
    // renewed before the second frame, so a press handled twice would raise the total.
    auto exits = [&] {
      size_t n = 0;
      for (auto& [type, m] : sentMessages(since)) n += type == 8;
      return n;
    };
    EXPECT_EQ(exits(), c.exits);
    rt->frame(1.0 / 60);  // a press counts once
    EXPECT_EQ(exits(), c.exits);
  }
}

TEST_F(ManagerTest, DestroyingTheManagerQuitsTheApplication) {
  EXPECT_FALSE(eng::Application::quitRequested());
  eng::World::destroy(eng::World::find("KesSDKManager"));
  // The quit request is looked for after one frame, so it may be raised either during destroy or
  // while the frame runs.
  rt->frame(1.0 / 60);
  EXPECT_TRUE(eng::Application::quitRequested());
}

TEST_F(ManagerTest, ChannelQueriesAndScreenSize) {
  // The channel value and the custom switch come from the native answers, which is why both are
  // set to values the checks can recognise.
  activity->answers["requestChannelValue"] = 3;
  activity->answers["getCustomSwitch"] = true;
  EXPECT_EQ(manager().RequestChannelValue(), 3);
  EXPECT_TRUE(manager().getCustomSwitch());
  EXPECT_TRUE(manager().isSingleGame());
  EXPECT_EQ(manager().getWidth(), 1280);
  EXPECT_EQ(manager().getHeight(), 720);
  EXPECT_EQ(manager().Cloudload("k"), "");
  EXPECT_NE(eng::World::find("IOSSDKManager"), nullptr);  // the iOS-only calls make the iOS manager
  EXPECT_NE(eng::World::find("OSEvent"), nullptr);
}

TEST_F(ManagerTest, OperationsAreReachableByName) {
  eng::Component* c = eng::World::find("KesSDKManager")->getComponent("KesSDKManager");
  ASSERT_NE(c, nullptr);
  const size_t since = journal();
  // Calls go through the reflected method names with a text argument, or nullptr for none. They
  // must have the full effect of a direct call: the messages leave in call order, and ShowReward
  // still pauses the game.
  eng::callMethod(*c, "ShowBanner", "0");
  eng::callMethod(*c, "ShowReward", nullptr);
  eng::callMethod(*c, "GetBlockedWords", "");
  EXPECT_EQ(sentMessages(since), (std::vector<std::pair<int, std::string>>{{4, "0"}, {5, ""}, {30, "default"}}));
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  // The return value has to come back through the call by name as well, not just the side effects.
  EXPECT_EQ(eng::callMethod(*c, "IsVideoFlag", nullptr), true);
  const auto* s = eng::Registry::get().findStatic("KesSDKManager._interface");
  ASSERT_NE(s, nullptr);
  // The static field reads as the interface's name and cannot be written: set throws FieldError.
  // Its reset keeps the object, in line with the rule that the interface is chosen once.
  EXPECT_EQ(s->get(), "KesSDK.KesSDKInterfaceAndroid");
  EXPECT_THROW(s->set(nullptr), eng::FieldError);
  s->reset();  // a fresh-start reset leaves the chosen interface in place
  EXPECT_NE(KesSDKManager::_interface, nullptr);
}

}  // namespace
