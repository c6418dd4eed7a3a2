/*
 * Holds two lists, global objects by shared ownership and scene objects by handle, and ends both
 * on Release(). Each list is a function-local static, built on first use, so it can be called
 * during static initialization.
 */
#include "sdk/GlobalObjectManager.h"

#include "platform/core/World.h"

namespace KesSDK {

std::vector<std::shared_ptr<IGlobalObject>>& GlobalObjectManager::_globalObjects() {
  static std::vector<std::shared_ptr<IGlobalObject>> list;
  return list;
}

std::vector<eng::Handle<eng::GameObject>>& GlobalObjectManager::keptSceneObjects() {
  static std::vector<eng::Handle<eng::GameObject>> list;
  return list;
}

void GlobalObjectManager::Retain(std::shared_ptr<IGlobalObject> globalObject) {
  if (globalObject) _globalObjects().push_back(std::move(globalObject));
}

void GlobalObjectManager::Retain(eng::GameObject* sceneObject) {
  if (!sceneObject) return;
  eng::World::keepAcrossLoads(sceneObject);
  keptSceneObjects().emplace_back(sceneObject);
}

void GlobalObjectManager::Release() {
  // Taken out first, so a Release() that retains something new does not disturb the walk.
  auto globals = std::move(_globalObjects());
  // A moved-from vector is not guaranteed to be empty, hence the explicit clear.
  _globalObjects().clear();
  // The local list still shares ownership, so an object that drops its own static pointer in
  // Release() stays alive until the call returns.
  for (auto& g : globals) g->Release();
  auto kept = std::move(keptSceneObjects());
  keptSceneObjects().clear();
  for (auto& h : kept)
    if (h) eng::World::destroy(h.get());
  ResourcesCleanUp();
}

void GlobalObjectManager::ResourcesCleanUp() {}

}  // namespace KesSDK
