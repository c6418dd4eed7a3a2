// Handle: a reference to a game object or component that reads as null once its
// target is destroyed, never a dangling pointer. Every Object carries a small
// shared life record; a handle keeps that record, not the object, alive.
#pragma once
#include <cstddef>
#include <memory>

namespace eng {

struct Life {
  bool alive = true;     // false from the moment it is destroyed (at the end of the frame it goes)
  bool deleted = false;  // its memory is gone: not even a raw pointer may be followed
};

// Base of GameObject and Component: identity and the life record.
class Object {
 public:
  Object() : life_(std::make_shared<Life>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    life_->alive = false;
    life_->deleted = true;
  }
  bool alive() const { return !dead_; }
  const std::shared_ptr<Life>& life() const { return life_; }

 private:
  friend class Runtime;
  void markDead() {
    life_->alive = false;
    dead_ = true;
  }
  std::shared_ptr<Life> life_;
  bool dead_ = false;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) : life_(p ? p->life() : nullptr), ptr_(p) {}
  template <class U>
  Handle(const Handle<U>& o) : life_(o.lifeRecord()), ptr_(o.rawPointer()) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  // For conversions between handle types; not for game code.
  const std::shared_ptr<Life>& lifeRecord() const { return life_; }
  T* rawPointer() const { return ptr_; }

 private:
  std::shared_ptr<Life> life_;
  T* ptr_ = nullptr;
};

}  // namespace eng
