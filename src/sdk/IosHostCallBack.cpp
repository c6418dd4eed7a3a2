/*
 * Receives the iOS side's text messages and passes them to the handler slots of the current SDK
 * interface. Login and logout messages update the stored "Logo" value and the manager's login
 * state. Ad reports are parsed into an AdParams and routed by ad type. Slots are read when a
 * message arrives, so the handler installed last answers, and an empty slot is skipped.
 */
#include "sdk/IosHostCallBack.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "sdk/KesSDKCallback.h"
#include "sdk/KesSDKManager.h"
#include "sdk/RegistryExtras.h"

namespace KesSDK {

eng::Handle<IosHostCallBack> IosHostCallBack::_instance;

namespace {
KesSDKInterface* iface() { return KesSDKManager::_kesSDKInterface(); }
}  // namespace

// Makes the receiver once and returns the existing one afterwards. Without a scene it returns null
// and leaves the handle empty, so a later call can succeed.
IosHostCallBack* IosHostCallBack::InitCallback() {
  if (!_instance) {
    eng::GameObject* go = eng::World::create("OSEvent");
    if (!go) {
      eng::Log::error("IosHostCallBack: there is no running scene to put the receiver in");
      return nullptr;
    }
    _instance = eng::Handle<IosHostCallBack>(go->addComponent<IosHostCallBack>());
    eng::World::keepAcrossLoads(go);
  }
  return _instance.get();
}

void IosHostCallBack::onCreate() { eng::World::keepAcrossLoads(gameObject()); }

// Only the exact text "200" is a success. Anything else, an empty message included, runs
// OnLoginFail and leaves the stored value and the login state untouched.
void IosHostCallBack::LogoInCallBack(const std::string& msg) {
  if (msg == "200") {
    eng::Log::info("回调登录成功");
    eng::Prefs::setInt("Logo", 100);
    eng::Prefs::save();
    KesSDKManager::setLogin(true);
    // The state is saved before the handler runs, so the handler already finds the player logged
    // in. The slot is copied to a local, so a handler may replace the slot while it is running.
    KesSDKInterface::LoginSuccess h = iface()->OnLoginSuccess;
    if (h) h();
  } else {
    eng::Log::info("回调登录失败");
    KesSDKInterface::LoginFail h = iface()->OnLoginFail;
    if (h) h();
  }
}

void IosHostCallBack::LogoOutCallBack(const std::string&) {
  eng::Prefs::setInt("Logo", 0);
  eng::Prefs::save();
  KesSDKManager::setLogin(false);
  eng::Log::info("回调登出");
}

// The message text is not used: its arrival alone passes on "1", the code RewardCodeCallbacks
// takes as success.
void IosHostCallBack::ShowVideoCallBack(const std::string&) {
  KesSDKInterface::RewardVideo h = iface()->OnRewardVideo;
  if (h) h("1");
  eng::Log::info("播放激励视频回调");
}

void IosHostCallBack::GameCenterCallBack(const std::string& msg) { eng::Log::info(msg == "0" ? "失败" : "成功"); }

void IosHostCallBack::OnAdStatusResult(const std::string& msg) {
  using Json = nlohmann::json;
  Json j = eng::parseJsonBounded(msg);
  if (j.is_discarded() || !j.is_object()) {
    eng::Log::error("iOS ad report dropped: not a JSON object");
    return;
  }
  AdParams p;
  p.platform = "ios";
  // Optional field: the number 12 and the string "12" both give "12", and a missing or null value
  // leaves the default.
  if (j.contains("adCode") && !j["adCode"].is_null())
    p.adCode = j["adCode"].is_string() ? j["adCode"].get<std::string>() : j["adCode"].dump();
  // The two arrays are parallel: entry k of one is the target for name k of the other. A further
  // required integer needs an entry in both and a higher loop bound.
  int AdParams::*ints[] = {&AdParams::adSource, &AdParams::adType, &AdParams::adStatus};
  const char* names[] = {"adSource", "adType", "adStatus"};
  for (int k = 0; k < 3; ++k) {
    // contains() is asked first because operator[] on a non-const object would insert the missing
    // key as null.
    const Json* v = j.contains(names[k]) ? &j[names[k]] : nullptr;
    std::optional<int> n;
    // An integer is turned back into text so that 2 and "2" go through the same readInt. 2.0 is a
    // float to the parser and is not accepted.
    if (v && v->is_number_integer()) n = KesSDKCallback::readInt(v->dump());
    else if (v && v->is_string()) n = KesSDKCallback::readInt(v->get<std::string>());
    // One bad field drops the whole report before any handler runs, so handlers do not see a
    // half-filled AdParams.
    if (!n) {
      eng::Log::error(std::string("iOS ad report dropped: ") + names[k] + " is missing or not an integer");
      return;
    }
    p.*ints[k] = *n;
  }
  if (j.contains("msg") && j["msg"].is_string() && !j["msg"].get<std::string>().empty())
    p.msg = j["msg"].get<std::string>();
  KesSDKInterface* i = iface();
  // Exactly one slot is chosen by ad type; a type without a case is ignored without a log line.
  switch (p.adType) {
    case AdParams::AD_TYPE_SPLASH:
      if (auto h = i->OnSplashResult) h(p);
      break;
    case AdParams::AD_TYPE_BANNER:
      if (auto h = i->OnBannerResult) h(p);
      break;
    case AdParams::AD_TYPE_INTERSTITIAL:
      if (auto h = i->OnIntersResult) h(p);
      break;
    case AdParams::AD_TYPE_VIDEO:
      if (auto h = i->OnVideoResult) h(p);
      break;
    case AdParams::AD_TYPE_NATIVE:
      if (auto h = i->OnNativeResult) h(p);
      break;
    default: break;
  }
}

void IosHostCallBack::bind(eng::Registry& reg) {
  reg.type<IosHostCallBack>("IosHostCallBack")
      .method("LogoInCallBack", &IosHostCallBack::LogoInCallBack)
      .method("LogoOutCallBack", &IosHostCallBack::LogoOutCallBack)
      .method("ShowVideoCallBack", &IosHostCallBack::ShowVideoCallBack)
      .method("GameCenterCallBack", &IosHostCallBack::GameCenterCallBack)
      .method("OnAdStatusResult", &IosHostCallBack::OnAdStatusResult)
      .method("IsLogin", &IosHostCallBack::IsLogin);
  KesSDK::sdkreg::readOnlyStatic(reg, "IosHostCallBack._instance", &IosHostCallBack::_instance);
}

}  // namespace KesSDK
