// KesSDKManager: the one door to the publisher SDK layer. It picks the SDK
// interface once per run from the channel of GameSetting (no-ad, a registered
// interface by name for TiKTok, else the Android bridge) and forwards every
// request to it. For each ad request it captures the caller's callbacks in a
// fresh callback set (CallbackSets.h) and installs it in the interface's slot
// for that kind, then returns at once; the results come later through the
// callbacks. A rewarded or hidden video pauses the game (time scale 0) until
// its reward code arrives; while one plays, another video request is refused
// as if no video were ready (the toast, its fail) and leaves the playing
// video's callbacks alone. On Android, Escape and Home ask the SDK to exit.
//
// Made on first use of Instance() on its own scene object "KesSDKManager"
// together with the native message receiver "KesReceive"; both survive scene
// loads. When its object is destroyed the manager asks the application to
// quit. Main thread.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "sdk/CallbackSets.h"
#include "sdk/KESUserExtraData.h"
#include "sdk/KesSDKInterface.h"

namespace KesSDK {

class KesSDKManager : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static eng::Handle<KesSDKManager> _instance;
  static std::shared_ptr<KesSDKInterface> _interface;

  bool IsLogin = false;

  static KesSDKManager* Instance();
  // The chosen interface (chosen on the first call); logs "KesSDKInterface:" and its name on every call.
  static KesSDKInterface* _kesSDKInterface();
  // IsLogin of the manager (made when missing).
  static void setLogin(bool on);

  // Ads.
  void ShowSplash(Action onLoad = nullptr, Action onLoadSucess = nullptr, Action onLoadFailed = nullptr,
                  Action onAdShow = nullptr, Action onAdShowSuccess = nullptr, Action onAdShowFailed = nullptr,
                  Action onAdClicked = nullptr, Action OnAdClosed = nullptr);
  void ShowBanner(const std::string& msg, Action onAdClicked = nullptr, Action OnAdClosed = nullptr);
  void HidenBanner();
  bool IsInterFlag();
  void ShowInters(Action closesuccess = nullptr, Action onLoad = nullptr, Action onLoadSucess = nullptr,
                  Action onLoadFailed = nullptr, Action onAdShow = nullptr, Action onAdShowSuccess = nullptr,
                  Action onAdShowFailed = nullptr, Action onAdClicked = nullptr, Action OnAdClosed = nullptr,
                  Action OnAdReward = nullptr);
  bool IsVideoFlag();
  void ShowReward(Action success = nullptr, Action fail = nullptr, Action onLoad = nullptr,
                  Action onLoadSucess = nullptr, Action onLoadFailed = nullptr, Action onAdShow = nullptr,
                  Action onAdShowSuccess = nullptr, Action onAdShowFailed = nullptr, Action onAdClicked = nullptr,
                  Action OnAdClosed = nullptr, Action OnAdReward = nullptr);
  bool IsHiddenVideoFlag();
  void ShowHidenVideo(Action success = nullptr, Action fail = nullptr);
  bool IsNativeIntersFlag();
  void ShowNativeInters();
  bool IsBigNativeFlag();
  void ShowBigNative(Action onLoad = nullptr, Action onLoadSucess = nullptr, Action onLoadFailed = nullptr,
                     Action onAdShow = nullptr, Action onAdShowSuccess = nullptr, Action onAdShowFailed = nullptr,
                     Action onAdClicked = nullptr, Action OnAdClosed = nullptr, Action OnAdReward = nullptr);
  void HidenBigNative();
  void checkBigNative();
  void ShowFloatIcon(float x, float y, Action onLoad = nullptr, Action onLoadSucess = nullptr,
                     Action onLoadFailed = nullptr, Action onAdShow = nullptr, Action onAdShowSuccess = nullptr,
                     Action onAdShowFailed = nullptr, Action onAdClicked = nullptr, Action OnAdClosed = nullptr,
                     Action OnAdReward = nullptr);
  void HidenFloatIcon();
  void ShowNativeLucency(float x, float y, Action onLoad = nullptr, Action onLoadSucess = nullptr,
                         Action onLoadFailed = nullptr, Action onAdShow = nullptr, Action onAdShowSuccess = nullptr,
                         Action onAdShowFailed = nullptr, Action onAdClicked = nullptr, Action OnAdClosed = nullptr,
                         Action OnAdReward = nullptr);
  void HideNativeLucency();
  void SelectmutualPush();
  void CentermutualPush();
  void HiddenMutualPush();
  void OpenMoreGame();

  // Account, data and channel.
  void Login();
  void LogOut();
  void SwitchAccount();
  void submitExtraData(const KESUserExtraData& data);
  void Exit();
  void SetGameArchive(const NullableString& id, const NullableString& data,
                      std::function<void(const std::string&)> callback = nullptr);
  void GetGameArchive(const std::string& id, std::function<void(const std::string&)> callback = nullptr);
  void ClearGameArchive(const std::string& id, std::function<void(const std::string&)> callback = nullptr);
  void getGameObbRes(const std::string& version, std::function<void(const std::string&)> callback = nullptr);
  void GetBlockedWords(const NullableString& str, std::function<void(bool, bool)> callback = nullptr);
  int RequestChannelValue();
  bool isSingleGame();
  bool getCustomSwitch();
  void UmCustomeEvent(const std::string& eventId);
  void UmCustomeEvents(const std::string& eventId, const std::string& label);
  void UmCustomeEventDictionary(const std::string& eventId,
                                const std::vector<std::pair<std::string, std::string>>& dictionary);
  void ShowAchievementUI();
  void SetAchievementProgress(const std::string& achievementId, float progress);
  int getWidth();
  int getHeight();
  // iOS-only services: each only makes sure the iOS manager exists.
  void CloudUpload(const std::string& key, const std::string& value);
  std::string Cloudload(const std::string& key);
  void Rate(const std::string& appId);
  void CopyCommentContent();
  void UmCustomEventIOS(const std::string& eventName, const std::string& json);
  void GameCenter();

  void onFrame() override;
  void onDestroy() override;

 private:
  // The reward set of the video on the screen (owned by the interface's slot).
  static std::weak_ptr<RewardCodeCallbacks> _playing;
  static bool videoShowing();
  static void showVideo(const std::shared_ptr<RewardCodeCallbacks>& codes, bool hidden);
  void noAd(const Action& fail);
  static void installArchive(std::function<void(const std::string&)> callback);
};

}  // namespace KesSDK
