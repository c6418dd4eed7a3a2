/*
 * Answers the SDK interface on iOS with almost no effect of its own: most methods only ask for
 * IOSSDKManager::Instance(), and none hands its arguments to it. The ad flags read false, which
 * makes KesSDKManager skip the interstitial and native calls and send rewarded and hidden videos
 * down its no-ad path. Requests the manager makes without asking a flag, such as the banner and
 * the float icon, still arrive here and end at that same Instance() call. The archive query is the
 * one method that answers through a result slot.
 */
#include "sdk/KesSDKInterfaceIOS.h"

#include "platform/core/Log.h"
#include "sdk/IOSSDKManager.h"

namespace KesSDK {

void KesSDKInterfaceIOS::Login() { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::Logout() { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::switchAccount() { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::submitExtraData(const KESUserExtraData&) { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::Exit() { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::ShowSplash() { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::ShowBanner(const std::string&) { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::HideBanner() { IOSSDKManager::Instance(); }
// With false, the manager's ShowInters installs its handlers but does not make the show call.
bool KesSDKInterfaceIOS::getIntersFlag() {
  IOSSDKManager::Instance();
  return false;
}
void KesSDKInterfaceIOS::ShowInters() { IOSSDKManager::Instance(); }
// With false, the manager's ShowReward leaves the time scale alone, shows the no-ad toast and runs
// the caller's fail.
bool KesSDKInterfaceIOS::getVideoFlag() {
  IOSSDKManager::Instance();
  return false;
}
void KesSDKInterfaceIOS::ShowReward() { IOSSDKManager::Instance(); }
// No video plays on iOS here and ShowHiddenVideo does nothing, so a hidden
// video must not read as ready: the manager would pause the game for a reward
// code that never comes. Answering false takes the "no ad" path instead.
bool KesSDKInterfaceIOS::getHiddenVideoFlag() {
  IOSSDKManager::Instance();
  return false;
}
void KesSDKInterfaceIOS::ShowHiddenVideo() {}
bool KesSDKInterfaceIOS::getNativeIntersFlag() {
  IOSSDKManager::Instance();
  return false;
}
void KesSDKInterfaceIOS::showNativeInters() { IOSSDKManager::Instance(); }
bool KesSDKInterfaceIOS::getBigNativeFlag() {
  IOSSDKManager::Instance();
  return false;
}
void KesSDKInterfaceIOS::showBigNative() { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::hideBigNative() { IOSSDKManager::Instance(); }
// Empty, like ShowHiddenVideo and UmRegisterEvent: not even the IOSSDKManager singleton is asked
// for.
void KesSDKInterfaceIOS::checkBigNative() {}
void KesSDKInterfaceIOS::ShowFloatIcon(float, float) { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::HideFloatIcon() {
  eng::Log::info("关闭图标/Hide Float Icon");
  IOSSDKManager::Instance();
}
void KesSDKInterfaceIOS::ShowNativeLucency(float, float) { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::HideNativeLucency() {
  eng::Log::info("关闭透明原生/Hide Native Lucency");
  IOSSDKManager::Instance();
}
void KesSDKInterfaceIOS::CentermutualPush(int) { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::setGameArchive(const NullableString&, const NullableString&) { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::getGameArchive(const std::string&) {
  IOSSDKManager::Instance();
  // The copy keeps the handler alive while it runs. A callback that starts another archive request
  // replaces the slot, which would otherwise destroy the function being executed.
  KesSDKInterface::GameArchiveResult handler = OnGameArchiveResult;
  // Answers inside the request. The manager's handler reads the empty message as no archive, so
  // the caller's callback gets empty text at once and is not left waiting.
  if (handler) handler("");
}
void KesSDKInterfaceIOS::ClearGameArchive(const std::string&) { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::UmCustomEvent(const std::string&, const NullableString&) { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::UmRegisterEvent(const std::string&) {}
void KesSDKInterfaceIOS::OpenMoreGame() { eng::Log::info("ios端SDK未实现更多游戏接口"); }
void KesSDKInterfaceIOS::getGameObbRes(const std::string&) { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::getBlockedWords(const std::string&) { IOSSDKManager::Instance(); }
int KesSDKInterfaceIOS::requestChannelValue() {
  IOSSDKManager::Instance();
  // The default and no-ad interfaces give 0 here, so callers can see a different channel value on
  // iOS.
  return 1;
}
void KesSDKInterfaceIOS::Openforum() { IOSSDKManager::Instance(); }
bool KesSDKInterfaceIOS::isSupportExit() {
  IOSSDKManager::Instance();
  return true;
}
void KesSDKInterfaceIOS::setVibrator(int vibratorTime) {
  eng::Log::info("ios端SDK未实现振动功能：vibratorTime" + std::to_string(vibratorTime));
}
bool KesSDKInterfaceIOS::isSingleGame() {
  IOSSDKManager::Instance();
  return true;
}
void KesSDKInterfaceIOS::ShowAchievementUI() { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::SetAchievementProgress(const std::string&, float) { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::HideAchievementUI() { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::ShowLeaderboards() { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::HideLeaderboards() { IOSSDKManager::Instance(); }
void KesSDKInterfaceIOS::SetLeaderboardsProgress(const std::string&, float) { IOSSDKManager::Instance(); }
bool KesSDKInterfaceIOS::getCustomSwitch() {
  IOSSDKManager::Instance();
  return false;
}

}  // namespace KesSDK
