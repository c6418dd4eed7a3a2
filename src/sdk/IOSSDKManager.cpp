/*
 * Creates the iOS manager on demand and publishes its operations to the registry. The first
 * Instance() call makes a scene object, puts the component on it, sets up the message receiver and
 * marks the object to survive scene loads. Later calls return the same component through the
 * handle. The registry entries give the methods by name and the handle as a read-only value.
 */
#include "sdk/IOSSDKManager.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "sdk/IosHostCallBack.h"
#include "sdk/RegistryExtras.h"

namespace KesSDK {

eng::Handle<IOSSDKManager> IOSSDKManager::_instance;

// Returns null, after an error line, when no scene object can be created, so callers must check
// the result. The handle stays empty in that case, and the next call tries again.
IOSSDKManager* IOSSDKManager::Instance() {
  if (!_instance) {
    eng::GameObject* go = eng::World::create("IOSSDKManager");
    if (!go) {
      eng::Log::error("IOSSDKManager: there is no running scene to put the manager in");
      return nullptr;
    }
    _instance = eng::Handle<IOSSDKManager>(go->addComponent<IOSSDKManager>());
    // The receiver gets a scene object of its own, "OSEvent", so it does not depend on the
    // manager's object. InitCallback() returns early when a receiver already exists.
    IosHostCallBack::InitCallback();
    eng::World::keepAcrossLoads(go);
  }
  return _instance.get();
}

// The strings are the names under which the methods are looked up, so renaming a C++ method must
// leave its string alone unless the users of that name change too. A method added to the class is
// not reachable by name until it is listed here.
void IOSSDKManager::bind(eng::Registry& reg) {
  reg.type<IOSSDKManager>("IOSSDKManager")
      .method("Login", &IOSSDKManager::Login)
      .method("Logout", &IOSSDKManager::Logout)
      .method("SwitchAccount", &IOSSDKManager::SwitchAccount)
      .method("ShowBanner", &IOSSDKManager::ShowBanner)
      .method("HideBanner", &IOSSDKManager::HideBanner)
      .method("ShowInters", &IOSSDKManager::ShowInters)
      .method("ShowVideo", &IOSSDKManager::ShowVideo)
      .method("ShowNative", &IOSSDKManager::ShowNative)
      .method("HideNative", &IOSSDKManager::HideNative)
      .method("ShowFloatIcon", &IOSSDKManager::ShowFloatIcon)
      .method("HideFloatIcon", &IOSSDKManager::HideFloatIcon)
      .method("MutualPush", &IOSSDKManager::MutualPush)
      .method("OpenForum", &IOSSDKManager::OpenForum)
      .method("SetGameArchive", &IOSSDKManager::SetGameArchive)
      .method("GetGameArchive", &IOSSDKManager::GetGameArchive)
      .method("GetBlockedWords", &IOSSDKManager::GetBlockedWords)
      .method("UmEvent", &IOSSDKManager::UmEvent)
      .method("SetKeyValueICloudStore", &IOSSDKManager::SetKeyValueICloudStore)
      .method("Rate", &IOSSDKManager::Rate)
      .method("CopyCommentContent", &IOSSDKManager::CopyCommentContent)
      .method("ShowGameCenter", &IOSSDKManager::ShowGameCenter)
      .method("ShowAchievements", &IOSSDKManager::ShowAchievements)
      .method("ShowLeaderboards", &IOSSDKManager::ShowLeaderboards)
      .method("SubmitRoleData", &IOSSDKManager::SubmitRoleData)
      .method("GetSplashFlag", &IOSSDKManager::GetSplashFlag)
      .method("GetIntersFlag", &IOSSDKManager::GetIntersFlag)
      .method("GetBannerFlag", &IOSSDKManager::GetBannerFlag)
      .method("GetVideoFlag", &IOSSDKManager::GetVideoFlag)
      .method("GetNativeFlag", &IOSSDKManager::GetNativeFlag)
      .method("GetCustomSwitch", &IOSSDKManager::GetCustomSwitch)
      .method("GetResult", &IOSSDKManager::GetResult)
      .method("GetKeyValueICloudStoreWithKey", &IOSSDKManager::GetKeyValueICloudStoreWithKey)
      .method("KesRequestChannelValue", &IOSSDKManager::KesRequestChannelValue)
      .method("isSingleGame", &IOSSDKManager::isSingleGame);
  KesSDK::sdkreg::readOnlyStatic(reg, "IOSSDKManager._instance", &IOSSDKManager::_instance);
}

}  // namespace KesSDK
