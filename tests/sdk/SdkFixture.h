// A fresh runtime with an empty scene, the SDK layer's singletons cleared, an
// empty in-memory preference store and a scripted host activity that answers
// queries from a table and records nothing itself (the host journal does).
#pragma once
#include <gtest/gtest.h>

#include "SceneTestBase.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Binding.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/graphics/Overlay.h"
#include "platform/host/Host.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "sdk/EventManager.h"
#include "sdk/FirstIn.h"
#include "sdk/GameSetting.h"
#include "sdk/KesSDKCallback.h"
#include "sdk/KesSDKInterfaceRegistry.h"
#include "sdk/KesSDKManager.h"
#include "sdk/sim/HostSetup.h"

void registerSdkTypes(eng::Registry& reg);
void registerAdsTypes(eng::Registry& reg);

namespace sdktest {

using Json = nlohmann::json;

// The host application as a test scripts it: queries answer from `answers`
// (a missing name throws, as a missing activity method would).
class ScriptedActivity : public eng::HostActivity {
 public:
  std::map<std::string, Json> answers = {
      {"getIntersFlag", true},       {"getVideoFlag", true},     {"getHiddenVideoFlag", true},
      {"getNativeIntersFlag", true}, {"getBigNativeFlag", true}, {"isSupportExit", true},
      {"isSingleGame", true},        {"getCustomSwitch", false}, {"requestChannelValue", 0},
  };
  int messages = 0;
  std::function<void(const std::string& method)> onCall;  // sees every call as it happens
  Json call(const std::string& method, const Json& args) override {
    if (onCall) onCall(method);
    if (method == "ReciveMessageFromHost") {
      ++messages;
      return nullptr;
    }
    (void)args;
    auto it = answers.find(method);
    if (it == answers.end()) throw eng::HostError("no method " + method);
    return it->second;
  }
};

class SdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      registerSdkTypes(eng::Registry::get());
      registerAdsTypes(eng::Registry::get());
      registered = true;
    }
    scenetest::resetRun();
    scenetest::resetSdk();
    KesSDK::GlobalObjectManager::Release();
    activity = std::make_shared<ScriptedActivity>();
    eng::Host::setActivity(activity);
    eng::Host::clearJournal();
    rt = std::make_unique<eng::Runtime>();
    rt->newEmptyScene("Boot");
  }
  void TearDown() override { scenetest::endHostedRun(rt); }

  // The channel for this test (before the interface is first asked for).
  void channel(KesSDK::ChannelType c) { KesSDK::GameSetting::runChannel = c; }
  KesSDK::KesSDKManager& manager() { return *KesSDK::KesSDKManager::Instance(); }
  KesSDK::KesSDKInterface& iface() { return *KesSDK::KesSDKManager::_kesSDKInterface(); }

  // A native message as the host delivers it, handled now.
  void native(const Json& j) { native(j.dump()); }
  void native(const std::string& text) {
    eng::Host::deliver("KesReceive", "recieveMessageFromAndroid", text);
    eng::MainThread::drain();
  }
  static Json msg(int type, const std::string& m) { return Json{{"type", type}, {"msg", m}}; }
  static std::string report(const Json& adCode, const Json& adSource, const Json& adType, const Json& adStatus,
                            const Json& error = nullptr) {
    return Json{
        {"adCode", adCode}, {"adSource", adSource}, {"adType", adType}, {"adStatus", adStatus}, {"error", error}}
        .dump();
  }

  // The coded messages sent since the journal index `since`.
  static std::vector<std::pair<int, std::string>> sentMessages(size_t since = 0) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& s : eng::Host::sent(since))
      if (!s.query) out.emplace_back(s.type, s.msg);
    return out;
  }
  static std::vector<std::string> sentQueries(size_t since = 0) {
    std::vector<std::string> out;
    for (const auto& s : eng::Host::sent(since))
      if (s.query) out.push_back(s.msg);
    return out;
  }
  static size_t journal() {
    size_t n = 0;
    eng::Host::sent(0, &n);
    return n;
  }
  static std::vector<std::string> logSince(size_t since) {
    std::vector<std::string> out;
    for (const auto& l : eng::Log::lines(since)) out.push_back(eng::Log::format(l));
    return out;
  }
  static bool hasError(size_t since = 0) {
    for (const auto& l : eng::Log::lines(since))
      if (l.error) return true;
    return false;
  }

  std::shared_ptr<ScriptedActivity> activity;
  std::unique_ptr<eng::Runtime> rt;
};

}  // namespace sdktest
