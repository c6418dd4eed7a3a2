// Binding: a call of a registered public operation on a component of a scene
// object, with at most one argument: what a button, slider or scene file asks to
// run ({"path": "Canvas/pauseBtn", "component": "GameControl", "method": "pause",
// "arg": 3}). Set in scene data; run by buttons and other UI.
#pragma once
#include <string>

#include "platform/core/FieldCodec.h"

namespace eng {

struct Binding {
  Handle<GameObject> target;
  std::string targetPath;  // as written, for messages
  std::string component;
  std::string method;
  Json arg;  // null: no argument

  // Runs the operation; a dead target or unknown operation logs an error line.
  // `dynamicArg` replaces a null arg (a slider passes its value).
  void invoke(const Json& dynamicArg = nullptr) const;
};

template <>
struct FieldCodec<Binding> {
  static Json toJson(const Binding& b);
  static void fromJson(const Json& j, Binding& b, RefResolver& r);
};

// Calls a public operation by name on a component; returns its result or null.
// Throws FieldError naming what is wrong (unknown method, bad argument).
Json callMethod(Component& c, const std::string& method, const Json& arg);

}  // namespace eng
