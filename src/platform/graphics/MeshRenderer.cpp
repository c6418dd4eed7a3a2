/*
 * Turns a renderer's fields into what drawing needs: a world matrix, a bounding sphere and a
 * material, and reads and writes shapes by name. worldBounds() builds on meshMatrix(), so both
 * follow the same size and center. Models are looked up by name on each modelData() call rather
 * than held here.
 */
#include "platform/graphics/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "platform/core/ActiveList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/graphics/ModelLibrary.h"

namespace eng {

namespace {
struct ShapeName {
  PrimitiveShape shape;
  const char* name;
};
// Both directions of the name lookup read this table; a shape without a row would be written as
// "box" and could not be parsed.
constexpr ShapeName kShapes[] = {{PrimitiveShape::Box, "box"},
                                 {PrimitiveShape::Cylinder, "cylinder"},
                                 {PrimitiveShape::Capsule, "capsule"},
                                 {PrimitiveShape::Sphere, "sphere"},
                                 {PrimitiveShape::Plane, "plane"}};
}  // namespace

const char* shapeName(PrimitiveShape s) {
  for (auto& e : kShapes)
    if (e.shape == s) return e.name;
  return "box";
}

bool parseShape(const std::string& name, PrimitiveShape& out) {
  for (auto& e : kShapes)
    if (name == e.name) {
      out = e.shape;
      return true;
    }
  return false;
}

void FieldCodec<PrimitiveShape>::fromJson(const Json& j, PrimitiveShape& s, RefResolver&) {
  // `s` keeps its old value on failure, since parseShape writes only on a match.
  if (!j.is_string() || !parseShape(j.get<std::string>(), s))
    throw FieldError("expected one of \"box\", \"cylinder\", \"capsule\", \"sphere\", \"plane\", got " + j.dump());
}

Material& MeshRenderer::getMaterial() {
  if (!material) material = std::make_shared<Material>();
  return *material;
}

void MeshRenderer::setMaterialByName(const std::string& name) { material = MaterialLibrary::get(name); }

Material& MeshRenderer::makeMaterialOwn() {
  // A name marks a material as shared; an unnamed one counts as this renderer's own and is not
  // copied again.
  if (material && !material->name().empty()) material = material->clone();
  return getMaterial();
}

glm::mat4 MeshRenderer::meshMatrix() const {
  glm::mat4 m = gameObject() ? gameObject()->transform().worldMatrix() : glm::mat4(1);
  // Vertices are scaled first, then moved, so `center` is not multiplied by `size`: x = 0.5 with
  // size 2 and center 1 lands at local x = 2.
  m = glm::translate(m, center);
  Vec3 s = size;
  if (model.empty() && mesh == PrimitiveShape::Plane) s.y = 1;  // a plane has no thickness to scale
  return glm::scale(m, s);
}

std::shared_ptr<const Model> MeshRenderer::modelData() const {
  if (model.empty()) return nullptr;
  return ModelLibrary::get(model);
}

void MeshRenderer::worldBounds(Vec3& centre, float& radius) const {
  const glm::mat4 m = meshMatrix();
  if (!model.empty()) {
    const auto md = modelData();
    const Vec3 c = md ? md->boundsCentre : Vec3(0);
    const float r = md ? md->boundsRadius : 0.f;
    centre = Vec3(m * glm::vec4(c, 1));
    // The longest axis sets the scale: radius 3 under size (1, 2, 1) gives 6. A model that is not
    // found gives radius 0.
    radius = r * std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    return;
  }
  centre = Vec3(m * glm::vec4(0, 0, 0, 1));
  // Half the diagonal of the unit cube, through the matrix's axes.
  const Vec3 ax(m[0]), ay(m[1]), az(m[2]);
  // Summing the axis lengths never falls below the true half diagonal: lengths 2, 4, 4 give 5,
  // where the exact value is 3.
  radius = 0.5f * (glm::length(ax) + glm::length(ay) + glm::length(az));
}

void MeshRenderer::onEnable() { ActiveList<MeshRenderer>::add(this); }
void MeshRenderer::onDisable() { ActiveList<MeshRenderer>::remove(this); }

void MeshRenderer::bind(eng::Registry& reg) {
  reg.type<MeshRenderer>("MeshRenderer")
      .field("mesh", &MeshRenderer::mesh)
      .field("model", &MeshRenderer::model)
      .field("size", &MeshRenderer::size)
      .field("center", &MeshRenderer::center)
      .field("material", &MeshRenderer::material)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("receiveShadows", &MeshRenderer::receiveShadows)
      .method("setMaterial", &MeshRenderer::setMaterialByName)
      .method("setMainTexture", &MeshRenderer::setMainTexture)
      .method("mainTexture", &MeshRenderer::mainTexture);
}

}  // namespace eng
