// Material: how a surface looks, as named properties: textures by name
// ("_MainTex" is the main texture), colours ("_Color" the main colour), and a
// scale and offset for each texture. Textures are names the renderer turns into
// pictures ("texVehicle1", "road", "grass", ...); an empty name means none.
//
// Materials are shared: scene files and scripts name them ("busBody"), the
// MaterialLibrary owns the named ones for the whole run, and every renderer and
// script field that names the same material holds the same object, so painting
// a shared material repaints everything that uses it. A renderer may also hold a
// material of its own (an inline description in its scene entry, or a copy).
// Headless data: the window's renderer reads it when it draws.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

namespace eng {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  // The library name ("" for a renderer's own material).
  const std::string& name() const { return name_; }

  void setTexture(const std::string& property, const std::string& textureName);
  // "" when the property holds no texture.
  std::string getTexture(const std::string& property) const;
  bool hasTexture(const std::string& property) const;
  void setColor(const std::string& property, const Color& c);
  // White when the property holds no colour.
  Color getColor(const std::string& property) const;
  bool hasColor(const std::string& property) const;
  void setFloat(const std::string& property, float v);
  float getFloat(const std::string& property, float fallback = 0.f) const;
  // Tiling and offset of a texture property (1,1 and 0,0 by default).
  void setTextureScale(const std::string& property, const Vec2& s);
  Vec2 getTextureScale(const std::string& property) const;
  void setTextureOffset(const std::string& property, const Vec2& o);
  Vec2 getTextureOffset(const std::string& property) const;

  // The main texture and colour ("_MainTex", "_Color").
  std::string mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(const std::string& t) { setTexture("_MainTex", t); }
  Color color() const { return getColor("_Color"); }
  void setMainColor(const Color& c) { setColor("_Color", c); }

  // Bumped on every change (the renderer and tests notice repaints).
  unsigned long version() const { return version_; }

  // JSON form: {"name"?, "<property>": "texture" | [r,g,b,a] | number, ...,
  // "<property>_ST": [sx, sy, ox, oy]}; "texture" and "color" stand for the
  // main properties. Throws FieldError on a value that fits no property.
  void apply(const Json& description);
  Json describe() const;
  // A copy of all properties under another name ("" for an own material).
  std::shared_ptr<Material> clone(const std::string& newName = "") const;

 private:
  std::string name_;
  std::map<std::string, std::string> textures_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, glm::vec4> st_;  // scale x, y, offset x, y
  unsigned long version_ = 0;
};

// What fields of renderers and scripts hold: a shared material, or null.
using MaterialRef = std::shared_ptr<Material>;

// In scene files and automation a material is its library name ("busBody"),
// an object describing it ({"name": "busBody", "_MainTex": "texVehicle1"}:
// the named material, given these properties when it is first made; without a
// name: an own material), or null.
template <>
struct FieldCodec<MaterialRef> {
  static Json toJson(const MaterialRef& m);
  static void fromJson(const Json& j, MaterialRef& m, RefResolver&);
};

}  // namespace eng
