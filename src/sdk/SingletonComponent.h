// SingletonComponent<T>: base of components that exist once and are found or
// made on demand (GameSetting, ToastMgr). T derives from it and names itself
// with `static constexpr const char* kFullTypeName`.
//
// Instance(): the stored one while it lives; else the first active T in the
// loaded scenes; else an error line ("<full name>is nothing"), a new scene
// object named after the type holding a new T. On creation every such
// component checks that it is the Instance and destroys itself (the component,
// not its object) when it is not. The object does not survive scene loads:
// after a scene change the next Instance() finds or makes another. Main thread.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace KesSDK {

template <class T>
class SingletonComponent : public eng::Behaviour {
 public:
  inline static eng::Handle<T> instance;

  static T* Instance() {
    if (!instance) {
      if (T* found = eng::World::findObjectOfType<T>()) {
        instance = eng::Handle<T>(found);
      } else {
        eng::Log::error(std::string(T::kFullTypeName) + "is nothing");
        eng::GameObject* go = eng::World::create(T::kFullTypeName);
        making_ = true;
        T* made = go->addComponent<T>();
        making_ = false;
        instance = eng::Handle<T>(made);
      }
    }
    return instance.get();
  }

  // False (and this component is destroyed) when another one is the Instance.
  bool CheckInstance() {
    if (making_ && !instance) return true;  // being made by Instance() itself
    if (Instance() != static_cast<T*>(this)) {
      eng::World::destroy(this);
      return false;
    }
    return true;
  }

  void onCreate() override { CheckInstance(); }

 private:
  inline static bool making_ = false;
};

}  // namespace KesSDK
