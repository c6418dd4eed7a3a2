/*
 * Carries the game's SDK requests to the Android activity held in jo. A request becomes a numeric
 * code plus one text and goes through SendMessageToAndroid and SDKCall to a single activity
 * method; nothing comes back from that call, and native results arrive separately through
 * KesSDKCallback. Questions go through SDKCallBool or SDKCallInt, which call an activity method by
 * name and return its answer at once. These wrappers turn exceptions into error lines, so a failed
 * native call does not stop the game.
 */
#include "sdk/KesSDKInterfaceAndroid.h"

#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "sdk/SendAndroid.h"
#include "sdk/WireCodes.h"

namespace KesSDK {

using Json = nlohmann::json;

// The activity is fetched once, here, and used for the calls below. Without one the object is
// still built, and the error line is the only sign at this point.
KesSDKInterfaceAndroid::KesSDKInterfaceAndroid() : jo(eng::Host::currentActivity()) {
  if (!jo) eng::Log::error("KesSDKInterfaceAndroid: the host application has no activity; every native call will fail");
}

// The caller gets no sign of failure: a std::exception ends in the log and the method returns
// normally.
void KesSDKInterfaceAndroid::SDKCall(const std::string& method, const Json& params) {
  try {
    eng::Host::callVoid(jo, method, params);
  } catch (const std::exception& e) {
    eng::Log::error(std::string("SDKCall ") + method + ": " + e.what());
  }
}

// A failed call reads as false, so callers see "not available" and cannot tell it from a real no.
bool KesSDKInterfaceAndroid::SDKCallBool(const std::string& method) {
  try {
    return eng::Host::callBool(jo, method);
  } catch (const std::exception& e) {
    eng::Log::error(std::string("SDKCall ") + method + ": " + e.what());
    return false;
  }
}

// A failed call gives 0, which a caller cannot tell from a native answer of 0.
int KesSDKInterfaceAndroid::SDKCallInt(const std::string& method) {
  try {
    return eng::Host::callInt(jo, method);
  } catch (const std::exception& e) {
    eng::Log::error(std::string("SDKCall ") + method + ": " + e.what());
    return 0;
  }
}

void KesSDKInterfaceAndroid::SendMessageToAndroid(int Type, const std::string& msg) {
  // The array holds the native method's arguments by position: code first, then text. Requests
  // without data still pass "", so the argument count stays at two.
  SDKCall(wire::kMessageMethod, Json::array({Type, msg}));
}

// The members keep this order: 1.5 and 2 give {"PosX":1.5,"PosY":2.0}. Widening to double shows
// the float's exact value, so 0.1f prints as 0.10000000149011612.
std::string KesSDKInterfaceAndroid::positionJson(float posx, float posy) {
  nlohmann::ordered_json j;
  j["PosX"] = static_cast<double>(posx);
  j["PosY"] = static_cast<double>(posy);
  return j.dump();
}

// Nests the event data as real JSON instead of a quoted string: id "buy" with data {"n":1} gives
// {"eventId":"buy","data":{"n":1}}. Null or empty data leaves the "data" member out altogether.
std::string KesSDKInterfaceAndroid::customEventJson(const std::string& eventId, const NullableString& eventData) {
  nlohmann::ordered_json j;
  j["eventId"] = eventId;
  if (eventData && !eventData->empty()) {
    // The last argument turns parse exceptions off; bad input comes back as a discarded value
    // instead. Any JSON value is accepted, not just objects: the text 12 becomes the number 12.
    auto data = nlohmann::ordered_json::parse(*eventData, nullptr, false);
    if (data.is_discarded()) {
      // Kept as text rather than lost.
      eng::Log::error("UmCustomEvent " + eventId + ": event data is not JSON, sent as text: " + *eventData);
      j["data"] = *eventData;
    } else {
      j["data"] = std::move(data);
    }
  }
  // The replace handler matters because this runs before SDKCall's try block is entered: invalid
  // UTF-8 in the id or in data kept as text would otherwise throw into the game.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void KesSDKInterfaceAndroid::Login() { SendMessageToAndroid(SendAndroid::Login, ""); }
void KesSDKInterfaceAndroid::Logout() { SendMessageToAndroid(SendAndroid::onLogout, ""); }
void KesSDKInterfaceAndroid::switchAccount() { SendMessageToAndroid(SendAndroid::switchAccount, ""); }
void KesSDKInterfaceAndroid::submitExtraData(const KESUserExtraData& userExtraData) {
  // The record travels as JSON text inside the message's single text argument, not as a nested
  // object.
  SendMessageToAndroid(SendAndroid::submitExtraData, userExtraData.toJsonText());
}
void KesSDKInterfaceAndroid::Exit() { SendMessageToAndroid(SendAndroid::Exit, ""); }
void KesSDKInterfaceAndroid::ShowSplash() { SendMessageToAndroid(SendAndroid::ShowSplash, ""); }
// Some codes are named differently from the method that sends them, as BannerAD here, so search by
// the code when tracing a request.
void KesSDKInterfaceAndroid::ShowBanner(const std::string& msg) { SendMessageToAndroid(SendAndroid::BannerAD, msg); }
void KesSDKInterfaceAndroid::HideBanner() { SendMessageToAndroid(SendAndroid::HideBanner, ""); }
// The flag questions pass the activity method's name as a plain string, so the compiler cannot
// catch a misspelling.
bool KesSDKInterfaceAndroid::getIntersFlag() { return SDKCallBool("getIntersFlag"); }
void KesSDKInterfaceAndroid::ShowInters() { SendMessageToAndroid(SendAndroid::ShowInterVideo, ""); }
bool KesSDKInterfaceAndroid::getVideoFlag() { return SDKCallBool("getVideoFlag"); }
void KesSDKInterfaceAndroid::ShowReward() { SendMessageToAndroid(SendAndroid::ShowRewardedVideo, ""); }
bool KesSDKInterfaceAndroid::getHiddenVideoFlag() { return SDKCallBool("getHiddenVideoFlag"); }
void KesSDKInterfaceAndroid::ShowHiddenVideo() { SendMessageToAndroid(SendAndroid::showHiddenVideo, ""); }
bool KesSDKInterfaceAndroid::getNativeIntersFlag() { return SDKCallBool("getNativeIntersFlag"); }
void KesSDKInterfaceAndroid::showNativeInters() { SendMessageToAndroid(SendAndroid::showNativeInters, ""); }
bool KesSDKInterfaceAndroid::getBigNativeFlag() { return SDKCallBool("getBigNativeFlag"); }
void KesSDKInterfaceAndroid::showBigNative() { SendMessageToAndroid(SendAndroid::showBigNative, ""); }
void KesSDKInterfaceAndroid::hideBigNative() { SendMessageToAndroid(SendAndroid::hideBigNative, ""); }
void KesSDKInterfaceAndroid::checkBigNative() { SendMessageToAndroid(SendAndroid::checkBigNative, ""); }
void KesSDKInterfaceAndroid::ShowFloatIcon(float posx, float posy) {
  SendMessageToAndroid(SendAndroid::ShowFloatIcon, positionJson(posx, posy));
}
void KesSDKInterfaceAndroid::HideFloatIcon() { SendMessageToAndroid(SendAndroid::HideFloatIcon, ""); }
void KesSDKInterfaceAndroid::ShowNativeLucency(float posx, float posy) {
  SendMessageToAndroid(SendAndroid::ShowNativeLucency, positionJson(posx, posy));
}
void KesSDKInterfaceAndroid::HideNativeLucency() { SendMessageToAndroid(SendAndroid::HideNativeLucency, ""); }
void KesSDKInterfaceAndroid::CentermutualPush(int valueType) {
  // Numbers travel as decimal text because the message has only a text payload: 3 is sent as "3".
  SendMessageToAndroid(SendAndroid::SelectmutualPush, std::to_string(valueType));
}
void KesSDKInterfaceAndroid::setGameArchive(const NullableString& GameArchiveVersion, const NullableString& data) {
  // Version and data share one text, joined by an underscore: "3" and "abc" give "3_abc". A null
  // part counts as empty, so two nulls give "_".
  SendMessageToAndroid(SendAndroid::setGameArchive, GameArchiveVersion.value_or("") + "_" + data.value_or(""));
}
void KesSDKInterfaceAndroid::getGameArchive(const std::string& GameArchiveVersion) {
  SendMessageToAndroid(SendAndroid::getGameArchive, GameArchiveVersion);
}
void KesSDKInterfaceAndroid::ClearGameArchive(const std::string& gameArchiveVersion) {
  SendMessageToAndroid(SendAndroid::ClearGameArchive, gameArchiveVersion);
}
void KesSDKInterfaceAndroid::UmCustomEvent(const std::string& eventId, const NullableString& eventData) {
  // The data is checked and wrapped before sending; data that is not JSON is logged but the event
  // still goes out.
  SendMessageToAndroid(SendAndroid::UmCustomEvent, customEventJson(eventId, eventData));
}
void KesSDKInterfaceAndroid::UmRegisterEvent(const std::string& eventName) {
  SendMessageToAndroid(SendAndroid::UmRegisterEvent, eventName);
}
void KesSDKInterfaceAndroid::OpenMoreGame() { SendMessageToAndroid(SendAndroid::OpenMoreGame, ""); }
void KesSDKInterfaceAndroid::getGameObbRes(const std::string& version) {
  SendMessageToAndroid(SendAndroid::getGameObbRes, version);
}
void KesSDKInterfaceAndroid::getBlockedWords(const std::string& words) {
  SendMessageToAndroid(SendAndroid::getBlockedWords, words);
}
// Answers at once, unlike the coded requests; 0 also stands for a failed call.
int KesSDKInterfaceAndroid::requestChannelValue() { return SDKCallInt("requestChannelValue"); }
void KesSDKInterfaceAndroid::Openforum() { SendMessageToAndroid(SendAndroid::OpenMoment, ""); }
bool KesSDKInterfaceAndroid::isSupportExit() { return SDKCallBool("isSupportExit"); }
void KesSDKInterfaceAndroid::setVibrator(int vibratorTime) {
  // The number is passed on unchanged, with no range check here.
  SendMessageToAndroid(SendAndroid::setVibrator, std::to_string(vibratorTime));
}
bool KesSDKInterfaceAndroid::isSingleGame() { return SDKCallBool("isSingleGame"); }
// Achievements and leaderboards do not exist on Android.
void KesSDKInterfaceAndroid::ShowAchievementUI() {}
// These overrides must exist because the interface declares them pure virtual; calls are ignored
// without a log line.
void KesSDKInterfaceAndroid::SetAchievementProgress(const std::string&, float) {}
void KesSDKInterfaceAndroid::HideAchievementUI() {}
void KesSDKInterfaceAndroid::ShowLeaderboards() {}
void KesSDKInterfaceAndroid::HideLeaderboards() {}
void KesSDKInterfaceAndroid::SetLeaderboardsProgress(const std::string&, float) {}
bool KesSDKInterfaceAndroid::getCustomSwitch() { return SDKCallBool("getCustomSwitch"); }

}  // namespace KesSDK
