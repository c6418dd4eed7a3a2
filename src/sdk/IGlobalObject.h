// IGlobalObject: what GlobalObjectManager keeps of a lazily made global
// object (GlobalObject<T>).
#pragma once

class IGlobalObject {
 public:
  virtual ~IGlobalObject() = default;
  virtual void Active() = 0;
  virtual void Release() = 0;
};
