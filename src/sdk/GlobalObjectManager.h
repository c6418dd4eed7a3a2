// GlobalObjectManager: the static registry of the SDK layer's global objects
// (GlobalObject<T> registers each one when it is first made) and of scene
// objects kept alive on purpose. Release() ends them all; nothing in the game
// calls it, so in practice they live for the whole run. Main thread.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "sdk/IGlobalObject.h"

namespace KesSDK {

class GlobalObjectManager {
 public:
  static void Retain(std::shared_ptr<IGlobalObject> globalObject);
  // Sets the object to survive scene loads and keeps it in the list.
  static void Retain(eng::GameObject* sceneObject);
  // Release() on every retained global object in retention order, destroys
  // every retained scene object, empties both lists, then ResourcesCleanUp().
  static void Release();
  // Frees assets nothing refers to any more. The runtime's assets belong to
  // the scenes that load them and end with them, so there is nothing left over
  // to free here; the call is kept for the SDK layer's callers.
  static void ResourcesCleanUp();

  static std::vector<std::shared_ptr<IGlobalObject>>& _globalObjects();
  static std::vector<eng::Handle<eng::GameObject>>& keptSceneObjects();
};

}  // namespace KesSDK
