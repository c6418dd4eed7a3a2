// KesSDKInterfaceAndroid: the publisher SDK through the host application's
// activity. Every request is one coded message ("ReciveMessageFromHost" with
// a SendAndroid type and a text payload) and every availability question one
// named query; the answers come back as messages to KesSDKCallback. A call
// that fails (no host, a missing method, a wrong result type, an error on the
// native side) is logged as an error and reads as false or 0.
//
// Made by KesSDKManager's channel rule for the Android, iOS and WeiXin
// channels (and as the fallback of an unknown registered name); it takes the
// activity once, on construction, and keeps it. Main thread.
#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/host/HostActivity.h"
#include "sdk/KesSDKInterface.h"

namespace KesSDK {

class KesSDKInterfaceAndroid : public KesSDKInterface {
 public:
  KesSDKInterfaceAndroid();

  std::shared_ptr<eng::HostActivity> jo;  // the host's activity; null when there is none

  void SendMessageToAndroid(int Type, const std::string& msg);
  // The calling primitive: the void form and the typed forms.
  void SDKCall(const std::string& method, const nlohmann::json& params);
  bool SDKCallBool(const std::string& method);
  int SDKCallInt(const std::string& method);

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
  std::string toString() const override { return "KesSDK.KesSDKInterfaceAndroid"; }

  // {"PosX": x, "PosY": y}, each float widened to double.
  static std::string positionJson(float posx, float posy);
  // {"eventId": id} plus "data" (eventData parsed as JSON) when eventData is neither null nor empty.
  static std::string customEventJson(const std::string& eventId, const NullableString& eventData);
};

}  // namespace KesSDK
