// KesSDKManager: the one door of the game to the SDK layer (see its header).
//
// Sections:
//   the manager               Instance, the interface of the channel, login flag
//   ads                       banners, interstitials, rewarded and hidden videos,
//                             native ads
//   account, data, channel    login, archives, resources, blocked words, events
//   frame and end             the frame's work and the end of the run
#include "sdk/KesSDKManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/host/Host.h"
#include "sdk/GameSetting.h"
#include "sdk/IOSSDKManager.h"
#include "sdk/KesSDKCallback.h"
#include "sdk/KesSDKInterfaceAndroid.h"
#include "sdk/KesSDKInterfaceNoAd.h"
#include "sdk/KesSDKInterfaceRegistry.h"
#include "sdk/RegistryExtras.h"
#include "sdk/ToastMgr.h"

// The chosen SDK interface reads as its class name (null before the first request).
template <>
struct eng::FieldCodec<std::shared_ptr<KesSDK::KesSDKInterface>> {
  static Json toJson(const std::shared_ptr<KesSDK::KesSDKInterface>& v) { return v ? Json(v->toString()) : Json(); }
  // Reading works through toJson, but a write through the registry fails with this error whatever
  // the value, so reflected data cannot swap the interface under a running game.
  static void fromJson(const Json&, std::shared_ptr<KesSDK::KesSDKInterface>&, RefResolver&) {
    throw FieldError("the SDK interface is chosen by the channel");
  }
};

namespace KesSDK {

// Filled by the first Instance() call that finds a running scene. While creation fails it stays
// empty, so the next call tries again.
eng::Handle<KesSDKManager> KesSDKManager::_instance;
// Made by the first request and then kept, so a later change of the channel setting has no effect
// here. It also carries the callback slots: a new request of the same kind replaces the handler
// left by the previous one.
std::shared_ptr<KesSDKInterface> KesSDKManager::_interface;
// The video last started, for refusing a second one. It is weak on purpose: the handler in
// OnRewardVideo owns the callback set, and once that handler is replaced and the set is gone this
// pointer expires and counts as no video.
std::weak_ptr<RewardCodeCallbacks> KesSDKManager::_playing;

namespace {
const char* kNoAd = "暂时没有广告！";

// Packs the actions by position, so the parameter order must stay in step with the members of
// AdCallbacks. OnAdReward comes last and may be left out, as ShowSplash does because it has no
// reward action.
AdCallbacks eight(Action onLoad, Action onLoadSucess, Action onLoadFailed, Action onAdShow, Action onAdShowSuccess,
                  Action onAdShowFailed, Action onAdClicked, Action OnAdClosed, Action OnAdReward = nullptr) {
  return AdCallbacks{std::move(onLoad),      std::move(onLoadSucess),    std::move(onLoadFailed),
                     std::move(onAdShow),    std::move(onAdShowSuccess), std::move(onAdShowFailed),
                     std::move(onAdClicked), std::move(OnAdClosed),      std::move(OnAdReward)};
}

// A slot handler that hands a report to its callback set.
std::function<void(const AdParams&)> statusHandler(const char* operation, int adType, AdStatusCallbacks::Handles h,
                                                   AdCallbacks cb) {
  // Held by shared pointer because a std::function has to be copyable: every copy of the handler
  // then reports to the same set. The set lives as long as the last copy, normally until the next
  // request of this kind overwrites the slot.
  auto set = std::make_shared<AdStatusCallbacks>(operation, adType, h, std::move(cb));
  return [set](const AdParams& p) { set->handle(p); };
}
}  // namespace

// Creates the manager on first use. The result is null when there is no scene to hold it, so
// callers must test it, as setLogin does.
KesSDKManager* KesSDKManager::Instance() {
  if (!_instance) {
    eng::GameObject* go = eng::World::create("KesSDKManager");
    if (!go) {
      eng::Log::error("KesSDKManager: there is no running scene to put the manager in");
      return nullptr;
    }
    // Stored before the callback receiver is made, so that a nested Instance() call from there
    // would find this manager and not create a second one.
    _instance = eng::Handle<KesSDKManager>(go->addComponent<KesSDKManager>());
    // The receiver has to exist before the host is told that the game is ready, because answers
    // may follow at once. If it could not be made, the host is not told, and later calls do not
    // come back here since the manager now exists.
    const bool receiver = KesSDKCallback::InitCallback() != nullptr;
    // The login flag lives in this component and onDestroy quits the application, so the object
    // has to outlive a change of scene.
    eng::World::keepAcrossLoads(go);
    // The host's answers now have somewhere to go: a phone's activity starts its SDK on this.
    if (receiver) eng::Host::gameReady();
  }
  return _instance.get();
}

// Gives the one interface that all requests go through, choosing it on the first call. Each branch
// below must yield an object, since the result is used without a null test here and throughout the
// manager.
KesSDKInterface* KesSDKManager::_kesSDKInterface() {
  if (!_interface) {
    GameSetting* gs = GameSetting::Instance();
    // The settings object decides when there is one; otherwise the static run channel does, and
    // Android if that is unset too. With no settings and no run channel, for example, the last
    // branch below makes the Android interface.
    const ChannelType ch = gs ? gs->appChannelType : GameSetting::runChannel.value_or(ChannelType::Android);
    if (ch == ChannelType::NoAd) _interface = std::make_shared<KesSDKInterfaceNoAd>();
    else if (ch == ChannelType::TiKTok) _interface = KesSDKInterfaceRegistry::create("TiTokInterfaceMini");
    else _interface = std::make_shared<KesSDKInterfaceAndroid>();
  }
  // Logged on every call and not only when the interface is chosen. A ShowReward that finds a
  // video ready therefore writes the line three times: for the slots, for the readiness query and
  // for the request.
  eng::Log::status("KesSDKInterface:" + _interface->toString());
  return _interface.get();
}

// Goes through Instance(), so it may create the manager. Without a running scene the new state is
// dropped.
void KesSDKManager::setLogin(bool on) {
  if (KesSDKManager* m = Instance()) m->IsLogin = on;
}

// ------------------------------------------------------------------ ads

void KesSDKManager::ShowSplash(Action onLoad, Action onLoadSucess, Action onLoadFailed, Action onAdShow,
                               Action onAdShowSuccess, Action onAdShowFailed, Action onAdClicked, Action OnAdClosed) {
  KesSDKInterface* i = _kesSDKInterface();
  // The handler goes in before the request, because an interface may answer inside the call. Every
  // request in this section that takes callbacks keeps this order; the other way round, such an
  // answer would reach the previous handler or none.
  i->OnSplashResult = statusHandler(
      "ShowSplash", AdParams::AD_TYPE_SPLASH, AdStatusCallbacks::Handles::Splash,
      eight(onLoad, onLoadSucess, onLoadFailed, onAdShow, onAdShowSuccess, onAdShowFailed, onAdClicked, OnAdClosed));
  _kesSDKInterface()->ShowSplash();
}

// Only a click and a close can be followed for a banner; the remaining actions of the set stay
// empty.
void KesSDKManager::ShowBanner(const std::string& msg, Action onAdClicked, Action OnAdClosed) {
  AdCallbacks cb;
  cb.onAdClicked = std::move(onAdClicked);
  cb.OnAdClosed = std::move(OnAdClosed);
  _kesSDKInterface()->OnBannerResult =
      statusHandler("ShowBanner", AdParams::AD_TYPE_BANNER, AdStatusCallbacks::Handles::Banner, std::move(cb));
  _kesSDKInterface()->ShowBanner(msg);
}

void KesSDKManager::HidenBanner() { _kesSDKInterface()->HideBanner(); }

bool KesSDKManager::IsInterFlag() { return _kesSDKInterface()->getIntersFlag(); }

// Both slots are filled whether or not an ad is ready. When none is ready the method ends without
// a message and without running any of the actions, unlike ShowReward, so a caller that has to
// continue in that case should ask IsInterFlag first.
void KesSDKManager::ShowInters(Action closesuccess, Action onLoad, Action onLoadSucess, Action onLoadFailed,
                               Action onAdShow, Action onAdShowSuccess, Action onAdShowFailed, Action onAdClicked,
                               Action OnAdClosed, Action OnAdReward) {
  KesSDKInterface* i = _kesSDKInterface();
  i->OnIntersResult = statusHandler("ShowInters", AdParams::AD_TYPE_INTERSTITIAL, AdStatusCallbacks::Handles::Full,
                                    eight(onLoad, onLoadSucess, onLoadFailed, onAdShow, onAdShowSuccess, onAdShowFailed,
                                          onAdClicked, OnAdClosed, OnAdReward));
  // Closing is reported separately from the ad's status: this slot receives a text code, while
  // OnIntersResult receives AdParams. closesuccess therefore depends on the close code and
  // OnAdClosed on the status reports.
  auto close = std::make_shared<IntersCloseCallbacks>(std::move(closesuccess));
  i->OnIntersClose = [close](const std::string& code) { close->handle(code); };
  if (IsInterFlag()) _kesSDKInterface()->ShowInters();
}

bool KesSDKManager::IsVideoFlag() { return _kesSDKInterface()->getVideoFlag(); }

// Ends in one of three ways: refused because a video is playing, started through showVideo, or
// refused because none is ready. Both refusals show the no-ad message and run fail; after a start,
// the outcome arrives as a code in OnRewardVideo.
void KesSDKManager::ShowReward(Action success, Action fail, Action onLoad, Action onLoadSucess, Action onLoadFailed,
                               Action onAdShow, Action onAdShowSuccess, Action onAdShowFailed, Action onAdClicked,
                               Action OnAdClosed, Action OnAdReward) {
  if (videoShowing()) {
    // Another tap while a video plays: this request is refused, the playing
    // video keeps its callbacks and pays its own reward.
    noAd(fail);
    // Returning before any slot is touched is what protects the playing video: its callback set is
    // owned by the OnRewardVideo handler, and replacing that would lose the reward.
    return;
  }
  KesSDKInterface* i = _kesSDKInterface();
  i->OnVideoResult = statusHandler("ShowReward", AdParams::AD_TYPE_VIDEO, AdStatusCallbacks::Handles::Full,
                                   eight(onLoad, onLoadSucess, onLoadFailed, onAdShow, onAdShowSuccess, onAdShowFailed,
                                         onAdClicked, OnAdClosed, OnAdReward));
  // success and fail are copied, not moved, because fail is still needed below when no video is
  // ready.
  auto codes = std::make_shared<RewardCodeCallbacks>(success, fail);
  // This capture keeps the set alive after the method returns, which lets videoShowing() still
  // find it. ShowHidenVideo uses the same slot, so only one video of either kind can be waiting
  // for its code.
  i->OnRewardVideo = [codes](const std::string& code) { codes->handle(code); };
  if (IsVideoFlag()) {
    showVideo(codes, false);
  } else {
    // Comes before noAd because fail is the caller's own code and may ask for another video
    // straight away; this set should be dealt with by then.
    codes->refuse();
    noAd(fail);
  }
}

bool KesSDKManager::IsHiddenVideoFlag() { return _kesSDKInterface()->getHiddenVideoFlag(); }

// Follows the same path as ShowReward but takes no status actions. It leaves OnVideoResult alone,
// so a status handler from an earlier ShowReward stays installed.
void KesSDKManager::ShowHidenVideo(Action success, Action fail) {
  // Tests for either kind of video, since both share OnRewardVideo, and has to come before that
  // slot is overwritten.
  if (videoShowing()) {
    noAd(fail);
    return;
  }
  auto codes = std::make_shared<RewardCodeCallbacks>(success, fail);
  _kesSDKInterface()->OnRewardVideo = [codes](const std::string& code) { codes->handle(code); };
  if (IsHiddenVideoFlag()) {
    showVideo(codes, true);
  } else {
    codes->refuse();
    noAd(fail);
  }
}

bool KesSDKManager::videoShowing() {
  // Locking holds the set for the length of the test. An expired pointer gives null and so reads
  // as not showing.
  const std::shared_ptr<RewardCodeCallbacks> p = _playing.lock();
  return p && p->isShowing();
}

// Common start of rewarded and hidden videos. The caller must already have placed `codes` in
// OnRewardVideo, since the answer arrives there and _playing does not own the set.
void KesSDKManager::showVideo(const std::shared_ptr<RewardCodeCallbacks>& codes, bool hidden) {
  // Marked before the call: a local interface answers inside it.
  codes->showing();
  _playing = codes;
  // The pause has to precede the request too. With an interface that answers inside the call,
  // stopping time afterwards would leave the game paused with no further answer to come.
  eng::Time::setTimeScale(0.f);
  if (hidden) _kesSDKInterface()->ShowHiddenVideo();
  else _kesSDKInterface()->ShowReward();
}

// The common refusal of both video requests. fail runs last, after the message is out, because it
// may start new work of its own.
void KesSDKManager::noAd(const Action& fail) {
  eng::Log::info(kNoAd);
  // The toast is optional: without a toast manager the player sees nothing, but fail still runs.
  if (ToastMgr* t = ToastMgr::Instance()) t->Show(kNoAd);
  // An action may be empty, as it is for requests made by name through bind().
  if (fail) fail();
}

bool KesSDKManager::IsNativeIntersFlag() { return _kesSDKInterface()->getNativeIntersFlag(); }

// Does nothing when no ad is ready; the caller gets no sign of it.
void KesSDKManager::ShowNativeInters() {
  if (IsNativeIntersFlag()) _kesSDKInterface()->showNativeInters();
}

bool KesSDKManager::IsBigNativeFlag() { return _kesSDKInterface()->getBigNativeFlag(); }

void KesSDKManager::ShowBigNative(Action onLoad, Action onLoadSucess, Action onLoadFailed, Action onAdShow,
                                  Action onAdShowSuccess, Action onAdShowFailed, Action onAdClicked, Action OnAdClosed,
                                  Action OnAdReward) {
  _kesSDKInterface()->OnNativeResult =
      statusHandler("ShowBigNative", AdParams::AD_TYPE_NATIVE, AdStatusCallbacks::Handles::Full,
                    eight(onLoad, onLoadSucess, onLoadFailed, onAdShow, onAdShowSuccess, onAdShowFailed, onAdClicked,
                          OnAdClosed, OnAdReward));
  // As with ShowInters, the handler is installed even if nothing is ready, and then no action is
  // run from here.
  if (IsBigNativeFlag()) _kesSDKInterface()->showBigNative();
}

void KesSDKManager::HidenBigNative() { _kesSDKInterface()->hideBigNative(); }
void KesSDKManager::checkBigNative() { _kesSDKInterface()->checkBigNative(); }

void KesSDKManager::ShowFloatIcon(float x, float y, Action onLoad, Action onLoadSucess, Action onLoadFailed,
                                  Action onAdShow, Action onAdShowSuccess, Action onAdShowFailed, Action onAdClicked,
                                  Action OnAdClosed, Action OnAdReward) {
  // No readiness query exists for the float icon, nor for ShowNativeLucency below: the request is
  // always passed on, and any failure can only come back through the status handler.
  _kesSDKInterface()->OnFloatIconResult =
      statusHandler("ShowFloatIcon", AdParams::AD_TYPE_FLOAT_ICON, AdStatusCallbacks::Handles::Full,
                    eight(onLoad, onLoadSucess, onLoadFailed, onAdShow, onAdShowSuccess, onAdShowFailed, onAdClicked,
                          OnAdClosed, OnAdReward));
  _kesSDKInterface()->ShowFloatIcon(x, y);
}

void KesSDKManager::HidenFloatIcon() { _kesSDKInterface()->HideFloatIcon(); }

void KesSDKManager::ShowNativeLucency(float x, float y, Action onLoad, Action onLoadSucess, Action onLoadFailed,
                                      Action onAdShow, Action onAdShowSuccess, Action onAdShowFailed,
                                      Action onAdClicked, Action OnAdClosed, Action OnAdReward) {
  _kesSDKInterface()->OnNativeLucencyResult =
      statusHandler("ShowNativeLucency", AdParams::AD_TYPE_NATIVE_LUCENCY, AdStatusCallbacks::Handles::Full,
                    eight(onLoad, onLoadSucess, onLoadFailed, onAdShow, onAdShowSuccess, onAdShowFailed, onAdClicked,
                          OnAdClosed, OnAdReward));
  _kesSDKInterface()->ShowNativeLucency(x, y);
}

void KesSDKManager::HideNativeLucency() { _kesSDKInterface()->HideNativeLucency(); }
// Three methods share one interface call and differ only in the number: 1 for CentermutualPush, 2
// for SelectmutualPush, 3 for HiddenMutualPush. The numbers are passed on as they are, so they
// must stay in agreement with the receiving side.
void KesSDKManager::SelectmutualPush() { _kesSDKInterface()->CentermutualPush(2); }
void KesSDKManager::CentermutualPush() { _kesSDKInterface()->CentermutualPush(1); }
void KesSDKManager::HiddenMutualPush() { _kesSDKInterface()->CentermutualPush(3); }
void KesSDKManager::OpenMoreGame() { _kesSDKInterface()->OpenMoreGame(); }

// ------------------------------------------------------------------ account, data, channel

void KesSDKManager::Login() {
  eng::Log::info("Kesian HostSDK版本号：1.2.1");
  // A repeated login ends here without reaching the interface. Login() does not set the flag
  // itself; setLogin is the way to change it once the outcome is known.
  if (IsLogin) {
    eng::Log::info("玩家已经登录");
    return;
  }
  _kesSDKInterface()->Login();
}

void KesSDKManager::LogOut() {
  // Ignored without a message when nobody is logged in. The flag is not cleared on this line, as
  // the call only passes the request on.
  if (IsLogin) _kesSDKInterface()->Logout();
}

void KesSDKManager::SwitchAccount() {
  if (IsLogin) _kesSDKInterface()->switchAccount();
  else eng::Log::info("玩家未登录，请直接登录账号，无需切换账号");
}

void KesSDKManager::submitExtraData(const KESUserExtraData& data) { _kesSDKInterface()->submitExtraData(data); }
void KesSDKManager::Exit() { _kesSDKInterface()->Exit(); }

// Setting, getting and clearing an archive share this one slot. An answer goes to the callback of
// the latest archive request, whichever of the three it was, so overlapping requests cannot be
// told apart.
void KesSDKManager::installArchive(std::function<void(const std::string&)> callback) {
  _kesSDKInterface()->OnGameArchiveResult = [callback](const std::string& msg) {
    // {"gameArchive": text}; an empty message or a missing or null member is no archive.
    std::string archive;
    // An empty message skips the parsing but still reaches the callback, with an empty text. A
    // caller thus hears that there is no archive.
    if (!msg.empty()) {
      nlohmann::json j = eng::parseJsonBounded(msg);
      // A malformed answer, or valid JSON such as [1] that is not an object, is logged and the
      // callback is not run. That keeps a damaged answer distinct from an absent archive. The log
      // line is clipped to keep a large archive out of it.
      if (j.is_discarded() || !j.is_object()) {
        eng::Log::error("game archive answer dropped: not a JSON object: " + eng::Log::clip(msg, 300));
        return;
      }
      // A text member is handed over unquoted; anything else is turned back into compact JSON. So
      // {"gameArchive":"abc"} gives abc, and {"gameArchive":{"lv":3}} gives {"lv":3}. The replace
      // handler substitutes invalid UTF-8 where dump would otherwise throw.
      if (j.contains("gameArchive") && !j["gameArchive"].is_null())
        archive = j["gameArchive"].is_string()
                      ? j["gameArchive"].get<std::string>()
                      : j["gameArchive"].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (callback) callback(archive);
  };
}

void KesSDKManager::SetGameArchive(const NullableString& id, const NullableString& data,
                                   std::function<void(const std::string&)> callback) {
  installArchive(std::move(callback));
  _kesSDKInterface()->setGameArchive(id, data);
}

void KesSDKManager::GetGameArchive(const std::string& id, std::function<void(const std::string&)> callback) {
  installArchive(std::move(callback));
  _kesSDKInterface()->getGameArchive(id);
}

void KesSDKManager::ClearGameArchive(const std::string& id, std::function<void(const std::string&)> callback) {
  installArchive(std::move(callback));
  _kesSDKInterface()->ClearGameArchive(id);
}

void KesSDKManager::getGameObbRes(const std::string& version, std::function<void(const std::string&)> callback) {
  // The wrapper is installed even for an empty callback, so a late answer cannot reach the
  // callback of an earlier request. The message is passed on unparsed, unlike an archive answer.
  _kesSDKInterface()->OnResourceResult = [callback](const std::string& msg) {
    if (callback) callback(msg);
  };
  _kesSDKInterface()->getGameObbRes(version);
}

void KesSDKManager::GetBlockedWords(const NullableString& str, std::function<void(bool, bool)> callback) {
  _kesSDKInterface()->OnBlockedWordsResult = [callback](bool reqSuccess, bool isContain) {
    if (callback) callback(reqSuccess, isContain);
  };
  // Null and empty both become the word "default", so the interface is not given an empty text.
  // Any other text goes through unchanged.
  _kesSDKInterface()->getBlockedWords(!str || str->empty() ? std::string("default") : *str);
}

int KesSDKManager::RequestChannelValue() { return _kesSDKInterface()->requestChannelValue(); }
bool KesSDKManager::isSingleGame() { return _kesSDKInterface()->isSingleGame(); }
bool KesSDKManager::getCustomSwitch() { return _kesSDKInterface()->getCustomSwitch(); }

void KesSDKManager::UmCustomeEvent(const std::string& eventId) {
  // A null payload, not an empty object, marks an event without data.
  _kesSDKInterface()->UmCustomEvent(eventId, std::nullopt);
}

void KesSDKManager::UmCustomeEvents(const std::string& eventId, const std::string& label) {
  nlohmann::ordered_json j;
  // The event id also serves as the key: id "level" with label "3" sends {"level":"3"}.
  j[eventId] = label;
  _kesSDKInterface()->UmCustomEvent(eventId, j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void KesSDKManager::UmCustomeEventDictionary(const std::string& eventId,
                                             const std::vector<std::pair<std::string, std::string>>& dictionary) {
  // Made an object explicitly, because an untouched JSON value is null: an empty dictionary then
  // sends {} and not the text null.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // Keys keep the order in which they were given. A repeated key keeps its first place but takes
  // the last value: a=1, b=2, a=3 gives {"a":"3","b":"2"}.
  for (const auto& [k, v] : dictionary) j[k] = v;
  _kesSDKInterface()->UmCustomEvent(eventId, j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void KesSDKManager::ShowAchievementUI() { _kesSDKInterface()->ShowAchievementUI(); }
void KesSDKManager::SetAchievementProgress(const std::string& achievementId, float progress) {
  _kesSDKInterface()->SetAchievementProgress(achievementId, progress);
}
int KesSDKManager::getWidth() { return eng::Screen::width(); }
int KesSDKManager::getHeight() { return eng::Screen::height(); }

void KesSDKManager::CloudUpload(const std::string&, const std::string&) { IOSSDKManager::Instance(); }
std::string KesSDKManager::Cloudload(const std::string&) {
  IOSSDKManager::Instance();
  return "";
}
void KesSDKManager::Rate(const std::string&) { IOSSDKManager::Instance(); }
void KesSDKManager::CopyCommentContent() { IOSSDKManager::Instance(); }
void KesSDKManager::UmCustomEventIOS(const std::string&, const std::string&) { IOSSDKManager::Instance(); }
void KesSDKManager::GameCenter() { IOSSDKManager::Instance(); }

// ------------------------------------------------------------------ frame and end

void KesSDKManager::onFrame() {
  // The keys count on Android only. Exit() passes the wish to the interface and does not itself
  // end the application, so the interface decides what follows.
  const bool android = eng::Application::platform() == eng::Platform::Android;
  if (android && eng::Input::getKeyDown("Escape")) Exit();
  if (android && eng::Input::getKeyDown("Home")) Exit();
}

// Destroying the manager ends the whole application, so its object must not be removed just to
// reset the SDK state.
void KesSDKManager::onDestroy() { eng::Application::quit(); }

// Makes the manager reachable by name. The strings are what callers look up, so their spelling,
// such as HidenBanner or UmCustomeEvent, has to stay even if a C++ method is renamed.
void KesSDKManager::bind(eng::Registry& reg) {
  reg.type<KesSDKManager>("KesSDKManager")
      .field("IsLogin", &KesSDKManager::IsLogin)
      .method("HidenBanner", &KesSDKManager::HidenBanner)
      .method("IsInterFlag", &KesSDKManager::IsInterFlag)
      .method("IsVideoFlag", &KesSDKManager::IsVideoFlag)
      .method("IsHiddenVideoFlag", &KesSDKManager::IsHiddenVideoFlag)
      .method("IsNativeIntersFlag", &KesSDKManager::IsNativeIntersFlag)
      .method("ShowNativeInters", &KesSDKManager::ShowNativeInters)
      .method("IsBigNativeFlag", &KesSDKManager::IsBigNativeFlag)
      .method("HidenBigNative", &KesSDKManager::HidenBigNative)
      .method("checkBigNative", &KesSDKManager::checkBigNative)
      .method("HidenFloatIcon", &KesSDKManager::HidenFloatIcon)
      .method("HideNativeLucency", &KesSDKManager::HideNativeLucency)
      .method("SelectmutualPush", &KesSDKManager::SelectmutualPush)
      .method("CentermutualPush", &KesSDKManager::CentermutualPush)
      .method("HiddenMutualPush", &KesSDKManager::HiddenMutualPush)
      .method("OpenMoreGame", &KesSDKManager::OpenMoreGame)
      .method("Login", &KesSDKManager::Login)
      .method("LogOut", &KesSDKManager::LogOut)
      .method("SwitchAccount", &KesSDKManager::SwitchAccount)
      .method("Exit", &KesSDKManager::Exit)
      .method("RequestChannelValue", &KesSDKManager::RequestChannelValue)
      .method("isSingleGame", &KesSDKManager::isSingleGame)
      .method("getCustomSwitch", &KesSDKManager::getCustomSwitch)
      .method("UmCustomeEvent", &KesSDKManager::UmCustomeEvent)
      .method("ShowAchievementUI", &KesSDKManager::ShowAchievementUI)
      .method("getWidth", &KesSDKManager::getWidth)
      .method("getHeight", &KesSDKManager::getHeight)
      .method("Cloudload", &KesSDKManager::Cloudload)
      .method("Rate", &KesSDKManager::Rate)
      .method("CopyCommentContent", &KesSDKManager::CopyCommentContent)
      .method("GameCenter", &KesSDKManager::GameCenter);
  // Requests whose C++ form also takes callbacks: reachable without them.
  KesSDK::sdkreg::operation<KesSDKManager>(reg, "ShowSplash", [](KesSDKManager& m) { m.ShowSplash(); });
  KesSDK::sdkreg::operation<KesSDKManager>(reg, "ShowBanner",
                                           [](KesSDKManager& m, const std::string& id) { m.ShowBanner(id); });
  KesSDK::sdkreg::operation<KesSDKManager>(reg, "ShowInters", [](KesSDKManager& m) { m.ShowInters(); });
  // Called with no actions at all: the video still plays and pauses the game, but no success or
  // fail action of a caller is run.
  KesSDK::sdkreg::operation<KesSDKManager>(reg, "ShowReward", [](KesSDKManager& m) { m.ShowReward(); });
  KesSDK::sdkreg::operation<KesSDKManager>(reg, "ShowHidenVideo", [](KesSDKManager& m) { m.ShowHidenVideo(); });
  KesSDK::sdkreg::operation<KesSDKManager>(reg, "ShowBigNative", [](KesSDKManager& m) { m.ShowBigNative(); });
  // Still installs an archive handler, one with an empty callback, so a call by name takes the
  // slot from a C++ caller that is waiting for its answer.
  KesSDK::sdkreg::operation<KesSDKManager>(reg, "GetGameArchive",
                                           [](KesSDKManager& m, const std::string& id) { m.GetGameArchive(id); });
  KesSDK::sdkreg::operation<KesSDKManager>(reg, "ClearGameArchive",
                                           [](KesSDKManager& m, const std::string& id) { m.ClearGameArchive(id); });
  KesSDK::sdkreg::operation<KesSDKManager>(reg, "getGameObbRes",
                                           [](KesSDKManager& m, const std::string& v) { m.getGameObbRes(v); });
  KesSDK::sdkreg::operation<KesSDKManager>(reg, "GetBlockedWords",
                                           [](KesSDKManager& m, const std::string& s) { m.GetBlockedWords(s); });
  KesSDK::sdkreg::readOnlyStatic(reg, "KesSDKManager._instance", &KesSDKManager::_instance);
  // Shown through the codec at the top of this file: the class name once an interface is chosen,
  // null before that.
  KesSDK::sdkreg::readOnlyStatic(reg, "KesSDKManager._interface", &KesSDKManager::_interface);
}

}  // namespace KesSDK
