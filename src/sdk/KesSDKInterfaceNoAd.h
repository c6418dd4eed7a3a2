// KesSDKInterfaceNoAd: the SDK interface of the no-ad channel. Every ad is
// ready and silently skipped; a rewarded or hidden video is rewarded at once,
// inside the request (so the game never stays paused); login succeeds at once.
// Nothing reaches a native side. Made by KesSDKManager's channel rule.
#pragma once
#include "sdk/KesSDKInterface.h"

namespace KesSDK {

class KesSDKInterfaceNoAd : public KesSDKInterface {
 public:
  void Login() override;
  void Logout() override;
  void switchAccount() override;
  void submitExtraData(const KESUserExtraData& userExtraData) override;
  void Exit() override;
  void ShowSplash() override;
  void ShowBanner(const std::string& msg) override;
  void HideBanner() override;
  bool getIntersFlag() override;
  void ShowInters() override;
  bool getVideoFlag() override;
  void ShowReward() override;
  bool getHiddenVideoFlag() override;
  void ShowHiddenVideo() override;
  bool getNativeIntersFlag() override;
  void showNativeInters() override;
  bool getBigNativeFlag() override;
  void showBigNative() override;
  void hideBigNative() override;
  void checkBigNative() override;
  void ShowFloatIcon(float posx, float posy) override;
  void HideFloatIcon() override;
  void ShowNativeLucency(float posx, float posy) override;
  void HideNativeLucency() override;
  void CentermutualPush(int valueType) override;
  void setGameArchive(const NullableString& GameArchiveVersion, const NullableString& data) override;
  void getGameArchive(const std::string& GameArchiveVersion) override;
  void ClearGameArchive(const std::string& gameArchiveVersion) override;
  void UmCustomEvent(const std::string& eventId, const NullableString& eventData) override;
  void UmRegisterEvent(const std::string& eventName) override;
  void OpenMoreGame() override;
  void getGameObbRes(const std::string& version) override;
  void getBlockedWords(const std::string& words) override;
  int requestChannelValue() override;
  void Openforum() override;
  bool isSupportExit() override;
  void setVibrator(int vibratorTime) override;
  bool isSingleGame() override;
  void ShowAchievementUI() override;
  void SetAchievementProgress(const std::string& achievementId, float progress) override;
  void HideAchievementUI() override;
  void ShowLeaderboards() override;
  void HideLeaderboards() override;
  void SetLeaderboardsProgress(const std::string& achievementId, float progress) override;
  bool getCustomSwitch() override;
  std::string toString() const override { return "KesSDK.KesSDKInterfaceNoAd"; }
};

}  // namespace KesSDK
