// KesSDKInterface: the publisher SDK as the game sees it. The result slots
// hold at most one handler each (assigning replaces; the latest request of a
// kind gets every later report of that kind) and are filled by KesSDKManager
// and FirstIn; the operations are the SDK's requests, in their fixed order,
// each overridden by every implementation (Android bridge, no-ad, desktop,
// iOS).
//
// Made once per run by KesSDKManager's channel rule (or by a test), shared by
// everyone through KesSDKManager::_kesSDKInterface(). Main thread.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "sdk/AdParams.h"
#include "sdk/KESUserExtraData.h"

namespace KesSDK {

class KesSDKInterface {
 public:
  // Handler shapes of the slots.
  using InitSDKSuccessful = std::function<void()>;
  using InitSDKFail = std::function<void()>;
  using LoginSuccess = std::function<void()>;
  using LoginFail = std::function<void()>;
  using LoginOut = std::function<void()>;
  using SwitchAccount = std::function<void()>;
  using ResourceResult = std::function<void(const std::string& msg)>;
  using GameArchiveResult = std::function<void(const std::string& msg)>;
  using BlockedWordsResult = std::function<void(bool reqSuccess, bool isContain)>;
  using SplashResult = std::function<void(const AdParams& adParams)>;
  using BannerResult = std::function<void(const AdParams& adParams)>;
  using IntersResult = std::function<void(const AdParams& adParams)>;
  using IntersClose = std::function<void(const std::string& code)>;
  using RewardVideo = std::function<void(const std::string& code)>;
  using VideoResult = std::function<void(const AdParams& adParams)>;
  using NativeResult = std::function<void(const AdParams& adParams)>;
  using FloatIconResult = std::function<void(const AdParams& adParams)>;
  using NativeLucencyResult = std::function<void(const AdParams& adParams)>;

  // Result slots, all empty at first.
  InitSDKSuccessful OnInitSDKSuccessful;
  InitSDKFail OnInitSDKFail;
  LoginSuccess OnLoginSuccess;
  LoginFail OnLoginFail;
  LoginOut OnLoginOut;
  SwitchAccount OnSwitchAccount;
  ResourceResult OnResourceResult;
  GameArchiveResult OnGameArchiveResult;
  BlockedWordsResult OnBlockedWordsResult;
  SplashResult OnSplashResult;
  BannerResult OnBannerResult;
  IntersResult OnIntersResult;
  IntersClose OnIntersClose;
  RewardVideo OnRewardVideo;
  VideoResult OnVideoResult;
  NativeResult OnNativeResult;
  FloatIconResult OnFloatIconResult;
  NativeLucencyResult OnNativeLucencyResult;

  virtual ~KesSDKInterface() = default;

  virtual void Login() = 0;
  virtual void Logout() = 0;
  virtual void switchAccount() = 0;
  virtual void submitExtraData(const KESUserExtraData& userExtraData) = 0;
  virtual void Exit() = 0;
  virtual void ShowSplash() = 0;
  virtual void ShowBanner(const std::string& msg) = 0;
  virtual void HideBanner() = 0;
  virtual bool getIntersFlag() = 0;
  virtual void ShowInters() = 0;
  virtual bool getVideoFlag() = 0;
  virtual void ShowReward() = 0;
  virtual bool getHiddenVideoFlag() = 0;
  virtual void ShowHiddenVideo() = 0;
  virtual bool getNativeIntersFlag() = 0;
  virtual void showNativeInters() = 0;
  virtual bool getBigNativeFlag() = 0;
  virtual void showBigNative() = 0;
  virtual void hideBigNative() = 0;
  virtual void checkBigNative() = 0;
  virtual void ShowFloatIcon(float posx, float posy) = 0;
  virtual void HideFloatIcon() = 0;
  virtual void ShowNativeLucency(float posx, float posy) = 0;
  virtual void HideNativeLucency() = 0;
  virtual void CentermutualPush(int valueType) = 0;
  virtual void setGameArchive(const NullableString& GameArchiveVersion, const NullableString& data) = 0;
  virtual void getGameArchive(const std::string& GameArchiveVersion) = 0;
  virtual void ClearGameArchive(const std::string& gameArchiveVersion) = 0;
  virtual void UmCustomEvent(const std::string& eventId, const NullableString& eventData) = 0;
  virtual void UmRegisterEvent(const std::string& eventName) = 0;
  virtual void OpenMoreGame() = 0;
  virtual void getGameObbRes(const std::string& version) = 0;
  virtual void getBlockedWords(const std::string& words) = 0;
  virtual int requestChannelValue() = 0;
  virtual void Openforum() = 0;
  virtual bool isSupportExit() = 0;
  virtual void setVibrator(int vibratorTime) = 0;
  virtual bool isSingleGame() = 0;
  virtual void ShowAchievementUI() = 0;
  virtual void SetAchievementProgress(const std::string& achievementId, float progress) = 0;
  virtual void HideAchievementUI() = 0;
  virtual void ShowLeaderboards() = 0;
  virtual void HideLeaderboards() = 0;
  virtual void SetLeaderboardsProgress(const std::string& achievementId, float progress) = 0;
  virtual bool getCustomSwitch() = 0;

  // The text form in log lines: the class's full name ("KesSDK.KesSDKInterfaceAndroid").
  virtual std::string toString() const = 0;

 protected:
  // The local interfaces' login and logout: IsLogin of the manager, then this
  // interface's OnLoginSuccess / OnLoginOut handler when one is installed.
  void loginLocally();
  void logoutLocally();
};

}  // namespace KesSDK
