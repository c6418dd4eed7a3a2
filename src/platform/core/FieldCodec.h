// FieldCodec: how a field's C++ value is read from and written to JSON, for scene
// files, automation and static fields. Specialise FieldCodec<T> for a new field
// type. References to objects are {"path": ...} (plus "component" for a
// component); scene loads resolve them once the whole scene exists.
#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace eng {

using Json = nlohmann::json;

// A value that does not fit the field; the message says why.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // Calls assign with the object at path (nullptr when there is none), now or
  // once the scene being loaded is complete.
  virtual void object(const std::string& path, std::function<void(GameObject*)> assign) = 0;
};

// Resolves paths at once against the loaded scenes.
class ImmediateResolver : public RefResolver {
 public:
  void object(const std::string& path, std::function<void(GameObject*)> assign) override;
};

// The object a JSON reference names: null, "path" or {"path": ...}.
std::string refPath(const Json& j);
Json objectRefJson(const GameObject* go);
Json componentRefJson(const Component* c);
Component* findComponentOn(GameObject* go, const std::string& typeName);

template <class T, class Enable = void>
struct FieldCodec;

// A JSON number as a whole number of type T: the range is checked before any
// conversion, so an outside value never wraps or overflows.
template <class T>
T wholeNumberFromJson(const Json& j) {
  using L = std::numeric_limits<T>;
  if (j.is_number_unsigned()) {
    const auto u = j.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(L::max()))
      throw FieldError(j.dump() + " is out of range (" + std::to_string(L::min()) + " to " + std::to_string(L::max()) +
                       ")");
    return static_cast<T>(u);
  }
  if (j.is_number_integer()) {
    const auto n = j.get<long long>();
    if ((L::is_signed && n < static_cast<long long>(L::min())) || (!L::is_signed && n < 0) ||
        (n > 0 && static_cast<unsigned long long>(n) > static_cast<unsigned long long>(L::max())))
      throw FieldError(j.dump() + " is out of range (" + std::to_string(L::min()) + " to " + std::to_string(L::max()) +
                       ")");
    return static_cast<T>(n);
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // 2^63 and the like are exact in a double; max() itself may not be.
    const double lo = static_cast<double>(L::min()), hiExclusive = 2.0 * static_cast<double>(L::max() / 2 + 1);
    if (!(d >= lo && d < hiExclusive))
      throw FieldError(j.dump() + " is out of range (" + std::to_string(L::min()) + " to " + std::to_string(L::max()) +
                       ")");
    if (d != std::floor(d)) throw FieldError("expected a whole number, got " + j.dump());
    return static_cast<T>(d);
  }
  throw FieldError("expected a whole number, got " + j.dump());
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Json toJson(const T& v) { return v; }
  static void fromJson(const Json& j, T& v, RefResolver&) { v = wholeNumberFromJson<T>(j); }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static Json toJson(const T& v) { return static_cast<int>(v); }
  static void fromJson(const Json& j, T& v, RefResolver&) {
    if (!j.is_number_integer()) throw FieldError("expected a whole number, got " + j.dump());
    v = static_cast<T>(wholeNumberFromJson<std::underlying_type_t<T>>(j));
  }
};
// A JSON number as a float or double; beyond the type's range is an error,
// not infinity.
template <class T>
T realNumberFromJson(const Json& j) {
  if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
    throw FieldError(j.dump() + " is out of range for a " + (sizeof(T) == sizeof(float) ? "float" : "double"));
  return static_cast<T>(d);
}
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Json toJson(const T& v) { return v; }
  static void fromJson(const Json& j, T& v, RefResolver&) { v = realNumberFromJson<T>(j); }
};
template <>
struct FieldCodec<bool> {
  static Json toJson(const bool& v) { return v; }
  static void fromJson(const Json& j, bool& v, RefResolver&) {
    if (!j.is_boolean()) throw FieldError("expected true or false, got " + j.dump());
    v = j.get<bool>();
  }
};
template <>
struct FieldCodec<std::string> {
  static Json toJson(const std::string& v) { return v; }
  static void fromJson(const Json& j, std::string& v, RefResolver&) {
    if (!j.is_string()) throw FieldError("expected a string, got " + j.dump());
    v = j.get<std::string>();
  }
};
template <>
struct FieldCodec<Json> {
  static Json toJson(const Json& v) { return v; }
  static void fromJson(const Json& j, Json& v, RefResolver&) { v = j; }
};

template <int N>
inline void readFloats(const Json& j, float* out, const char* what) {
  if (!j.is_array() || j.size() != static_cast<size_t>(N))
    throw FieldError(std::string("expected ") + what + ", got " + j.dump());
  for (int i = 0; i < N; ++i) {
    if (!j[static_cast<size_t>(i)].is_number()) throw FieldError(std::string("expected ") + what + ", got " + j.dump());
    out[i] = realNumberFromJson<float>(j[static_cast<size_t>(i)]);
  }
}
template <>
struct FieldCodec<Vec2> {
  static Json toJson(const Vec2& v) { return Json::array({v.x, v.y}); }
  static void fromJson(const Json& j, Vec2& v, RefResolver&) { readFloats<2>(j, &v.x, "[x,y]"); }
};
template <>
struct FieldCodec<Vec3> {
  static Json toJson(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
  static void fromJson(const Json& j, Vec3& v, RefResolver&) { readFloats<3>(j, &v.x, "[x,y,z]"); }
};
template <>
struct FieldCodec<Color> {
  static Json toJson(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
  static void fromJson(const Json& j, Color& v, RefResolver&) {
    if (j.is_array() && j.size() == 3) {
      readFloats<3>(j, &v.r, "[r,g,b,a]");
      v.a = 1;
    } else {
      readFloats<4>(j, &v.r, "[r,g,b,a]");
    }
  }
};

template <>
struct FieldCodec<Handle<GameObject>> {
  static Json toJson(const Handle<GameObject>& v) { return objectRefJson(v.get()); }
  static void fromJson(const Json& j, Handle<GameObject>& v, RefResolver& r) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    const std::string path = refPath(j);
    r.object(path, [&v, path](GameObject* go) {
      if (!go) throw FieldError("no object at path \"" + path + "\"");
      v = Handle<GameObject>(go);
    });
  }
};

template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static Json toJson(const Handle<C>& v) { return componentRefJson(v.get()); }
  static void fromJson(const Json& j, Handle<C>& v, RefResolver& r) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    const std::string path = refPath(j);
    const std::string type = j.is_object() && j.contains("component") && j["component"].is_string()
                                 ? j["component"].get<std::string>()
                                 : std::string();
    r.object(path, [&v, path, type](GameObject* go) {
      if (!go) throw FieldError("no object at path \"" + path + "\"");
      C* c = nullptr;
      if (!type.empty()) c = dynamic_cast<C*>(findComponentOn(go, type));
      else c = go->getComponent<C>();
      if (!c)
        throw FieldError("object \"" + path + "\" has no component " + (type.empty() ? "of the field's type" : type));
      v = Handle<C>(c);
    });
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static Json toJson(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::toJson(e));
    return a;
  }
  static void fromJson(const Json& j, std::vector<T>& v, RefResolver& r) {
    if (!j.is_array()) throw FieldError("expected an array, got " + j.dump());
    v.clear();
    v.resize(j.size());  // sized first: deferred references keep their element address
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::fromJson(j[i], v[i], r);
  }
};

}  // namespace eng
