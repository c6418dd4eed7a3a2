/*
 * Makes the manager on demand, then the receiver for its answers, and keeps the manager's object
 * across loads. Without a running scene it returns null and a later call tries again.
 */
#include "sdk/IOSSDKManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "sdk/IosHostCallBack.h"

namespace KesSDK {

eng::Handle<IOSSDKManager> IOSSDKManager::_instance;

IOSSDKManager* IOSSDKManager::Instance() {
  if (!_instance) {
    eng::GameObject* go = eng::World::create("IOSSDKManager");
    if (!go) {
      eng::Log::error("IOSSDKManager: there is no running scene to put the manager in");
      return nullptr;
    }
    _instance = eng::Handle<IOSSDKManager>(go->addComponent<IOSSDKManager>());
    IosHostCallBack::InitCallback();
    eng::World::keepAcrossLoads(go);
  }
  return _instance.get();
}

}  // namespace KesSDK
