// Component: a piece of data or behaviour attached to a GameObject. The object
// owns its components; they are made through GameObject::addComponent (by type or
// by registered name) and end with the object or through World::destroy /
// World::destroyImmediate. Plain components have no hooks; see Behaviour.
#pragma once
#include <cstddef>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {

class GameObject;
class Registry;
struct TypeInfo;
class Transform;

// A contact reported after a physics step.
struct Contact {
  GameObject* other = nullptr;  // the object touched
  Vec3 point{0};
  Vec3 normal{0};
  float impulse = 0;
};

class Component : public Object {
 public:
  ~Component() override = default;
  // Components come from a pooled allocator so that behaviours sit close
  // together in memory and the frame's hook loops stay cache-friendly.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  // Name of the registered type ("GameControl"), or the C++ name when unregistered.
  std::string typeName() const;
  const TypeInfo* typeInfo() const { return type_; }
  const std::string& tag() const;
  bool compareTag(const std::string& t) const;
  virtual bool isBehaviour() const { return false; }

 private:
  friend class GameObject;
  friend class World;
  friend class Runtime;
  friend class Behaviour;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool created_ = false;  // the creation hook has run
};

}  // namespace eng
