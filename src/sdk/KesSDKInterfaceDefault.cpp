/*
 * Answers SDK requests with log lines and client events instead of calling a real SDK. Login and
 * Logout go through the local login helpers, while most show and hide requests dispatch a
 * ClientEventType through EventManager. The ad flags answer true, so KesSDKManager goes on to the
 * show call and does not take its no-ad path. The ad methods write to no result slot themselves,
 * so a status report or reward code has to come from elsewhere.
 */
#include "sdk/KesSDKInterfaceDefault.h"

#include "platform/core/Log.h"
#include "sdk/EventManager.h"

namespace KesSDK {

namespace {
void log(const std::string& s) { eng::Log::info(s); }
// Requests without a position use the empty default params; only the float icon and the lucency ad
// pass {posx, posy}.
void event(ClientEventType t, ClientEventParams p = {}) { EventManager::Instance()->DispatchClientEvent(t, p); }
}  // namespace

void KesSDKInterfaceDefault::Login() {
  log("登录");
  loginLocally();
}
void KesSDKInterfaceDefault::Logout() {
  log("登出");
  logoutLocally();
}
void KesSDKInterfaceDefault::switchAccount() { log("切换账号"); }
void KesSDKInterfaceDefault::submitExtraData(const KESUserExtraData& userExtraData) {
  log("提交游戏中角色数据：" + userExtraData.toJsonText());
}
void KesSDKInterfaceDefault::Exit() { log("退出"); }
void KesSDKInterfaceDefault::ShowSplash() {
  log("显示闪屏");
  // Calls its own Login directly, so the manager's IsLogin check does not apply here and every
  // splash request runs loginLocally.
  Login();
}
void KesSDKInterfaceDefault::ShowBanner(const std::string& msg) {
  log("显示Banner:" + msg);
  event(ClientEventType::OpenBanner);
}
void KesSDKInterfaceDefault::HideBanner() {
  log("隐藏 HideBanner");
  event(ClientEventType::HiddenBanner);
}
bool KesSDKInterfaceDefault::getIntersFlag() { return true; }
void KesSDKInterfaceDefault::ShowInters() {
  log("显示插屏视频");
  event(ClientEventType::OpenInters);
}
bool KesSDKInterfaceDefault::getVideoFlag() { return true; }
void KesSDKInterfaceDefault::ShowReward() {
  log("显示激励视频");
  // Sends no reward code itself. The manager has already set the time scale to 0 before calling
  // this, so an answer must still arrive through OnRewardVideo.
  event(ClientEventType::OpenRewardVideo);
}
bool KesSDKInterfaceDefault::getHiddenVideoFlag() { return true; }
void KesSDKInterfaceDefault::ShowHiddenVideo() {
  log("显示隐藏激励视频");
  // The same event as ShowReward, so a listener cannot tell the two apart by type. The manager
  // keeps the reward handler of both in the one OnRewardVideo slot, so one way of answering serves
  // both.
  event(ClientEventType::OpenRewardVideo);
}
bool KesSDKInterfaceDefault::getNativeIntersFlag() { return true; }
// Only logs; unlike showBigNative it dispatches no client event.
void KesSDKInterfaceDefault::showNativeInters() { log("显示原生大图 showNativeInters"); }
bool KesSDKInterfaceDefault::getBigNativeFlag() { return true; }
void KesSDKInterfaceDefault::showBigNative() {
  log("显示原生大图 showBigNative");
  event(ClientEventType::OpenBigNative);
}
void KesSDKInterfaceDefault::hideBigNative() {
  log("关闭原生大图");
  event(ClientEventType::HidenBigNative);
}
void KesSDKInterfaceDefault::checkBigNative() { log("checkBigNative"); }
void KesSDKInterfaceDefault::ShowFloatIcon(float posx, float posy) {
  log("显示悬浮窗");
  event(ClientEventType::OpenIcon, {posx, posy});
}
void KesSDKInterfaceDefault::HideFloatIcon() {
  event(ClientEventType::HiddenIcon);
  log("隐藏悬浮窗");
}
void KesSDKInterfaceDefault::ShowNativeLucency(float posx, float posy) {
  log("显示透明原生广告");
  event(ClientEventType::ShowNativeLucency, {posx, posy});
}
void KesSDKInterfaceDefault::HideNativeLucency() {
  event(ClientEventType::HideNativeLucency);
  log("隐藏透明广告");
}
void KesSDKInterfaceDefault::CentermutualPush(int) { log("CentermutualPush"); }
void KesSDKInterfaceDefault::setGameArchive(const NullableString& GameArchiveVersion, const NullableString& data) {
  // Either text may be null; value_or makes it empty so that the line can be joined.
  log("设置游戏数据：" + GameArchiveVersion.value_or("") + "  " + data.value_or(""));
}
void KesSDKInterfaceDefault::getGameArchive(const std::string& GameArchiveVersion) {
  log("获取游戏存档：" + GameArchiveVersion);
}
void KesSDKInterfaceDefault::ClearGameArchive(const std::string&) { log("ClearGameArchive"); }
void KesSDKInterfaceDefault::UmCustomEvent(const std::string& eventId, const NullableString& eventData) {
  log("打点事件：" + eventId + " " + eventData.value_or(""));
}
void KesSDKInterfaceDefault::UmRegisterEvent(const std::string& eventName) { log("注册事件：" + eventName); }
void KesSDKInterfaceDefault::OpenMoreGame() { log("打开更多游戏"); }
void KesSDKInterfaceDefault::getGameObbRes(const std::string& version) { log("查询游戏数据：" + version); }
void KesSDKInterfaceDefault::getBlockedWords(const std::string& words) { log("getBlockedWords:" + words); }
int KesSDKInterfaceDefault::requestChannelValue() { return 0; }
void KesSDKInterfaceDefault::Openforum() { log("打开论坛"); }
bool KesSDKInterfaceDefault::isSupportExit() { return true; }
void KesSDKInterfaceDefault::setVibrator(int vibratorTime) { log("震动：" + std::to_string(vibratorTime)); }
bool KesSDKInterfaceDefault::isSingleGame() { return true; }
// The achievement and leaderboard calls from here on are ignored without even a log line.
void KesSDKInterfaceDefault::ShowAchievementUI() {}
void KesSDKInterfaceDefault::SetAchievementProgress(const std::string&, float) {}
void KesSDKInterfaceDefault::HideAchievementUI() {}
void KesSDKInterfaceDefault::ShowLeaderboards() {}
void KesSDKInterfaceDefault::HideLeaderboards() {}
void KesSDKInterfaceDefault::SetLeaderboardsProgress(const std::string&, float) {}
bool KesSDKInterfaceDefault::getCustomSwitch() { return false; }

}  // namespace KesSDK
