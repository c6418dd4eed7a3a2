// The publisher SDK layer's components, in registration order. Each binds
// itself (its scene-set fields, public operations and its read-only static
// fields, the singletons' identities) in its own file.
#include "platform/core/Registry.h"
#include "sdk/BtnPage.h"
#include "sdk/FirstIn.h"
#include "sdk/GameSetting.h"
#include "sdk/Helper.h"
#include "sdk/HostToIOSManager.h"
#include "sdk/IOSSDKManager.h"
#include "sdk/IosHostCallBack.h"
#include "sdk/KesSDKCallback.h"
#include "sdk/KesSDKManager.h"
#include "sdk/ToastMgr.h"

void registerSdkTypes(eng::Registry& reg) {
  reg.bind({
      &KesSDK::GameSetting::bind,
      &KesSDK::KesSDKManager::bind,
      &KesSDK::KesSDKCallback::bind,
      &KesSDK::FirstIn::bind,
      &KesSDK::IOSSDKManager::bind,
      &KesSDK::IosHostCallBack::bind,
      &KesSDK::HostToIOSManager::bind,
      &KesSDK::Helper::bind,
      &KesSDK::ToastMgr::bind,
      &KesSDK::BtnPage::bind,
  });
}
