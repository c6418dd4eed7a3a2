// IOSSDKManager: the game's side of an iOS publisher SDK. In this game there
// is no iOS native side: its bridge operations do nothing and its queries
// answer constants; an iOS port fills them in and sends its answers to the
// receiver "OSEvent" (IosHostCallBack).
//
// Made on first use of Instance() on its own scene object "IOSSDKManager",
// together with the iOS receiver; survives scene loads. Main thread.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace KesSDK {

class IOSSDKManager : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static eng::Handle<IOSSDKManager> _instance;
  static IOSSDKManager* Instance();

  // Bridge operations (no native side here).
  void Login() {}
  void Logout() {}
  void SwitchAccount() {}
  void ShowBanner() {}
  void HideBanner() {}
  void ShowInters() {}
  void ShowVideo() {}
  void ShowNative() {}
  void HideNative() {}
  void ShowFloatIcon() {}
  void HideFloatIcon() {}
  void MutualPush() {}
  void OpenForum() {}
  void SetGameArchive(const std::string&) {}
  void GetGameArchive(const std::string&) {}
  void GetBlockedWords(const std::string&) {}
  void UmEvent(const std::string&) {}
  void SetKeyValueICloudStore(const std::string&) {}
  void Rate(const std::string&) {}
  void CopyCommentContent() {}
  void ShowGameCenter() {}
  void ShowAchievements() {}
  void ShowLeaderboards() {}
  void SubmitRoleData(const std::string&) {}

  // Queries.
  bool GetSplashFlag() const { return false; }
  bool GetIntersFlag() const { return false; }
  bool GetBannerFlag() const { return false; }
  bool GetVideoFlag() const { return false; }
  bool GetNativeFlag() const { return false; }
  bool GetCustomSwitch() const { return false; }
  int GetResult() const { return 0; }
  std::string GetKeyValueICloudStoreWithKey(const std::string&) { return ""; }
  int KesRequestChannelValue() const { return 1; }
  bool isSingleGame() const { return true; }
};

}  // namespace KesSDK
