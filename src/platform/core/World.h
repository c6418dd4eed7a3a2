// World: what scripts ask of the loaded scenes. Finding objects by tag, type or
// path; creating, destroying and keeping objects across scene loads; loading
// scenes by name or build index. Every call goes to the current Runtime.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace eng {

class Runtime;

class World {
 public:
  // A new active root object of the loaded scene (or below parent).
  static GameObject* create(const std::string& name, GameObject* parent = nullptr);
  // Builds objects from a scene-file entry (prefab) under parent; nullptr and an
  // error line when the description is bad.
  static GameObject* spawn(const nlohmann::json& entry, GameObject* parent = nullptr);
  static GameObject* spawnPrefab(const std::string& prefabName, GameObject* parent = nullptr);

  // End of frame: onDisable, onDestroy, then handles read null.
  static void destroy(GameObject* go);
  static void destroy(Component* c);
  // At once (handles read null now; memory is freed at the end of the frame).
  static void destroyImmediate(GameObject* go);
  static void destroyImmediate(Component* c);
  // Moves a root object (or the root above it) into the persistent set.
  static void keepAcrossLoads(GameObject* go);
  static bool isPersistent(const GameObject* go);

  // Active objects only, loaded scene first, then the persistent set, in hierarchy order.
  static GameObject* findWithTag(const std::string& tag);
  static std::vector<GameObject*> findAllWithTag(const std::string& tag);
  static GameObject* findByName(const std::string& name);  // first active object with that name
  template <class T>
  static T* findObjectOfType() {
    for (GameObject* r : roots())
      if (T* t = r->getComponentInChildren<T>(false)) return t;
    return nullptr;
  }
  template <class T>
  static std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* r : roots()) r->getComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  // Path from a root of the loaded scene or of the persistent set; inactive too.
  static GameObject* find(const std::string& path);
  // Roots of the loaded scene, then the persistent roots.
  static std::vector<GameObject*> roots();

  // Scene loads happen at the end of the frame; the last request wins. An
  // unknown name or index logs an error and changes nothing.
  static void loadScene(const std::string& name);
  static void loadScene(int buildIndex);
  static std::string sceneName();
  static int sceneIndex();
  static Scene* scene();
};

}  // namespace eng
