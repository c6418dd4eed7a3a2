// LevelJson: the small pieces every level builder writes scene entries with:
// ground-plane vectors (x right, z forward, y up), entries for objects,
// components, renderers and colliders, the shared material references, and
// the checks that turn a bad level description into one error naming the file
// and the member. Used by the route and parking builders and their parts
// (RoadPieces, LevelProps, LevelVolumes, BusPlacement, LevelPanels).
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace world::lj {

using Json = nlohmann::json;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg = 180.f / kPi;

// ---- ground-plane vectors

struct V2 {
  float x = 0, z = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.z + b.z}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.z - b.z}; }
inline V2 operator*(V2 a, float k) { return {a.x * k, a.z * k}; }
inline float dot(V2 a, V2 b) { return a.x * b.x + a.z * b.z; }
inline float len(V2 a) { return std::sqrt(dot(a, a)); }
inline V2 norm(V2 a) {
  const float l = len(a);
  return l > 1e-6f ? a * (1.f / l) : V2{0, 1};
}
// The right-hand side of a heading on the ground.
inline V2 rightOf(V2 d) { return {d.z, -d.x}; }
// Turns a ground vector clockwise seen from above (a right turn) by a radians.
inline V2 turn(V2 v, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {v.x * c + v.z * s, -v.x * s + v.z * c};
}
inline float yawOf(V2 d) { return std::atan2(d.x, d.z) * kDeg; }
// The heading of a yaw in degrees (0 = +z, 90 = +x).
inline V2 headingOf(float yawDeg) { return {std::sin(yawDeg / kDeg), std::cos(yawDeg / kDeg)}; }

inline float round3(float v) { return std::round(v * 1000.f) / 1000.f; }
inline Json vec3(float x, float y, float z) { return Json::array({round3(x), round3(y), round3(z)}); }
inline Json at3(V2 p, float y) { return vec3(p.x, y, p.z); }
inline Json yawRot(float yaw) { return vec3(0, yaw, 0); }

// A small deterministic hash for scenery variety.
inline float hash01(unsigned a, unsigned b) {
  unsigned h = a * 374761393u + b * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

// ---- checks of a level description (each throws std::runtime_error "label: what")

[[noreturn]] inline void bad(const std::string& label, const std::string& what) {
  throw std::runtime_error(label + ": " + what);
}

// "stops[2]": an item of a list in a message.
inline std::string listItem(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// A misspelt member would silently fall back to a default: refuse it instead.
inline void onlyMembers(const Json& j, std::initializer_list<const char*> known, const std::string& label,
                        const std::string& where) {
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = it.key() == "comment";
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) bad(label, (where.empty() ? std::string() : where + ": ") + "unknown member \"" + it.key() + "\"");
  }
}

// The world a level is built in. Every coordinate lies within kWorldHalf
// metres of the origin on each axis; every other number of a level file within
// kMaxNumber either way. The game's own levels use a few hundred metres; a
// point far beyond would make the builders lay kilometres of road and scenery.
inline constexpr float kWorldHalf = 2000.f;
inline constexpr double kMaxNumber = 1e6;
// A road of all its points, corner to corner, is at most this long.
inline constexpr float kMaxRoadLength = 20000.f;

// A number for a message: any float or double, written without conversion to an integer.
inline std::string shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// Item i of a built tree's number array (a position, a rotation) as a float;
// 0 where the array is shorter or the item is no number. For reading trees
// the builders made, not level files (those go through numberValue).
inline float numberAt(const Json& a, size_t i) {
  return a.is_array() && i < a.size() && a[i].is_number() ? a[i].get<float>() : 0.f;
}

// A JSON number as a float, range-checked before the conversion.
inline float numberValue(const Json& v, const std::string& label, const std::string& where, double limit = kMaxNumber) {
  if (!v.is_number()) bad(label, where + ": expected a number, got " + v.dump().substr(0, 60));
  const double d = v.get<double>();
  if (!std::isfinite(d)) bad(label, where + ": not a finite number");
  if (std::fabs(d) > limit)
    bad(label, where + ": " + shown(d) + " is out of range (-" + shown(limit) + " to " + shown(limit) + ")");
  return static_cast<float>(d);
}

inline float number(const Json& j, const char* key, const std::string& label, const std::string& where, float fallback,
                    bool required = false) {
  if (!j.contains(key)) {
    if (required) bad(label, where + ": \"" + key + "\" is missing");
    return fallback;
  }
  if (!j[key].is_number()) bad(label, where + "." + key + ": expected a number, got " + j[key].dump().substr(0, 60));
  return numberValue(j[key], label, where + "." + key);
}

// A whole number from lo to hi.
inline int integer(const Json& j, const char* key, const std::string& label, const std::string& where, int fallback,
                   int lo, int hi, bool required = false) {
  if (!j.contains(key)) {
    if (required) bad(label, where + ": \"" + key + "\" is missing");
    return fallback;
  }
  const std::string w = where + "." + key;
  if (!j[key].is_number()) bad(label, w + ": expected a whole number, got " + j[key].dump().substr(0, 60));
  const double d = j[key].get<double>();
  if (!std::isfinite(d) || d != std::floor(d)) bad(label, w + ": " + shown(d) + " is not a whole number");
  if (d < lo || d > hi)
    bad(label, w + ": " + shown(d) + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
  return static_cast<int>(d);
}

inline std::string text(const Json& j, const char* key, const std::string& label, const std::string& where,
                        const std::string& fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_string()) bad(label, where + "." + key + ": expected a string, got " + j[key].dump().substr(0, 60));
  return j[key].get<std::string>();
}

// [x, z] as a ground point, inside the world.
inline V2 point(const Json& j, const std::string& label, const std::string& where) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    bad(label, where + ": expected [x, z], got " + j.dump().substr(0, 60));
  const double anyFloat = 3.4e38;
  const V2 v{numberValue(j[0], label, where, anyFloat), numberValue(j[1], label, where, anyFloat)};
  for (float c : {v.x, v.z})
    if (std::fabs(c) > kWorldHalf)
      bad(label,
          where + ": " + shown(c) + " lies outside the world (" + shown(kWorldHalf) + " m from its centre each way)");
  return v;
}

// ---- scene entries

// "p12" for ("p", 12): object names with a number.
inline std::string numbered(const char* prefix, long n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

inline Json object(const std::string& name) { return Json{{"name", name}}; }

inline Json placed(const std::string& name, V2 p, float y, float yaw) {
  Json o = object(name);
  o["position"] = at3(p, y);
  if (std::fabs(yaw) > 1e-4f) o["rotation"] = yawRot(yaw);
  return o;
}

inline void addComponent(Json& o, Json c) {
  if (!o.contains("components")) o["components"] = Json::array();
  o["components"].push_back(std::move(c));
}
inline void addChild(Json& o, Json c) {
  if (!o.contains("children")) o["children"] = Json::array();
  o["children"].push_back(std::move(c));
}

inline Json renderer(const char* mesh, Json size, const Json& material, Json center = nullptr) {
  Json c{{"type", "MeshRenderer"}, {"mesh", mesh}, {"size", std::move(size)}, {"material", material}};
  if (!center.is_null()) c["center"] = std::move(center);
  return c;
}
inline Json boxCollider(Json size, Json center, bool trigger) {
  Json c{{"type", "BoxCollider"}, {"size", std::move(size)}, {"center", std::move(center)}};
  if (trigger) c["isTrigger"] = true;
  return c;
}
inline Json sphereCollider(float radius, Json center, bool trigger) {
  Json c{{"type", "SphereCollider"}, {"radius", radius}, {"center", std::move(center)}};
  if (trigger) c["isTrigger"] = true;
  return c;
}
inline Json objRef(const std::string& path) { return Json{{"path", path}}; }

// Shared materials (assets/materials.json describes them; the descriptions
// here are the fallback the library uses when that file lacks an entry).
inline Json mat(const char* name) { return Json{{"name", name}}; }
inline Json matColor(const char* name, float r, float g, float b) {
  return Json{{"name", name}, {"color", Json::array({r, g, b, 1.f})}};
}
// A renderer's own material: a tiled texture.
inline Json tiled(const char* texture, float sx, float sy) {
  return Json{{"texture", texture}, {"_MainTex_ST", Json::array({round3(sx), round3(sy), 0, 0})}};
}

// A renderer of a generated model ("car.body:4.4,2,1.5").
inline Json model(const std::string& name, const Json& material) {
  return Json{{"type", "MeshRenderer"}, {"model", name}, {"material", material}};
}
inline std::string modelArgs(std::initializer_list<float> v) {
  std::string s;
  for (float x : v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(round3(x)));
    s += (s.empty() ? "" : ",") + std::string(buf);
  }
  return s;
}
// The numbers of a bus body model over a collider of this size (its skirt
// 0.55 m above the ground), and of a car body.
inline std::string busShape(float len, float wid, float hgt) { return modelArgs({len, wid, 0.55f, hgt + 0.15f}); }
inline std::string carShape(float len, float wid, float hgt) { return modelArgs({len, wid, hgt}); }

// Puts a StaticBatch on every group in `groups` (entries with children, but
// the bus's start point), so what never moves in them draws merged per material.
inline Json batched(Json groups) {
  for (Json& g : groups) {
    if (!g.is_object() || !g.contains("children") || g.value("name", "") == "Start") continue;
    bool has = false;
    for (const Json& c : g.value("components", Json::array())) has = has || c.value("type", "") == "StaticBatch";
    if (!has) addComponent(g, Json{{"type", "StaticBatch"}});
  }
  return groups;
}

}  // namespace world::lj
