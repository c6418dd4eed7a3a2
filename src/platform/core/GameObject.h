// GameObject: a named, tagged node of a scene with a transform, an active flag,
// a parent, children and components. Scenes own their root objects, objects own
// their children and components. Made by scene files, by World::create and by
// prefabs; ended by World::destroy (at the end of the frame) or when their scene
// is unloaded. Code keeps Handle<GameObject>, never a bare pointer across frames.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/core/detail/HookLists.h"

namespace eng {

class Scene;

// c as a T, or null. The same answer as dynamic_cast, remembered for each
// class met (whether a class is a T never changes), since lookups by type
// run every frame in layout and scripts and a failed dynamic_cast walks the
// class tree comparing type names. A small table per T, on each thread.
template <class T>
T* componentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else if constexpr (requires(Component * p) { static_cast<T*>(p); }) {
    if (!c) return nullptr;
    struct Memo {
      const std::type_info* cls[32] = {};
      bool isT[32] = {};
    };
    static thread_local Memo memo;
    const std::type_info* cls = &typeid(*c);
    const auto at = (reinterpret_cast<std::uintptr_t>(cls) >> 4) & 31u;
    if (memo.cls[at] != cls) {
      memo.isT[at] = dynamic_cast<T*>(c) != nullptr;
      memo.cls[at] = cls;
    }
    return memo.isT[at] ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);  // an interface beside Component, or a virtual base
  }
}

class GameObject : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(const std::string& t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves this object under a new parent (nullptr: a root of its scene); keeps
  // its local transform.
  void setParent(GameObject* p);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Direct child by name, or a path "a/b/c" below this object (inactive ones too).
  GameObject* findChild(const std::string& pathBelow) const;
  Scene* scene() const { return scene_; }
  // Names from the scene root joined by "/", with "[k]" for repeated names.
  std::string path() const;

  // Components. addComponent runs the creation hooks at once when the object
  // is active in a loaded scene.
  template <class T>
  T* addComponent() {
    auto c = make<T>();
    T* raw = c.get();
    attach(std::move(c), typeid(T));
    return raw;
  }
  // By registered type name; nullptr and an error line when unknown.
  Component* addComponent(const std::string& typeName);
  // A new component of type T, not attached yet; behaviours know their hooks.
  template <class T>
  static std::unique_ptr<T> make() {
    auto c = std::make_unique<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      auto* b = static_cast<Behaviour*>(c.get());
      b->hooks_ = static_cast<std::uint16_t>(hooksOf<T>());
      b->batches_ = hookBatchesOf<T>();
    }
    return c;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
  }
  Component* getComponent(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Every object with this tag (active or not, in no order); empty for
  // "Untagged", which is not indexed.
  static const std::vector<GameObject*>& taggedObjects(const std::string& tag);

  // Runtime side: hooks for every behaviour on this object.
  void sendContactBegin(const Contact& c);
  void sendContactEnd(GameObject& other);
  void sendTriggerEnter(GameObject& other);
  void sendTriggerExit(GameObject& other);

 private:
  friend class World;
  friend class Runtime;
  friend class Scene;
  void attach(std::unique_ptr<Component> c, const std::type_info& ti);
  void untag();
  void refreshActive(bool parentActive);
  void setSceneTree(Scene* s);

 public:
  // Building side (scene loader): no lifecycle hooks run.
  void setParentRaw(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->transform_.markWorldDirty();
    child->setSceneTree(scene_);
    children_.push_back(std::move(child));
  }
  void setActiveRaw(bool on) { activeSelf_ = on; }

 private:
  bool destroyPending_ = false;

  std::string name_;
  std::string tag_ = "Untagged";
  std::int32_t tagSlot_ = -1;  // place in the index of objects by tag (every tag but "Untagged")
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true only inside a loaded scene
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides the object behind a handle; nothing when it is gone.
inline void setActive(const Handle<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->setActive(on);
}

// A loaded scene: its name, build index and root objects. Owned by the Runtime.
class Scene {
 public:
  Scene(std::string name, int index) : name_(std::move(name)), index_(index) {}
  ~Scene();
  const std::string& name() const { return name_; }
  int buildIndex() const { return index_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // The object at a path of names from the roots ("Canvas/pauseDia", "a[1]/b").
  GameObject* find(const std::string& path) const;
  bool loaded() const { return loaded_; }
  // Building side (scene loader): no lifecycle hooks run.
  void addRootRaw(std::unique_ptr<GameObject> go) {
    go->setSceneTree(this);
    roots_.push_back(std::move(go));
  }

 private:
  friend class GameObject;
  friend class World;
  friend class Runtime;
  std::string name_;
  int index_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace eng
