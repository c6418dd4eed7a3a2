/*
 * Lets the game run without ads by answering video requests with a reward code and leaving the
 * other ad calls empty. ShowReward and ShowHiddenVideo go through rewardNow, which runs the
 * handler KesSDKManager installed just before, so the code arrives before the show call returns.
 * The flags answer true to lead the manager to that call. Login and Logout use the local helpers.
 */
#include "sdk/KesSDKInterfaceNoAd.h"

#include "platform/core/Log.h"
#include "sdk/KesSDKManager.h"

namespace KesSDK {

namespace {
// The reward code "1" to the current interface's rewarded-video slot.
void rewardNow() {
  // A free function has no object of its own, so it takes the slot from the interface the manager
  // currently holds.
  KesSDKInterface* i = KesSDKManager::_kesSDKInterface();
  // Copied before the call, so a reward callback that asks for another video can replace the slot
  // while this handler is still running.
  KesSDKInterface::RewardVideo handler = i ? i->OnRewardVideo : nullptr;
  if (handler) handler("1");
}
}  // namespace

void KesSDKInterfaceNoAd::Login() {
  eng::Log::info("登录");
  loginLocally();
}
void KesSDKInterfaceNoAd::Logout() {
  eng::Log::info("登出");
  logoutLocally();
}
void KesSDKInterfaceNoAd::switchAccount() {}
void KesSDKInterfaceNoAd::submitExtraData(const KESUserExtraData& userExtraData) {
  eng::Log::info("提交游戏中角色数据：" + userExtraData.toJsonText());
}
void KesSDKInterfaceNoAd::Exit() {}
void KesSDKInterfaceNoAd::ShowSplash() {}
void KesSDKInterfaceNoAd::ShowBanner(const std::string&) {}
void KesSDKInterfaceNoAd::HideBanner() {}
bool KesSDKInterfaceNoAd::getIntersFlag() { return true; }
// The manager does not pause the game for an interstitial, so doing nothing here cannot leave it
// stopped.
void KesSDKInterfaceNoAd::ShowInters() {}
// Has to stay true: with false the manager would show the no-ad toast and run fail instead of
// giving the reward.
bool KesSDKInterfaceNoAd::getVideoFlag() { return true; }
void KesSDKInterfaceNoAd::ShowReward() { rewardNow(); }
bool KesSDKInterfaceNoAd::getHiddenVideoFlag() { return true; }
// Answered like a rewarded video: the manager has paused the game for it and
// only a reward code lets it run again.
void KesSDKInterfaceNoAd::ShowHiddenVideo() { rewardNow(); }
bool KesSDKInterfaceNoAd::getNativeIntersFlag() { return true; }
void KesSDKInterfaceNoAd::showNativeInters() {}
bool KesSDKInterfaceNoAd::getBigNativeFlag() { return true; }
void KesSDKInterfaceNoAd::showBigNative() {}
void KesSDKInterfaceNoAd::hideBigNative() {}
void KesSDKInterfaceNoAd::checkBigNative() {}
void KesSDKInterfaceNoAd::ShowFloatIcon(float, float) {}
void KesSDKInterfaceNoAd::HideFloatIcon() {}
void KesSDKInterfaceNoAd::ShowNativeLucency(float, float) {}
void KesSDKInterfaceNoAd::HideNativeLucency() {}
void KesSDKInterfaceNoAd::CentermutualPush(int) {}
void KesSDKInterfaceNoAd::setGameArchive(const NullableString&, const NullableString&) {}
void KesSDKInterfaceNoAd::getGameArchive(const std::string&) {}
void KesSDKInterfaceNoAd::ClearGameArchive(const std::string&) {}
void KesSDKInterfaceNoAd::UmCustomEvent(const std::string&, const NullableString&) {}
void KesSDKInterfaceNoAd::UmRegisterEvent(const std::string&) {}
void KesSDKInterfaceNoAd::OpenMoreGame() {}
void KesSDKInterfaceNoAd::getGameObbRes(const std::string&) {}
void KesSDKInterfaceNoAd::getBlockedWords(const std::string&) {}
int KesSDKInterfaceNoAd::requestChannelValue() { return 0; }
void KesSDKInterfaceNoAd::Openforum() {}
bool KesSDKInterfaceNoAd::isSupportExit() { return true; }
void KesSDKInterfaceNoAd::setVibrator(int) {}
bool KesSDKInterfaceNoAd::isSingleGame() { return true; }
void KesSDKInterfaceNoAd::ShowAchievementUI() {}
void KesSDKInterfaceNoAd::SetAchievementProgress(const std::string&, float) {}
void KesSDKInterfaceNoAd::HideAchievementUI() {}
void KesSDKInterfaceNoAd::ShowLeaderboards() {}
void KesSDKInterfaceNoAd::HideLeaderboards() {}
void KesSDKInterfaceNoAd::SetLeaderboardsProgress(const std::string&, float) {}
bool KesSDKInterfaceNoAd::getCustomSwitch() { return false; }

}  // namespace KesSDK
