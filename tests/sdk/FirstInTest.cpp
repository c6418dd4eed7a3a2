// FirstIn: the SDK start-up on the Android and the no-ad channels.
#include "SdkFixture.h"

using namespace sdktest;
using KesSDK::ChannelType;
using KesSDK::FirstIn;

namespace {

using FirstInTest = SdkTest;

eng::GameObject* bootObject(const std::string& name = "SDK") {
  auto* go = eng::World::create(name);
  go->addComponent<FirstIn>();
  return go;
}

TEST_F(FirstInTest, AndroidStartSendsLoginThenSplashAndSubmitsRoleDataOnSuccess) {
  channel(ChannelType::Android);
  bootObject();
  EXPECT_EQ(sentMessages(), (std::vector<std::pair<int, std::string>>{{1, ""}, {11, ""}}));
  EXPECT_FALSE(KesSDK::KesSDKManager::Instance()->IsLogin);
  ASSERT_NE(eng::World::find("KesReceive"), nullptr);
  ASSERT_NE(FirstIn::Instance(), nullptr);
  rt->frame(1.0 / 60);
  EXPECT_TRUE(eng::World::isPersistent(eng::World::find("SDK")));

  const size_t since = journal();
  size_t at = eng::Log::size();
  native(msg(0, ""));
  EXPECT_TRUE(eng::Log::contains("初始化成功，登录游戏", at));
  native(msg(2, ""));
  EXPECT_TRUE(eng::Log::contains("登录成功,进入游戏...", at));
  auto sent = sentMessages(since);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, 39);
  Json role = Json::parse(sent[0].second);
  EXPECT_EQ(role["dataType"], 2);
  EXPECT_GT(role["roleCreateTime"].get<int64_t>(), 1600000000000LL);
  EXPECT_EQ(role["roleCreateTime"], role["roleLevelUpTime"]);
  EXPECT_EQ(role.size(), 16u);

  at = eng::Log::size();
  native(msg(3, ""));
  native(msg(1, ""));
  native(msg(9, ""));
  native(msg(10, ""));
  const auto lines = logSince(at);
  auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("ERROR 登录失败！"));
  EXPECT_TRUE(has("SDK初始化失败！"));
  EXPECT_TRUE(has("用户账号登出！"));
  EXPECT_TRUE(has("ERROR 切换账号成功！"));
  EXPECT_TRUE(has("ERROR Account switching succeeded"));
}

TEST_F(FirstInTest, AndroidWithoutAnswerStaysLoggedOutAndAsksForTheSplashPerCopy) {
  channel(ChannelType::Android);
  bootObject();
  rt->frame(1.0 / 60);
  rt->newEmptyScene("Boot");  // the first scene again
  bootObject("SDK2");
  size_t splashes = 0, logins = 0;
  for (auto& [t, m] : sentMessages()) {
    splashes += t == 11;
    logins += t == 1;
  }
  EXPECT_EQ(splashes, 2u);
  EXPECT_EQ(logins, 2u);
  EXPECT_FALSE(KesSDK::KesSDKManager::Instance()->IsLogin);
  const size_t at = eng::Log::size();
  const size_t since = journal();
  KesSDK::KesSDKManager::Instance()->SwitchAccount();
  EXPECT_TRUE(eng::Log::contains("玩家未登录，请直接登录账号，无需切换账号", at));
  EXPECT_TRUE(sentMessages(since).empty());
}

TEST_F(FirstInTest, ASecondCopyLeavesOneAndInstallsTheSameHandlers) {
  channel(ChannelType::Android);
  bootObject();
  FirstIn* first = FirstIn::Instance();
  auto target = [this] { return iface().OnLoginSuccess.target<void (*)()>(); };
  ASSERT_NE(target(), nullptr);
  EXPECT_EQ(*target(), &FirstIn::onLoginSuccess);
  bootObject("SDK2");
  EXPECT_EQ(FirstIn::Instance(), first);
  rt->frame(1.0 / 60);
  EXPECT_EQ(eng::World::find("SDK2"), nullptr);  // its object is gone
  EXPECT_EQ(eng::World::findObjectsOfType<FirstIn>().size(), 1u);
  ASSERT_NE(target(), nullptr);
  EXPECT_EQ(*target(), &FirstIn::onLoginSuccess);
  EXPECT_EQ(*iface().OnSwitchAccount.target<void (*)()>(), &FirstIn::onSwitchAccount);
}

TEST_F(FirstInTest, NoAdStartLogsInAtOnceAndShowsNoSplash) {
  channel(ChannelType::NoAd);
  const size_t at = eng::Log::size();
  bootObject();
  EXPECT_TRUE(KesSDK::KesSDKManager::Instance()->IsLogin);
  EXPECT_TRUE(eng::Log::contains("登录", at));
  EXPECT_TRUE(eng::Log::contains("登录成功,进入游戏...", at));
  bool roleLogged = false;
  for (const auto& l : logSince(at)) roleLogged |= l.rfind("提交游戏中角色数据：{\"dataType\":2,", 0) == 0;
  EXPECT_TRUE(roleLogged);
  EXPECT_TRUE(sentMessages().empty());  // no splash, nothing to a native side
  // The first scene again: the login is not asked twice.
  const size_t again = eng::Log::size();
  bootObject("SDK2");
  EXPECT_TRUE(eng::Log::contains("玩家已经登录", again));
}

// FirstIn in a scene file, as the boot scene holds it: everything exists from
// the first frame.
TEST_F(FirstInTest, FromASceneEntry) {
  channel(ChannelType::Android);
  ASSERT_NE(eng::World::spawn(Json{{"name", "SDK"}, {"components", {{{"type", "FirstIn"}}}}}), nullptr);
  EXPECT_NE(eng::World::find("KesSDKManager"), nullptr);
  EXPECT_NE(eng::World::find("KesReceive"), nullptr);
  EXPECT_EQ(sentMessages().front(), std::make_pair(1, std::string()));
}

}  // namespace

namespace {

struct Marker : eng::Behaviour {
  static int created;
  void onCreate() override { ++created; }
};
int Marker::created = 0;

// The boot scene loaded as the game loads it: FirstIn moves its object to the
// kept set while the scene is being created; the objects after it must still
// be created, and the SDK objects must outlive the next scene load.
TEST_F(FirstInTest, InTheFirstSceneOfTheBuild) {
  channel(ChannelType::Android);
  eng::Registry::get().type<Marker>("SdkTestMarker");
  eng::Registry::get().sceneFactory("SdkTestBoot", [](eng::Scene& s) {
    auto sdk = std::make_unique<eng::GameObject>("SDK");
    sdk->addComponent<FirstIn>();
    s.addRootRaw(std::move(sdk));
    auto after = std::make_unique<eng::GameObject>("AfterSdk");
    after->addComponent<Marker>();
    s.addRootRaw(std::move(after));
  });
  eng::Registry::get().sceneFactory("SdkTestMenu", [](eng::Scene&) {});
  Marker::created = 0;
  ASSERT_TRUE(rt->loadSceneNow("SdkTestBoot"));
  EXPECT_EQ(Marker::created, 1);
  EXPECT_EQ(sentMessages(), (std::vector<std::pair<int, std::string>>{{1, ""}, {11, ""}}));
  rt->frame(1.0 / 60);
  ASSERT_TRUE(rt->loadSceneNow("SdkTestMenu"));
  for (const char* kept : {"SDK", "KesSDKManager", "KesReceive"}) {
    ASSERT_NE(eng::World::find(kept), nullptr) << kept;
    EXPECT_TRUE(eng::World::isPersistent(eng::World::find(kept))) << kept;
  }
  native(msg(2, ""));
  EXPECT_TRUE(KesSDK::KesSDKManager::Instance()->IsLogin);
  // The first scene once more: its FirstIn copy removes its own object at once,
  // and the objects after it are still created.
  ASSERT_TRUE(rt->loadSceneNow("SdkTestBoot"));
  EXPECT_EQ(Marker::created, 2);
  rt->frame(1.0 / 60);
  EXPECT_EQ(eng::World::findObjectsOfType<FirstIn>().size(), 1u);
  EXPECT_NE(eng::World::find("AfterSdk"), nullptr);
}

}  // namespace

namespace {

// The boot scene's GameSetting comes before FirstIn in the scene, so its
// channel is the one FirstIn's requests use.
TEST_F(FirstInTest, TheBootScenesChannelDecides) {
  eng::Registry::get().sceneFactory("SdkTestBootNoAd", [](eng::Scene& s) {
    auto settings = std::make_unique<eng::GameObject>("GameSetting");
    settings->addComponent<KesSDK::GameSetting>()->appChannelType = ChannelType::NoAd;
    s.addRootRaw(std::move(settings));
    auto sdk = std::make_unique<eng::GameObject>("SDK");
    sdk->addComponent<FirstIn>();
    s.addRootRaw(std::move(sdk));
  });
  const size_t at = eng::Log::size();
  ASSERT_TRUE(rt->loadSceneNow("SdkTestBootNoAd"));
  EXPECT_EQ(iface().toString(), "KesSDK.KesSDKInterfaceNoAd");
  EXPECT_FALSE(hasError(at));
  EXPECT_TRUE(KesSDK::KesSDKManager::Instance()->IsLogin);
  EXPECT_TRUE(sentMessages().empty());
}

}  // namespace
