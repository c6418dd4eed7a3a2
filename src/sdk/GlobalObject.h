// GlobalObject<T>: base of the SDK layer's plain (non-scene) singletons. The
// first Instance() makes a T with its parameterless constructor, calls Init()
// and registers it with GlobalObjectManager; it then lives until Release().
// Main thread.
#pragma once
#include <memory>

#include "sdk/GlobalObjectManager.h"
#include "sdk/IGlobalObject.h"

namespace KesSDK {

template <class T>
class GlobalObject : public IGlobalObject {
 public:
  inline static std::shared_ptr<T> _instance;

  static T* Instance() {
    if (!_instance) {
      auto made = std::make_shared<T>();
      _instance = made;
      made->Init();
      GlobalObjectManager::Retain(std::static_pointer_cast<IGlobalObject>(made));
    }
    return _instance.get();
  }

  virtual void Init() {}
  void Active() override {}
  void Release() override { _instance.reset(); }
};

}  // namespace KesSDK
