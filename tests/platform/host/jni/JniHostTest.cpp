// The game's SDK layer over a real Java VM: the Java bridge and the local
// publisher SDK answer through JNI, their answers come back from the SDK's own
// Java thread and are run on the main thread. Start-up and login, a banner, a
// rewarded video that pays once, an interstitial closed with "106", texts
// with Chinese characters and an emoji both ways, 10,000 calls from a Java
// thread in order, Java exceptions, and the VM's JNI checker kept quiet.
#include "JvmFixture.h"
#include "sdk/AdParams.h"
#include "sdk/FirstIn.h"
#include "sdk/KesSDKInterface.h"

using namespace jvmtest;

namespace {

// Records the texts delivered to it and the thread they ran on.
class JniProbe : public eng::Behaviour {
 public:
  std::vector<std::string> got;
  std::vector<std::thread::id> threads;
  void take(const std::string& s) {
    got.push_back(s);
    threads.push_back(std::this_thread::get_id());
  }
};

class JniHostTest : public JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    if (!jni) return;
    jobject s = make("citybus/host/LocalPublisherSdk", "()V");
    ASSERT_NE(s, nullptr);
    sdk = jni->NewGlobalRef(s);
    jni->DeleteLocalRef(s);
    installBridge(sdk);
  }
  bool received(const std::string& prefix) {
    for (const auto& m : sdkReceived())
      if (m.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // Calls a static String method of the testing driver with one String.
  std::string driver(const char* method, const std::string& arg) {
    jclass c = findClass("citybus/host/testing/BridgeDriver");
    jstring a = eng::jni::toJava(jni, arg);
    jobject r =
        jni->CallStaticObjectMethod(c, jni->GetStaticMethodID(c, method, "(Ljava/lang/String;)Ljava/lang/String;"), a);
    check(method);
    std::string out = javaString(r);
    jni->DeleteLocalRef(r);
    jni->DeleteLocalRef(a);
    jni->DeleteLocalRef(c);
    return out;
  }
  std::string sdkArchive(const std::string& version) {
    jclass c = jni->GetObjectClass(sdk);
    jstring v = eng::jni::toJava(jni, version);
    jobject r = jni->CallObjectMethod(sdk, jni->GetMethodID(c, "archive", "(Ljava/lang/String;)Ljava/lang/String;"), v);
    check("archive");
    std::string out = javaString(r);
    jni->DeleteLocalRef(r);
    jni->DeleteLocalRef(v);
    jni->DeleteLocalRef(c);
    return out;
  }
};

TEST_F(JniHostTest, StartUpLogsInThroughJavaAndSubmitsTheRoleData) {
  EXPECT_TRUE(activity->missing().empty()) << activity->missing();
  auto* go = eng::World::create("SDK");
  go->addComponent<KesSDK::FirstIn>();
  EXPECT_FALSE(manager().IsLogin);  // the answer comes later, from the SDK's thread
  ASSERT_TRUE(until([&] { return manager().IsLogin && received("39:"); }));
  EXPECT_TRUE(eng::Log::contains("初始化成功，登录游戏"));
  // What Java got, in order: the login, the splash asked for while it was pending, the role data.
  std::vector<std::string> got = sdkReceived();
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[0], "1:");
  EXPECT_EQ(got[1], "11:");
  EXPECT_EQ(got[2].rfind("39:{\"dataType\":2,", 0), 0u) << got[2];
  // The nine queries answer through JNI with the Java SDK's values.
  sdkCall("setChannelValue", "(I)V", 42);
  sdkCall("setIntersReady", "(Z)V", JNI_FALSE);
  EXPECT_EQ(KesSDK::KesSDKManager::_kesSDKInterface()->requestChannelValue(), 42);
  EXPECT_FALSE(manager().IsInterFlag());
  EXPECT_TRUE(manager().IsVideoFlag());
  EXPECT_TRUE(manager().isSingleGame());
  EXPECT_FALSE(manager().getCustomSwitch());
  EXPECT_EQ(bridgeErrors(0), "");
}

// The phone's start-up installs the activity before the first scene; the SDK
// starts only when the game has made its SDK manager (and with it the
// receiver of the SDK's answers), and only once.
TEST_F(JniHostTest, TheSdkStartsOnceTheGameHasMadeItsManager) {
  auto startAnswers = [] {
    int n = 0;
    for (const auto& d : eng::Host::delivered(0))
      if (d.object == "KesReceive" && d.text.find("\"type\":0,") != std::string::npos) ++n;
    return n;
  };
  until([] { return false; }, 0.2);
  EXPECT_EQ(startAnswers(), 0) << "the SDK started before the game could hear it";
  EXPECT_TRUE(sdkReceived().empty());
  manager();
  ASSERT_TRUE(until([&] { return startAnswers() == 1; }));
  // The start-up answer reached the receiver: no "dropped" line.
  EXPECT_EQ(bridgeErrors(0), "");
  // A second notice (a manager made again) does not start the SDK twice.
  eng::Host::gameReady();
  until([] { return false; }, 0.3);
  EXPECT_EQ(startAnswers(), 1);

  // An activity class without the notice: an error line, no Java exception left, the game goes on.
  jobject plain = make("java/lang/Object", "()V");
  auto bare = std::make_shared<eng::JniHostActivity>(jni, plain);
  jni->DeleteLocalRef(plain);
  eng::Host::setActivity(bare);
  const size_t at = eng::Log::size();
  eng::Host::gameReady();
  EXPECT_NE(errors(at).find("onGameReady()V"), std::string::npos) << errors(at);
  EXPECT_FALSE(jni->ExceptionCheck());
}

TEST_F(JniHostTest, BannerRewardedVideoAndInterstitialRunTheirWholeExchange) {
  manager();
  auto* iface = KesSDK::KesSDKManager::_kesSDKInterface();
  std::vector<int> banner;
  manager().ShowBanner("0");
  iface->OnBannerResult = [&](const KesSDK::AdParams& p) {
    EXPECT_EQ(p.adCode.value_or("?"), "banner_0");
    EXPECT_EQ(p.platform.value_or("?"), "android");
    banner.push_back(p.adStatus);
  };
  ASSERT_TRUE(until([&] { return banner.size() == 4; }));
  EXPECT_EQ(banner, (std::vector<int>{500, 501, 503, 504}));

  // The video plays for 300 ms on the Java side; the game stays paused until "1" comes.
  sdkCall("setVideoMillis", "(J)V", jlong{300});
  int success = 0, fail = 0;
  std::vector<std::string> statuses;
  auto st = [&](const char* n) { return [&statuses, n] { statuses.push_back(n); }; };
  ASSERT_TRUE(manager().IsVideoFlag());
  manager().ShowReward([&] { ++success; }, [&] { ++fail; }, nullptr, nullptr, nullptr, st("show"), st("shown"), nullptr,
                       nullptr, st("closed"), st("reward"));
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  ASSERT_TRUE(until([&] { return !statuses.empty(); }));
  EXPECT_EQ(success, 0);
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  ASSERT_TRUE(until([&] { return success > 0; }));
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_EQ(statuses, (std::vector<std::string>{"show", "shown", "reward", "closed"}));
  until([] { return false; }, 0.2);
  EXPECT_EQ(success, 1);  // paid once
  EXPECT_EQ(fail, 0);

  int closed = 0;
  manager().ShowInters([&] { ++closed; });
  ASSERT_TRUE(until([&] { return closed > 0; }));
  until([] { return false; }, 0.1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(success, 1);  // the "106" of the interstitial pays no video
  EXPECT_TRUE(eng::Log::contains("插屏关闭的回调：106"));
  EXPECT_EQ(eng::Time::timeScale(), 1.f);

  // No video ready: the game does not ask for one, and the SDK, asked all the
  // same, refuses at once with its own (Chinese) words and a "0".
  sdkCall("setVideoReady", "(Z)V", JNI_FALSE);
  fail = 0;
  manager().ShowReward([&] { ++success; }, [&] { ++fail; });
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  std::optional<std::string> error;
  std::string code;
  iface->OnVideoResult = [&](const KesSDK::AdParams& p) { error = p.msg; };
  iface->OnRewardVideo = [&](const std::string& c) { code = c; };
  iface->ShowReward();
  ASSERT_TRUE(until([&] { return !code.empty(); }));
  EXPECT_EQ(code, "0");
  EXPECT_EQ(error.value_or("?"), "暂无可用广告");
  EXPECT_EQ(success, 1);
  EXPECT_EQ(bridgeErrors(0), "");
}

TEST_F(JniHostTest, TextsCrossBothWaysUnchanged) {
  // The game's text as Java sees it (code points counted by Java), then back
  // through the cloud archive.
  struct Case {
    std::string text;
    const char* javaCodePoints;
    std::string back;  // what the game reads back
  };
  const std::vector<Case> cases = {
      {"存档 🚌", "U+5B58 U+6863 U+0020 U+1F68C", "存档 🚌"},
      {"🚌🚏🚍", "U+1F68C U+1F68F U+1F68D", "🚌🚏🚍"},
      {"路线_3 \"quoted\"\n",
       "U+8DEF U+7EBF U+005F U+0033 U+0020 U+0022 U+0071 U+0075 U+006F U+0074 U+0065 U+0064 U+0022 U+000A",
       "路线_3 \"quoted\"\n"},
      {"a\xff"
       "b",
       "U+0061 U+FFFD U+0062",
       "a\xef\xbf\xbd"
       "b"},  // bad UTF-8 from the game: one U+FFFD
  };
  manager();
  for (const auto& c : cases) {
    EXPECT_EQ(driver("codePoints", c.text), c.javaCodePoints);
    std::vector<std::string> got;
    manager().SetGameArchive("v1", c.text, [&](const std::string& data) { got.push_back(data); });
    ASSERT_TRUE(until([&] { return !got.empty(); })) << c.javaCodePoints;
    EXPECT_EQ(driver("codePoints", sdkArchive("v1")), c.javaCodePoints);  // stored by Java as sent
    EXPECT_EQ(got[0], c.back);
  }
  // A Java literal read by the game.
  jclass d = findClass("citybus/host/testing/BridgeDriver");
  jobject sample = jni->GetStaticObjectField(d, jni->GetStaticFieldID(d, "SAMPLE", "Ljava/lang/String;"));
  EXPECT_EQ(javaString(sample), "存档 🚌 港口");
  jni->DeleteLocalRef(sample);
  jni->DeleteLocalRef(d);
  // A banner placement with Chinese text and an emoji comes back in the report's code.
  std::optional<std::string> code;
  manager().ShowBanner("底部🚌");
  KesSDK::KesSDKManager::_kesSDKInterface()->OnBannerResult = [&](const KesSDK::AdParams& p) { code = p.adCode; };
  ASSERT_TRUE(until([&] { return code.has_value(); }));
  EXPECT_EQ(*code, "banner_底部🚌");
}

TEST_F(JniHostTest, TenThousandCallsFromAJavaThreadRunOnTheMainThreadInOrder) {
  eng::Registry::get().type<JniProbe>("JniProbe").method("take", &JniProbe::take);
  auto* probe = eng::World::create("JniProbe")->addComponent<JniProbe>();
  constexpr int kCount = 10000;
  jclass d = findClass("citybus/host/testing/BridgeDriver");
  jstring object = eng::jni::toJava(jni, "JniProbe"), method = eng::jni::toJava(jni, "take");
  jobject thread = jni->CallStaticObjectMethod(
      d, jni->GetStaticMethodID(d, "burst", "(Ljava/lang/String;Ljava/lang/String;I)Ljava/lang/Thread;"), object,
      method, jint{kCount});
  check("burst");
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(probe->got.empty());  // queued, not run: nothing runs on the Java thread
  ASSERT_TRUE(until([&] { return probe->got.size() >= kCount; }, 30)) << probe->got.size();
  const auto main = std::this_thread::get_id();
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(probe->got[i], std::to_string(i));
    ASSERT_EQ(probe->threads[i], main);
  }
  EXPECT_EQ(probe->got.size(), static_cast<size_t>(kCount));
  jclass threadClass = jni->GetObjectClass(thread);
  jni->CallVoidMethod(thread, jni->GetMethodID(threadClass, "join", "()V"));
  check("Thread.join");
  jni->DeleteLocalRef(threadClass);

  // Java passing null names: dropped with an error line; a null text is "".
  struct Case {
    jstring object, method;
    bool delivered;
  };
  const std::vector<Case> cases = {{nullptr, method, false}, {object, nullptr, false}, {object, method, true}};
  jclass bridgeClass = findClass("citybus/host/HostBridge");
  jmethodID deliver =
      jni->GetStaticMethodID(bridgeClass, "nativeDeliver", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  for (const auto& c : cases) {
    const size_t at = eng::Log::size();
    probe->got.clear();
    jni->CallStaticVoidMethod(bridgeClass, deliver, c.object, c.method, nullptr);
    check("nativeDeliver");
    rt->frame(1.0 / 60);
    EXPECT_EQ(probe->got.size(), c.delivered ? 1u : 0u);
    if (c.delivered) {
      EXPECT_EQ(probe->got[0], "");
    }
    EXPECT_EQ(hasError(at), !c.delivered);
  }
  jni->DeleteLocalRef(bridgeClass);
  jni->DeleteLocalRef(thread);
  jni->DeleteLocalRef(object);
  jni->DeleteLocalRef(method);
  jni->DeleteLocalRef(d);
}

TEST_F(JniHostTest, AJavaExceptionIsAHostErrorAndTheGameGoesOn) {
  jobject throwing = make("citybus/host/testing/ThrowingSdk", "()V");
  installBridge(throwing);
  jni->DeleteLocalRef(throwing);
  // Straight through the host: the exception's class and message in the error.
  try {
    eng::Host::callBool(activity, "getVideoFlag");
    ADD_FAILURE() << "no HostError";
  } catch (const eng::HostError& e) {
    EXPECT_NE(std::string(e.what()).find("java.lang.IllegalStateException: 广告服务未连接 (ad service down)"),
              std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(jni->ExceptionCheck());
  // Through the SDK layer: every ad reads as unavailable, messages fail with an error line.
  const size_t at = eng::Log::size();
  EXPECT_FALSE(manager().IsVideoFlag());
  EXPECT_EQ(KesSDK::KesSDKManager::_kesSDKInterface()->requestChannelValue(), 0);
  manager().ShowBanner("0");
  int errors = 0;
  for (const auto& l : eng::Log::lines(at))
    if (l.error && l.text.find("广告服务未连接") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 3);
  for (int i = 0; i < 3; ++i) rt->frame(1.0 / 60);
  EXPECT_FALSE(jni->ExceptionCheck());

  // Bad calls that never reach Java.
  struct Case {
    const char* method;
    nlohmann::json args;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"noSuchMethod", nlohmann::json::array(), "no method noSuchMethod"},
      {"ReciveMessageFromHost", nlohmann::json::array({"5", ""}), "expects (int, string)"},
      {"ReciveMessageFromHost", nlohmann::json::array({5000000000LL, ""}), "does not fit an int"},
      {"getVideoFlag", nlohmann::json::array({1}), "takes no arguments"},
  };
  for (const auto& c : cases) {
    try {
      activity->call(c.method, c.args);
      ADD_FAILURE() << c.method << " did not fail";
    } catch (const eng::HostError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // A Java object without the bridge's methods: made, but its calls fail.
  jobject plain = make("java/lang/Object", "()V");
  eng::JniHostActivity bare(jni, plain);
  jni->DeleteLocalRef(plain);
  EXPECT_NE(bare.missing().find("ReciveMessageFromHost(ILjava/lang/String;)V"), std::string::npos);
  EXPECT_THROW(bare.call("getIntersFlag", nlohmann::json::array()), eng::HostError);
  EXPECT_FALSE(jni->ExceptionCheck());

  // The working SDK again: the game carries on.
  installBridge(sdk);
  KesSDK::KesSDKManager::_interface.reset();
  EXPECT_TRUE(manager().IsVideoFlag());
}

TEST_F(JniHostTest, ManyCallsLeaveNoLocalReferenceAndNoJniWarning) {
  manager();
  std::vector<std::string> archives;
  for (int i = 0; i < 2000; ++i) {
    manager().IsVideoFlag();
    KesSDK::KesSDKManager::_kesSDKInterface()->requestChannelValue();
    std::string version = "v", data = "存档🚌";  // appended, not "v" + n: GCC 12 misreads that at -O2
    version += std::to_string(i % 4);
    data += std::to_string(i);
    manager().SetGameArchive(version, data, [&](const std::string& d) { archives.push_back(d); });
  }
  ASSERT_TRUE(until([&] { return archives.size() == 2000; }, 30)) << archives.size();
  EXPECT_EQ(archives.back(), "存档🚌1999");
  jobject throwing = make("citybus/host/testing/ThrowingSdk", "()V");
  eng::JniHostActivity broken(jni, throwing);
  jni->DeleteLocalRef(throwing);
  for (int i = 0; i < 200; ++i)
    EXPECT_THROW(broken.call("ReciveMessageFromHost", nlohmann::json::array({1, "x"})), eng::HostError);
  const std::string out = vmOutput();
  EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
}

}  // namespace
