// IGlobalObject: what GlobalObjectManager keeps of a lazily made global
// object (GlobalObject<T>).
#pragma once

namespace KesSDK {

class IGlobalObject {
 public:
  virtual ~IGlobalObject() = default;
  virtual void Active() = 0;
  virtual void Release() = 0;
};

}  // namespace KesSDK
