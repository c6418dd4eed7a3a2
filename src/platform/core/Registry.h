// Registry: the reflection table of the runtime. Every component type registers
// its name, a factory, the fields a scene file may set and the public operations
// that buttons, delayed calls, automation and tests call by name (with at most
// one int, float, bool or string argument). Static fields shared across scenes
// are registered by "Class.field".
//
// Each registered class binds itself in its own .cpp, in a static bind; the
// folder's register.cpp lists the binds in registration order (a base before
// the types built on it). The registry records the file of each bind, so
// `bus-game --list-types` can say where a script lives.
//
// A bind listed through bind() costs next to nothing at start: it runs once
// to learn the names of its types (and registers its static fields, builders
// and scene factories then), and runs again to fill in a type's fields and
// operations the first time that type is looked up. A type registered outside
// bind() (tests, tools) is filled at once. Used from the main thread.
//
//   void GameControl::bind(eng::Registry& reg) {
//     reg.type<GameControl>("GameControl")
//        .field("timer", &GameControl::timer)
//        .field("pauseDia", &GameControl::pauseDia)     // Handle<GameObject>
//        .method("pause", &GameControl::pause)
//        .routine("wait", &GameControl::wait);
//   }
//   reg.bind({&GameControl::bind, &uiButtons::bind});   // missions/register.cpp
//   reg.staticField("GameControl.isTimer", &GameControl::isTimer);
//
// Sections:
//   what is registered  FieldInfo, MethodInfo, TypeInfo, StaticField
//   type labels         how a field's or result's type is named in the index
//   the registry        Registry: types, binds, statics, lookups
//   the type builder    TypeBuilder: fields, properties, operations, routines
//   registering a type  Registry::type
#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace eng {

using Json = nlohmann::json;

class Registry;
// A class's registration: its static bind.
using Bind = void (*)(Registry&);

struct FieldInfo {
  std::string name;
  std::string type;  // as the script index shows it: "float", "GameObject", "Text[]"
  std::function<Json(const Component&)> get;
  std::function<void(Component&, const Json&, RefResolver&)> set;  // throws FieldError
};

enum class ArgKind { None, Int, Float, Bool, String };

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::string result;  // the type of its result as the script index shows it; empty: none
  // Returns null for operations without a result. Throws FieldError on a bad argument.
  std::function<Json(Component&, const Json& arg)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index cpp{typeid(void)};
  std::function<std::unique_ptr<Component>()> factory;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::map<std::string, std::function<Routine(Component&)>> routines;
  const TypeInfo* base = nullptr;
  std::string file;  // the source file that binds it, relative to src/ ("missions/GameControl.cpp")

  // Filled in by the registry at the first lookup (see Registry::bind).
  Bind bind = nullptr;          // the bind that registers it
  const char* where = nullptr;  // the bind's source file as the compiler names it
  bool filled = true;           // fields, operations, routines, base and file are in

  const FieldInfo* field(const std::string& n) const;
  const MethodInfo* method(const std::string& n) const;
  const std::function<Routine(Component&)>* routine(const std::string& n) const;
  bool isA(const std::string& typeName) const;  // this type or a base of it
};

struct StaticField {
  std::string name;
  std::string type;  // as the script index shows it
  std::string file;  // the source file that registers it, relative to src/
  std::function<Json()> get;
  std::function<void(const Json&)> set;  // throws FieldError
  std::function<void()> reset;           // back to the value at registration
};

// A builder turns a compact description into object entries of a scene file.
using SceneBuilder = std::function<Json(const Json& params)>;
// One that may hand out a tree it keeps (the same answer to the same params):
// the scene loader builds from the shared tree itself, no copy.
using KeptSceneBuilder = std::function<std::shared_ptr<const Json>(const Json& params)>;

template <class T>
class TypeBuilder;

// A source file's path as the script index names it: the part below the
// source tree's src/ folder ("missions/GameControl.cpp"), also for a header
// reached through a library's include root in the build folder; a path
// outside both stays as it is.
std::string sourcePath(const char* file);

namespace detail {
// The name of a C++ type without its namespaces ("ButtonType" for eng::ButtonType).
std::string shortTypeName(const std::type_info& t);
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
  using element = T;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
  using element = T;
};
}  // namespace detail

// How the script index names the type of a field or a result: "int", "float",
// "bool", "string", "Vec3", "Color", an enum's or a class's own name, the
// class of a reference ("GameObject" for a Handle<GameObject>, "Material" for a
// shared material), "T[]" for a list.
template <class T>
std::string typeLabel() {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, bool>) return "bool";
  else if constexpr (std::is_enum_v<D>) return detail::shortTypeName(typeid(D));
  else if constexpr (std::is_integral_v<D>) return "int";
  else if constexpr (std::is_floating_point_v<D>) return "float";
  else if constexpr (std::is_same_v<D, std::string>) return "string";
  else if constexpr (std::is_same_v<D, Json>) return "json";
  else if constexpr (std::is_same_v<D, Vec2>) return "Vec2";
  else if constexpr (std::is_same_v<D, Vec3>) return "Vec3";
  else if constexpr (std::is_same_v<D, Color>) return "Color";
  else if constexpr (std::is_same_v<D, Quat>) return "Quat";
  else if constexpr (detail::IsVector<D>::value) return typeLabel<typename D::value_type>() + "[]";
  else if constexpr (detail::IsHandle<D>::value) return typeLabel<typename detail::IsHandle<D>::element>();
  else if constexpr (detail::IsShared<D>::value) return typeLabel<typename detail::IsShared<D>::element>();
  else return detail::shortTypeName(typeid(D));
}

class Registry {
 public:
  static Registry& get();

  // `where` is the file of the bind that registers the type (the script index shows it).
  template <class T>
  TypeBuilder<T> type(std::string_view name, const char* where = __builtin_FILE());

  // Runs each class's bind in the order given, for the names of its types; a
  // type's fields and operations come in at its first lookup.
  void bind(std::initializer_list<Bind> binds);

  // A type with its fields and operations (filled in now if it was not yet).
  const TypeInfo* find(const std::string& name) const;
  const TypeInfo* find(std::type_index t) const;
  std::vector<std::string> typeNames() const;

  template <class T>
  void staticField(const std::string& name, T* p, const char* where = __builtin_FILE()) {
    if (pass_ == Pass::Fill) return;  // registered when its bind first ran
    T initial = *p;
    StaticField f;
    f.name = name;
    f.type = typeLabel<T>();
    f.file = sourcePath(where);
    f.get = [p] { return FieldCodec<T>::toJson(*p); };
    f.set = [p](const Json& j) {
      ImmediateResolver r;
      FieldCodec<T>::fromJson(j, *p, r);
    };
    f.reset = [p, initial] { *p = initial; };
    statics_[name] = std::move(f);
  }
  const StaticField* findStatic(const std::string& name) const;
  void resetStatics();
  std::vector<std::string> staticNames() const;

  void builder(const std::string& name, SceneBuilder b) {
    if (pass_ != Pass::Fill)
      builders_[name] = [b = std::move(b)](const Json& params) { return std::make_shared<const Json>(b(params)); };
  }
  void keptBuilder(const std::string& name, KeptSceneBuilder b) {
    if (pass_ != Pass::Fill) builders_[name] = std::move(b);
  }
  const KeptSceneBuilder* findBuilder(const std::string& name) const;
  std::vector<std::string> builderNames() const;

  // Code-made scenes (tests, sandboxes): filled when loaded by name.
  void sceneFactory(const std::string& name, std::function<void(Scene&)> f) {
    if (pass_ != Pass::Fill) sceneFactories_[name] = std::move(f);
  }
  // The scene of that name loads from its file again.
  void removeSceneFactory(const std::string& name) { sceneFactories_.erase(name); }
  const std::function<void(Scene&)>* findSceneFactory(const std::string& name) const;

  TypeInfo& add(TypeInfo t);
  // The type the last type<T>() filled, when it is `cpp`: for helpers that add
  // to a type's registration after its builder (null when the builder passed).
  TypeInfo* filling(std::type_index cpp) { return lastFull_ && lastFull_->cpp == cpp ? lastFull_ : nullptr; }

 private:
  template <class T>
  friend class TypeBuilder;
  // What a bind running now does: everything (outside bind()), only the
  // names of its types (bind() at start), or the fields and operations of the
  // types not yet filled (a first lookup).
  enum class Pass { Eager, Names, Fill };
  // The entry a bind's type<T>() writes into; `full` says whether the
  // builder fills it.
  TypeInfo& entry(std::string_view name, std::type_index cpp, const char* where, bool& full);
  void fill(TypeInfo& t) const;

  Pass pass_ = Pass::Eager;
  Bind current_ = nullptr;  // the bind running in the names pass
  TypeInfo* lastFull_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::type_index, TypeInfo*> byCpp_;
  std::map<std::string, StaticField> statics_;
  std::map<std::string, KeptSceneBuilder> builders_;
  std::map<std::string, std::function<void(Scene&)>> sceneFactories_;
};

namespace detail {
template <class A>
constexpr ArgKind argKind() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
  else return ArgKind::String;
}
template <class R>
Json resultJson(R&& r) {
  using D = std::decay_t<R>;
  return FieldCodec<D>::toJson(r);
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  // `full`: the builder fills the entry; otherwise every call below passes
  // (the names pass, or a type filled already).
  explicit TypeBuilder(TypeInfo& t, bool full = true) : t_(t), full_(full) {}

  template <class B>
  TypeBuilder& base() {
    if (full_) t_.base = Registry::get().find(std::type_index(typeid(B)));
    return *this;
  }

  // A base class that a scene may not add on its own: its shapes or kinds are
  // added instead, and inherit its fields and operations.
  TypeBuilder& baseOnly() {
    t_.factory = nullptr;  // also in the names pass: whether it can be added is known without filling
    return *this;
  }

  // A field made by hand (its own reading and writing rules).
  TypeBuilder& field(FieldInfo f) {
    if (full_) t_.fields.push_back(std::move(f));
    return *this;
  }

  template <class F>
  TypeBuilder& field(std::string_view name, F T::*member) {
    if (!full_) return *this;
    FieldInfo f;
    f.name = name;
    f.type = typeLabel<F>();
    f.get = [member](const Component& c) { return FieldCodec<F>::toJson(static_cast<const T&>(c).*member); };
    f.set = [member](Component& c, const Json& j, RefResolver& r) {
      FieldCodec<F>::fromJson(j, static_cast<T&>(c).*member, r);
    };
    t_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R>
  TypeBuilder& method(std::string_view name, R (T::*fn)()) {
    if (!full_) return *this;
    MethodInfo m;
    m.name = name;
    m.result = resultLabel<R>();
    m.call = [fn](Component& c, const Json&) -> Json {
      if constexpr (std::is_void_v<R>) {
        (static_cast<T&>(c).*fn)();
        return nullptr;
      } else {
        return detail::resultJson((static_cast<T&>(c).*fn)());
      }
    };
    t_.methods.push_back(std::move(m));
    return *this;
  }

  template <class R>
  TypeBuilder& method(std::string_view name, R (T::*fn)() const) {
    if (!full_) return *this;
    MethodInfo m;
    m.name = name;
    m.result = resultLabel<R>();
    m.call = [fn](Component& c, const Json&) -> Json {
      if constexpr (std::is_void_v<R>) {
        (static_cast<const T&>(c).*fn)();
        return nullptr;
      } else {
        return detail::resultJson((static_cast<const T&>(c).*fn)());
      }
    };
    t_.methods.push_back(std::move(m));
    return *this;
  }

  template <class R, class A>
  TypeBuilder& method(std::string_view name, R (T::*fn)(A)) {
    if (!full_) return *this;
    using D = std::decay_t<A>;
    MethodInfo m;
    m.name = name;
    m.arg = detail::argKind<A>();
    m.result = resultLabel<R>();
    m.call = [fn](Component& c, const Json& j) -> Json {
      D a{};
      ImmediateResolver r;
      FieldCodec<D>::fromJson(j, a, r);
      if constexpr (std::is_void_v<R>) {
        (static_cast<T&>(c).*fn)(a);
        return nullptr;
      } else {
        return detail::resultJson((static_cast<T&>(c).*fn)(a));
      }
    };
    t_.methods.push_back(std::move(m));
    return *this;
  }

  template <class R, class A>
  TypeBuilder& method(std::string_view name, R (T::*fn)(A) const) {
    if (!full_) return *this;
    using D = std::decay_t<A>;
    MethodInfo m;
    m.name = name;
    m.arg = detail::argKind<A>();
    m.result = resultLabel<R>();
    m.call = [fn](Component& c, const Json& j) -> Json {
      D a{};
      ImmediateResolver r;
      FieldCodec<D>::fromJson(j, a, r);
      if constexpr (std::is_void_v<R>) {
        (static_cast<const T&>(c).*fn)(a);
        return nullptr;
      } else {
        return detail::resultJson((static_cast<const T&>(c).*fn)(a));
      }
    };
    t_.methods.push_back(std::move(m));
    return *this;
  }

  // A field read and written through the type's own functions (a setter that
  // clamps or notifies). Scene files and automation both go through the setter.
  template <class V>
  TypeBuilder& property(std::string_view name, V (T::*getter)() const, void (T::*setter)(V)) {
    if (!full_) return *this;
    using D = std::decay_t<V>;
    FieldInfo f;
    f.name = name;
    f.type = typeLabel<D>();
    f.get = [getter](const Component& c) { return FieldCodec<D>::toJson((static_cast<const T&>(c).*getter)()); };
    f.set = [setter](Component& c, const Json& j, RefResolver& r) {
      D v{};
      FieldCodec<D>::fromJson(j, v, r);
      (static_cast<T&>(c).*setter)(v);
    };
    t_.fields.push_back(std::move(f));
    return *this;
  }

  // A field read and written through functions of the component (a pair of
  // lambdas: `V get(const T&)` and `void set(T&, const V&)`).
  template <class V, class Get, class Set>
  TypeBuilder& property(std::string_view name, Get get, Set set) {
    if (!full_) return *this;
    FieldInfo f;
    f.name = name;
    f.type = typeLabel<V>();
    f.get = [get](const Component& c) { return FieldCodec<V>::toJson(get(static_cast<const T&>(c))); };
    f.set = [set](Component& c, const Json& j, RefResolver& r) {
      V v{};
      FieldCodec<V>::fromJson(j, v, r);
      set(static_cast<T&>(c), v);
    };
    t_.fields.push_back(std::move(f));
    return *this;
  }

  // A public operation written as a function of the component, with no
  // argument or one string (`fn(T&)` or `fn(T&, const std::string&)`): for
  // overloaded members, or members whose C++ form also takes callbacks that a
  // button or automation cannot pass.
  template <class Fn>
  TypeBuilder& operation(std::string_view name, Fn fn) {
    if (!full_) return *this;
    MethodInfo m;
    m.name = name;
    if constexpr (std::is_invocable_v<Fn, T&>) {
      using R = std::invoke_result_t<Fn, T&>;
      m.result = resultLabel<R>();
      m.call = [fn](Component& c, const Json&) -> Json {
        if constexpr (std::is_void_v<R>) {
          fn(static_cast<T&>(c));
          return nullptr;
        } else {
          return detail::resultJson(fn(static_cast<T&>(c)));
        }
      };
    } else {
      using R = std::invoke_result_t<Fn, T&, const std::string&>;
      m.arg = ArgKind::String;
      m.result = resultLabel<R>();
      m.call = [fn](Component& c, const Json& j) -> Json {
        std::string a;
        ImmediateResolver r;
        FieldCodec<std::string>::fromJson(j, a, r);
        if constexpr (std::is_void_v<R>) {
          fn(static_cast<T&>(c), a);
          return nullptr;
        } else {
          return detail::resultJson(fn(static_cast<T&>(c), a));
        }
      };
    }
    t_.methods.push_back(std::move(m));
    return *this;
  }

  TypeBuilder& routine(std::string_view name, Routine (T::*fn)()) {
    if (!full_) return *this;
    t_.routines[std::string(name)] = [fn](Component& c) { return (static_cast<T&>(c).*fn)(); };
    return *this;
  }

  TypeInfo& info() { return t_; }

 private:
  template <class R>
  static std::string resultLabel() {
    if constexpr (std::is_void_v<R>) return {};
    else return typeLabel<R>();
  }

  TypeInfo& t_;
  bool full_;
};

template <class T>
TypeBuilder<T> Registry::type(std::string_view name, const char* where) {
  bool full = true;
  TypeInfo& t = entry(name, std::type_index(typeid(T)), where, full);
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    if (pass_ != Pass::Fill) t.factory = [] { return std::unique_ptr<Component>(GameObject::make<T>()); };
  }
  return TypeBuilder<T>(t, full);
}

}  // namespace eng
