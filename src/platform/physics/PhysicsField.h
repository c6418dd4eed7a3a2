// PhysicsField: a field of a collider or a body that the physics world builds
// from (a box's size, a body's mass...). It reads like the value it holds;
// writing it (a script's assignment, a scene file, automation `set`) tells the
// physics world, which looks at that component's record again at the next
// step. Records nobody wrote to cost nothing there. Edits in place (a member
// of a Vec3, a push onto a list) go through set() or edit() for the same
// reason: a plain `size.x = 2` does not compile.
#pragma once
#include <utility>

namespace eng {

class Component;

// The physics world hears that a field of `c` was written (nothing happens
// while no world exists or the component is not part of one yet: it is read
// whole when it joins).
void physicsFieldWritten(Component& c);

template <class T>
class PhysicsField {
 public:
  PhysicsField(Component* owner, T value) : owner_(owner), value_(std::move(value)) {}
  // A component's fields belong to it alone.
  PhysicsField(const PhysicsField&) = delete;

  PhysicsField& operator=(const T& v) {
    value_ = v;
    physicsFieldWritten(*owner_);
    return *this;
  }
  PhysicsField& operator=(const PhysicsField& o) { return *this = o.value_; }

  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

  void set(const T& v) { *this = v; }
  // Changes the value in place (a list's items, one member of a vector).
  template <class F>
  void edit(F&& f) {
    f(value_);
    physicsFieldWritten(*owner_);
  }

 private:
  Component* owner_;
  T value_;
};

}  // namespace eng
