// The interfaces that need no native Android side: no-ad, desktop and iOS,
// and the iOS receiver.
#include "SdkFixture.h"
#include "sdk/IOSSDKManager.h"
#include "sdk/IosHostCallBack.h"
#include "sdk/KesSDKInterfaceDefault.h"
#include "sdk/KesSDKInterfaceIOS.h"
#include "sdk/KesSDKInterfaceNoAd.h"

using namespace sdktest;
using KesSDK::ChannelType;

namespace {

// Keeps a copy of every event it is handed, in arrival order, so a test can compare type and
// parameters afterwards. Tests register it by address, so it has to be unregistered before it goes
// out of scope.
struct EventLog : KesSDK::IClientEventListener {
  std::vector<std::pair<KesSDK::ClientEventType, KesSDK::ClientEventParams>> got;
  void OnClientEventHandler(KesSDK::ClientEventType t, const KesSDK::ClientEventParams& p) override {
    got.emplace_back(t, p);
  }
};

// The channel is set before the first manager() call because the interface is chosen once and then
// kept; setting it later would leave the tests running on another interface.
class NoAdTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    channel(ChannelType::NoAd);
    manager();
  }
};

// The success callback runs before ShowReward returns: no native code is delivered here, yet the
// counter is already 1 on the next line. The time scale must read 1 again by then as well, since
// nothing arrives later that could end a pause.
TEST_F(NoAdTest, RewardedAndHiddenVideosPayInsideTheCallAndTheGameRuns) {
  int success = 0;
  manager().ShowReward([&] { ++success; });
  EXPECT_EQ(success, 1);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  manager().ShowHidenVideo([&] { ++success; });
  EXPECT_EQ(success, 2);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_TRUE(sentMessages().empty());
  EXPECT_TRUE(sentQueries().empty());
}

TEST_F(NoAdTest, LoginSucceedsAtOnceAndOtherRequestsDoNothing) {
  bool loggedIn = false, out = false;
  iface().OnLoginSuccess = [&] { loggedIn = true; };
  iface().OnLoginOut = [&] { out = true; };
  // Marks the end of the log, so the searches below see only lines written from here on and not
  // those from SetUp.
  const size_t at = eng::Log::size();
  manager().Login();
  EXPECT_TRUE(loggedIn);
  EXPECT_TRUE(manager().IsLogin);
  EXPECT_TRUE(eng::Log::contains("登录", at));
  manager().LogOut();
  EXPECT_TRUE(out);
  EXPECT_FALSE(manager().IsLogin);
  EXPECT_TRUE(eng::Log::contains("登出", at));
  // One counter serves both the interstitial and the archive callback, so a final 0 proves that
  // neither of them ran.
  int closed = 0;
  manager().ShowInters([&] { ++closed; });
  manager().ShowBanner("0");
  manager().ShowSplash();
  manager().SetGameArchive("v", "d", [&](const std::string&) { ++closed; });
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(manager().RequestChannelValue(), 0);
  EXPECT_FALSE(manager().getCustomSwitch());
  EXPECT_FALSE(hasError(at));
}

TEST_F(SdkTest, DefaultInterfaceLogsInPlainWordsAndRaisesEvents) {
  // Puts the interface in place by hand, before manager() is called, so the channel rule does not
  // get to choose another one.
  KesSDK::KesSDKManager::_interface = std::make_shared<KesSDK::KesSDKInterfaceDefault>();
  manager();
  EventLog events;
  // Listening to all values from 0 to 13, and not just the expected ones, lets a wrong or extra
  // event show up in the count.
  for (int t = 0; t <= 13; ++t)
    KesSDK::EventManager::Instance()->RegisterClientEventListener(static_cast<KesSDK::ClientEventType>(t), &events);
  bool loggedIn = false;
  iface().OnLoginSuccess = [&] { loggedIn = true; };
  KesSDK::KesSDKInterface& i = iface();
  const size_t at = eng::Log::size();
  // Splash leads straight on to login: no Login() call is made, yet both log lines appear. The
  // test's own lambda sets only loggedIn, so IsLogin has to be turned on by other code along the
  // way.
  i.ShowSplash();
  EXPECT_TRUE(eng::Log::contains("显示闪屏", at));
  EXPECT_TRUE(eng::Log::contains("登录", at));
  EXPECT_TRUE(loggedIn);
  EXPECT_TRUE(manager().IsLogin);

  i.ShowFloatIcon(0.5f, 0.25f);
  // The log of events has not been cleared since registration, so a count of one also shows that
  // the splash and login steps raised none.
  ASSERT_EQ(events.got.size(), 1u);
  EXPECT_EQ(events.got[0].first, KesSDK::ClientEventType::OpenIcon);
  ASSERT_EQ(events.got[0].second.size(), 2u);
  // The parameters travel as std::any, and any_cast needs the exact stored type: a double in this
  // slot would throw std::bad_any_cast. Both 0.5 and 0.25 are exact in binary, so plain equality
  // works.
  EXPECT_EQ(std::any_cast<float>(events.got[0].second[0]), 0.5f);
  EXPECT_EQ(std::any_cast<float>(events.got[0].second[1]), 0.25f);

  // One call on the interface, the text its log line must contain, and the event it must raise. An
  // event of nullopt is a check too: the call must then raise nothing.
  struct Case {
    std::function<void()> op;
    std::string line;
    std::optional<KesSDK::ClientEventType> event;
  };
  const std::vector<Case> cases = {
      {[&] { i.ShowBanner("0"); }, "显示Banner:0", KesSDK::ClientEventType::OpenBanner},
      {[&] { i.HideBanner(); }, "隐藏 HideBanner", KesSDK::ClientEventType::HiddenBanner},
      {[&] { i.ShowInters(); }, "显示插屏视频", KesSDK::ClientEventType::OpenInters},
      {[&] { i.ShowReward(); }, "显示激励视频", KesSDK::ClientEventType::OpenRewardVideo},
      {[&] { i.ShowHiddenVideo(); }, "显示隐藏激励视频", KesSDK::ClientEventType::OpenRewardVideo},
      {[&] { i.showBigNative(); }, "显示原生大图 showBigNative", KesSDK::ClientEventType::OpenBigNative},
      {[&] { i.hideBigNative(); }, "关闭原生大图", KesSDK::ClientEventType::HidenBigNative},
      {[&] { i.HideFloatIcon(); }, "隐藏悬浮窗", KesSDK::ClientEventType::HiddenIcon},
      {[&] { i.ShowNativeLucency(0.6f, 0.4f); }, "显示透明原生广告", KesSDK::ClientEventType::ShowNativeLucency},
      {[&] { i.HideNativeLucency(); }, "隐藏透明广告", KesSDK::ClientEventType::HideNativeLucency},
      {[&] { i.showNativeInters(); }, "显示原生大图 showNativeInters", std::nullopt},
      {[&] { i.setGameArchive("v1", "abc"); }, "设置游戏数据：v1  abc", std::nullopt},
      {[&] { i.getGameArchive("v1"); }, "获取游戏存档：v1", std::nullopt},
      {[&] { i.UmCustomEvent("e", "{}"); }, "打点事件：e {}", std::nullopt},
      {[&] { i.UmRegisterEvent("n"); }, "注册事件：n", std::nullopt},
      {[&] { i.getGameObbRes("2"); }, "查询游戏数据：2", std::nullopt},
      {[&] { i.getBlockedWords("w"); }, "getBlockedWords:w", std::nullopt},
      {[&] { i.setVibrator(30); }, "震动：30", std::nullopt},
      {[&] { i.Exit(); }, "退出", std::nullopt},
      {[&] { i.Openforum(); }, "打开论坛", std::nullopt},
      {[&] { i.OpenMoreGame(); }, "打开更多游戏", std::nullopt},
  };
  // The recorded events and the log mark are renewed for each case, so a line or event from an
  // earlier call cannot satisfy a later one. Rewarded and hidden videos share OpenRewardVideo, so
  // only their log lines tell them apart.
  for (const auto& c : cases) {
    events.got.clear();
    const size_t from = eng::Log::size();
    c.op();
    EXPECT_TRUE(eng::Log::contains(c.line, from)) << c.line;
    if (c.event) {
      ASSERT_EQ(events.got.size(), 1u) << c.line;
      EXPECT_EQ(events.got[0].first, *c.event) << c.line;
    } else {
      EXPECT_TRUE(events.got.empty()) << c.line;
    }
  }

  {
    KesSDK::KESUserExtraData d;
    d.dataType = 2;
    const size_t from = eng::Log::size();
    i.submitExtraData(d);
    EXPECT_TRUE(eng::Log::contains("提交游戏中角色数据：" + d.toJsonText(), from));
  }
  // The listener is a local, while EventManager is reached through a shared instance. Each of the
  // 14 registrations is undone so that no later event is sent to a destroyed object.
  for (int t = 0; t <= 13; ++t)
    KesSDK::EventManager::Instance()->UnRegisterClientEventListener(static_cast<KesSDK::ClientEventType>(t), &events);
}

TEST_F(SdkTest, IosInterfaceAnswersConstantsAndMakesTheIosManager) {
  KesSDK::KesSDKManager::_interface = std::make_shared<KesSDK::KesSDKInterfaceIOS>();
  manager();
  KesSDK::KesSDKInterface& i = iface();
  // These answers are fixed in the interface: the test prepares no native reply, and still every
  // ad flag reads false while exit support and single game read true.
  EXPECT_FALSE(i.getIntersFlag());
  EXPECT_FALSE(i.getVideoFlag());
  EXPECT_FALSE(i.getNativeIntersFlag());
  EXPECT_FALSE(i.getBigNativeFlag());
  EXPECT_FALSE(i.getCustomSwitch());
  EXPECT_TRUE(i.isSupportExit());
  EXPECT_TRUE(i.isSingleGame());
  EXPECT_EQ(i.requestChannelValue(), 1);
  // Nothing here creates these two objects by hand; they exist as a result of the calls above.
  // ASSERT stops the test on a missing one before the persistence check uses its pointer.
  ASSERT_NE(eng::World::find("IOSSDKManager"), nullptr);
  EXPECT_TRUE(eng::World::isPersistent(eng::World::find("IOSSDKManager")));
  ASSERT_NE(eng::World::find("OSEvent"), nullptr);
  EXPECT_TRUE(eng::World::isPersistent(eng::World::find("OSEvent")));

  std::vector<std::string> archives;
  // Comparing the whole vector checks the count along with the value: the callback ran exactly
  // once, and before GetGameArchive returned.
  manager().GetGameArchive("v", [&](const std::string& a) { archives.push_back(a); });
  EXPECT_EQ(archives, std::vector<std::string>{""});  // no archive on iOS

  size_t at = eng::Log::size();
  i.HideFloatIcon();
  i.HideNativeLucency();
  i.OpenMoreGame();
  i.setVibrator(20);
  EXPECT_TRUE(eng::Log::contains("关闭图标/Hide Float Icon", at));
  EXPECT_TRUE(eng::Log::contains("关闭透明原生/Hide Native Lucency", at));
  EXPECT_TRUE(eng::Log::contains("ios端SDK未实现更多游戏接口", at));
  EXPECT_TRUE(eng::Log::contains("ios端SDK未实现振动功能：vibratorTime20", at));
  EXPECT_TRUE(sentMessages().empty());
}

// No video plays on iOS here: a hidden video reads as not ready, so the game
// shows the "no ad" toast instead of pausing for a reward that never comes.
TEST_F(SdkTest, IosHiddenVideoNeverLeavesTheGamePaused) {
  KesSDK::KesSDKManager::_interface = std::make_shared<KesSDK::KesSDKInterfaceIOS>();
  bool fail = false;
  // There is no success callback, and fail has to run inside the call. No code is delivered
  // afterwards, so a pause started here would have nothing to end it.
  manager().ShowHidenVideo(nullptr, [&] { fail = true; });
  EXPECT_TRUE(fail);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(SdkTest, IosReceiverLoginLogoutVideoAndAdReports) {
  KesSDK::KesSDKManager::_interface = std::make_shared<KesSDK::KesSDKInterfaceIOS>();
  manager();
  KesSDK::IosHostCallBack* cb = KesSDK::IosHostCallBack::InitCallback();
  ASSERT_NE(cb, nullptr);
  int success = 0, fail = 0;
  iface().OnLoginSuccess = [&] { ++success; };
  iface().OnLoginFail = [&] { ++fail; };
  size_t at = eng::Log::size();
  // Code "201" takes the failure path and "200" the success path. The counters are read after each
  // call, so a callback run for the wrong code is noticed at once.
  cb->LogoInCallBack("201");
  EXPECT_TRUE(eng::Log::contains("回调登录失败", at));
  EXPECT_FALSE(manager().IsLogin);
  EXPECT_EQ(fail, 1);
  cb->LogoInCallBack("200");
  EXPECT_TRUE(eng::Log::contains("回调登录成功", at));
  EXPECT_TRUE(manager().IsLogin);
  EXPECT_EQ(success, 1);
  // A successful login leaves 100 in the saved "Logo" value, and the logout below brings it back
  // to 0, in step with IsLogin.
  EXPECT_EQ(eng::Prefs::getInt("Logo"), 100);
  cb->LogoOutCallBack("");
  EXPECT_FALSE(manager().IsLogin);
  EXPECT_EQ(eng::Prefs::getInt("Logo"), 0);
  EXPECT_TRUE(eng::Log::contains("回调登出", at));

  std::vector<std::string> codes;
  iface().OnRewardVideo = [&](const std::string& c) { codes.push_back(c); };
  // The argument does not matter: whatever text comes in, the reward callback receives "1", the
  // code that stands for a paid video.
  cb->ShowVideoCallBack("anything");
  EXPECT_EQ(codes, std::vector<std::string>{"1"});

  cb->GameCenterCallBack("0");
  cb->GameCenterCallBack("1");
  EXPECT_TRUE(eng::Log::contains("失败", at));
  EXPECT_TRUE(eng::Log::contains("成功", at));

  // Both callbacks fill the same list. Installing the float icon one as well means a type 6 report
  // that did get through would raise the count above two.
  std::vector<KesSDK::AdParams> ads;
  iface().OnVideoResult = [&](const KesSDK::AdParams& p) { ads.push_back(p); };
  iface().OnFloatIconResult = [&](const KesSDK::AdParams& p) { ads.push_back(p); };
  // Numbers may arrive as JSON numbers or as text: "2" and "503" here must come out as 2 and 503,
  // just like the bare numbers in the next report. A null adCode becomes an empty optional.
  cb->OnAdStatusResult(R"({"adCode":"v","adSource":"2","adType":4,"adStatus":"503","msg":""})");
  cb->OnAdStatusResult(R"({"adCode":null,"adSource":1,"adType":4,"adStatus":505,"msg":"no fill"})");
  cb->OnAdStatusResult(R"({"adCode":"f","adSource":1,"adType":6,"adStatus":503})");  // not routed
  // Moves the mark so that hasError looks only at the two bad reports, one that is not JSON and
  // one without adSource. Neither adds to the list, which keeps its two entries.
  at = eng::Log::size();
  cb->OnAdStatusResult("{oops");
  cb->OnAdStatusResult(R"({"adCode":"v","adType":4,"adStatus":503})");
  EXPECT_TRUE(hasError(at));
  ASSERT_EQ(ads.size(), 2u);
  // No report carries a platform, so the receiver has to fill in "ios" itself.
  EXPECT_EQ(ads[0].platform, "ios");
  EXPECT_EQ(ads[0].adCode, "v");
  EXPECT_EQ(ads[0].adSource, 2);
  EXPECT_EQ(ads[0].adStatus, 503);
  EXPECT_FALSE(ads[0].msg.has_value());  // an empty msg is not kept
  EXPECT_FALSE(ads[1].adCode.has_value());
  EXPECT_EQ(ads[1].msg, "no fill");
  // The receiver still answers true although the logout above cleared manager().IsLogin, so this
  // answer does not follow the manager's flag.
  EXPECT_TRUE(cb->IsLogin());
}

}  // namespace
