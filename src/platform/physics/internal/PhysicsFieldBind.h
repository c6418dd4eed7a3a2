// Binding a PhysicsField in a type's registration. Internal to the physics folder.
#pragma once
#include <string>
#include <utility>

#include "platform/core/FieldCodec.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsField.h"

namespace eng {

// Registers a physics field like a plain one (the same name, type label and
// JSON form; a value that does not fit leaves the field as it was), with its
// writes going through the field so that the world hears them.
template <class C, class T>
void bindPhysicsField(TypeBuilder<C>& b, const std::string& name, PhysicsField<T> C::*member) {
  FieldInfo f;
  f.name = name;
  f.type = typeLabel<T>();
  f.get = [member](const Component& c) { return FieldCodec<T>::toJson((static_cast<const C&>(c).*member).get()); };
  f.set = [member](Component& c, const Json& j, RefResolver& r) {
    T v = (static_cast<C&>(c).*member).get();
    FieldCodec<T>::fromJson(j, v, r);
    static_cast<C&>(c).*member = v;
  };
  b.field(std::move(f));
}

}  // namespace eng
