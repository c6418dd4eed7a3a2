// IosHostCallBack: the receiver of an iOS native SDK's answers, on the scene
// object "OSEvent". Each operation takes one text: the login and logout
// results (the preference "Logo" records the state: 100 logged in, 0 out), the
// video reward, the game-centre result and ad status reports (JSON, routed by
// ad type as on Android). Made by InitCallback (IOSSDKManager calls it);
// survives scene loads. Main thread.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace KesSDK {

class IosHostCallBack : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static eng::Handle<IosHostCallBack> _instance;
  static IosHostCallBack* InitCallback();

  void onCreate() override;
  void LogoInCallBack(const std::string& msg);
  void LogoOutCallBack(const std::string& msg);
  void ShowVideoCallBack(const std::string& msg);
  void GameCenterCallBack(const std::string& msg);
  void OnAdStatusResult(const std::string& msg);
  bool IsLogin() const { return true; }
};

}  // namespace KesSDK
