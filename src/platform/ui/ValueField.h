// ValueField: the registered "value" field of a slider or scrollbar. A scene
// file stores it as written (its range may come later in the file; it is
// brought into range when the control is enabled); once the control runs,
// setting it works like the player moving it (clamped, notifying).
#pragma once
#include "platform/core/Registry.h"

namespace eng {

template <class T>
FieldInfo valueField() {
  FieldInfo f;
  f.name = "value";
  f.type = "float";
  f.get = [](const Component& c) { return Json(static_cast<const T&>(c).value); };
  f.set = [](Component& c, const Json& j, RefResolver&) {
    if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
    T& s = static_cast<T&>(c);
    if (s.started()) s.setValue(j.get<float>());
    else s.value = j.get<float>();
  };
  return f;
}

}  // namespace eng
