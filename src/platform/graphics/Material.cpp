/*
 * Stores a surface's properties in one map per kind and converts them to and from JSON. Setters
 * raise the version, while getters look up without inserting and return a default for a missing
 * property. apply feeds JSON entries through the setters, and describe writes the maps back out.
 * The MaterialRef codec decides whether a field shares a library material or gets its own.
 */
#include "platform/graphics/Material.h"

#include "platform/graphics/MaterialLibrary.h"

namespace eng {

namespace {
const glm::vec4 kDefaultST{1, 1, 0, 0};
}

void Material::setTexture(const std::string& property, const std::string& textureName) {
  textures_[property] = textureName;
  ++version_;
}
std::string Material::getTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? std::string() : it->second;
}
bool Material::hasTexture(const std::string& property) const {
  auto it = textures_.find(property);
  // A property set to an empty name counts as having no texture.
  return it != textures_.end() && !it->second.empty();
}
void Material::setColor(const std::string& property, const Color& c) {
  colors_[property] = c;
  ++version_;
}
Color Material::getColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color(1) : it->second;
}
bool Material::hasColor(const std::string& property) const { return colors_.count(property) > 0; }
void Material::setFloat(const std::string& property, float v) {
  floats_[property] = v;
  ++version_;
}
float Material::getFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}
void Material::setTextureScale(const std::string& property, const Vec2& s) {
  // A new entry starts at scale 1,1 and offset 0,0, so setting one half leaves the other at its
  // default or earlier value.
  auto it = st_.try_emplace(property, kDefaultST).first;
  it->second.x = s.x;
  it->second.y = s.y;
  ++version_;
}
Vec2 Material::getTextureScale(const std::string& property) const {
  auto it = st_.find(property);
  return it == st_.end() ? Vec2(1) : Vec2(it->second.x, it->second.y);
}
void Material::setTextureOffset(const std::string& property, const Vec2& o) {
  auto it = st_.try_emplace(property, kDefaultST).first;
  it->second.z = o.x;
  it->second.w = o.y;
  ++version_;
}
Vec2 Material::getTextureOffset(const std::string& property) const {
  auto it = st_.find(property);
  return it == st_.end() ? Vec2(0) : Vec2(it->second.z, it->second.w);
}

// Adds to what is already set: properties the description leaves out keep their values. Entries
// handled before a bad one stay applied when it throws.
void Material::apply(const Json& d) {
  if (!d.is_object()) throw FieldError("expected a material description object, got " + d.dump());
  for (auto it = d.begin(); it != d.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    // The name is set by whoever makes the material, so applying a description does not rename
    // one.
    if (key == "name") continue;
    const std::string prop = key == "texture" ? "_MainTex" : key == "color" ? "_Color" : key;
    const bool stKey = prop.size() > 3 && prop.compare(prop.size() - 3, 3, "_ST") == 0;
    // Tested before the array case, which would read these four numbers as a colour.
    // "_MainTex_ST": [2, 3, 0.5, 0] gives _MainTex the scale 2,3 and the offset 0.5,0.
    if (stKey) {
      glm::vec4 st;
      readFloats<4>(v, &st.x, "[scaleX, scaleY, offsetX, offsetY]");
      const std::string tex = prop.substr(0, prop.size() - 3);
      setTextureScale(tex, Vec2(st.x, st.y));
      setTextureOffset(tex, Vec2(st.z, st.w));
    } else if (v.is_string()) {
      setTexture(prop, v.get<std::string>());
    } else if (v.is_array()) {
      Color c;
      ImmediateResolver r;
      FieldCodec<Color>::fromJson(v, c, r);
      setColor(prop, c);
    } else if (v.is_number()) {
      setFloat(prop, v.get<float>());
    } else {
      throw FieldError("material property \"" + key + "\" takes a texture name, a colour or a number, got " + v.dump());
    }
  }
}

Json Material::describe() const {
  Json j = Json::object();
  if (!name_.empty()) j["name"] = name_;
  for (auto& [k, v] : textures_) j[k] = v;
  for (auto& [k, v] : colors_) j[k] = Json::array({v.r, v.g, v.b, v.a});
  for (auto& [k, v] : floats_) j[k] = v;
  for (auto& [k, v] : st_) j[k + "_ST"] = Json::array({v.x, v.y, v.z, v.w});
  return j;
}

std::shared_ptr<Material> Material::clone(const std::string& newName) const {
  auto m = std::make_shared<Material>(*this);
  m->name_ = newName;
  // The copy counts its own changes from zero.
  m->version_ = 0;
  return m;
}

Json FieldCodec<MaterialRef>::toJson(const MaterialRef& m) {
  if (!m) return nullptr;
  // A named material is written as its name alone, so reading it back finds the shared object; its
  // current properties are not written.
  if (!m->name().empty()) return m->name();
  return m->describe();
}

void FieldCodec<MaterialRef>::fromJson(const Json& j, MaterialRef& m, RefResolver&) {
  if (j.is_null()) {
    m.reset();
  } else if (j.is_string()) {
    // An empty name marks an own material, so the library is not asked for one.
    if (j.get<std::string>().empty()) throw FieldError("a material name must not be empty");
    m = MaterialLibrary::get(j.get<std::string>());
  } else if (j.is_object()) {
    if (j.contains("name")) {
      if (!j["name"].is_string() || j["name"].get<std::string>().empty())
        throw FieldError("a material's \"name\" must be a non-empty string, got " + j["name"].dump());
      m = MaterialLibrary::define(j["name"].get<std::string>(), j);
    } else {
      auto own = std::make_shared<Material>();
      own->apply(j);
      // Assigned only after apply succeeds, so a bad description leaves the field's old material
      // in place.
      m = std::move(own);
    }
  } else {
    throw FieldError("expected a material name or description, got " + j.dump());
  }
}

}  // namespace eng
