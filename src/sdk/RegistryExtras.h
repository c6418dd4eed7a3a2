// RegistryExtras: two registrations the reflection table's builder does not
// offer, for the SDK layer and the ad facade:
//   operation<T>(reg, "Name", fn)  a public operation written as a function of
//                                  the component (and at most one argument), for
//                                  operations whose C++ form also takes
//                                  callbacks that a button or automation
//                                  cannot pass;
//   readOnlyStatic(reg, "C.f", &C::f)  a static field that automation may read
//                                  but not set, and that statics.reset leaves
//                                  alone (singleton identities: resetting them
//                                  would make a second manager next to the first).
// Call them after reg.type<T>() for the type.
#pragma once
#include <string>
#include <typeindex>
#include <utility>

#include "platform/core/Registry.h"

namespace KesSDK::sdkreg {

template <class T, class Fn>
void operation(eng::Registry& reg, const std::string& name, Fn fn) {
  // Only while the type's builder fills it (not when its bind runs for the
  // names alone, nor for a type filled already).
  eng::TypeInfo* info = reg.filling(std::type_index(typeid(T)));
  if (!info) return;
  eng::MethodInfo m;
  m.name = name;
  if constexpr (std::is_invocable_v<Fn, T&>) {
    m.arg = eng::ArgKind::None;
    m.call = [fn](eng::Component& c, const eng::Json&) -> eng::Json {
      using R = std::invoke_result_t<Fn, T&>;
      if constexpr (std::is_void_v<R>) {
        fn(static_cast<T&>(c));
        return nullptr;
      } else {
        return eng::FieldCodec<std::decay_t<R>>::toJson(fn(static_cast<T&>(c)));
      }
    };
  } else {
    m.arg = eng::ArgKind::String;
    m.call = [fn](eng::Component& c, const eng::Json& j) -> eng::Json {
      std::string a;
      eng::ImmediateResolver r;
      eng::FieldCodec<std::string>::fromJson(j, a, r);
      using R = std::invoke_result_t<Fn, T&, const std::string&>;
      if constexpr (std::is_void_v<R>) {
        fn(static_cast<T&>(c), a);
        return nullptr;
      } else {
        return eng::FieldCodec<std::decay_t<R>>::toJson(fn(static_cast<T&>(c), a));
      }
    };
  }
  info->methods.push_back(std::move(m));
}

template <class V>
void readOnlyStatic(eng::Registry& reg, const std::string& name, V* p, const char* where = __builtin_FILE()) {
  reg.staticField(name, p, where);
  auto* f = const_cast<eng::StaticField*>(reg.findStatic(name));
  if (!f) return;
  f->set = [name](const eng::Json&) { throw eng::FieldError(name + " is read-only"); };
  f->reset = [] {};
}

}  // namespace KesSDK::sdkreg
