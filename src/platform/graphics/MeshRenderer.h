// MeshRenderer: makes an object visible as one simple solid (box, cylinder,
// capsule, sphere or plane) of a given size, placed by the object's transform
// and drawn with a material. Scene files and scripts add it to objects; the
// object owns it; the window's renderer draws every active, enabled one each
// frame (headless runs keep the same state without drawing).
//
// Shapes at size (1,1,1) fill a unit cube centred on `center`: the box is that
// cube, the cylinder and capsule stand along y with a diameter of size.x (and
// size.z), the sphere is inscribed, the plane is the x-z square facing +y.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"
#include "platform/graphics/Material.h"

namespace eng {

struct Model;

enum class PrimitiveShape { Box, Cylinder, Capsule, Sphere, Plane };

const char* shapeName(PrimitiveShape s);
// False when the name is none of "box", "cylinder", "capsule", "sphere", "plane".
bool parseShape(const std::string& name, PrimitiveShape& out);

template <>
struct FieldCodec<PrimitiveShape> {
  static Json toJson(const PrimitiveShape& s) { return shapeName(s); }
  static void fromJson(const Json& j, PrimitiveShape& s, RefResolver&);
};

class MeshRenderer : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  PrimitiveShape mesh = PrimitiveShape::Box;
  // A generated model by its ModelLibrary name ("bus.body:11,2.5,0.7,3.4");
  // when set it is drawn instead of `mesh`, in the object's local metres,
  // scaled by `size` and moved by `center`.
  std::string model;
  Vec3 size{1};
  Vec3 center{0};  // in the object's local space
  // The material drawn with: shared when named, or this renderer's own; null
  // draws plain white.
  MaterialRef material;
  bool castShadows = true;
  bool receiveShadows = true;

  // The material, made (an own white one) when there is none.
  Material& getMaterial();
  void setMaterial(MaterialRef m) { material = std::move(m); }
  // Puts the named library material on this renderer.
  void setMaterialByName(const std::string& name);
  // Replaces a shared material with an own copy, so changes touch only this renderer.
  Material& makeMaterialOwn();
  // Main texture of the material ("_MainTex"), the operation buttons may call.
  void setMainTexture(const std::string& textureName) { getMaterial().setMainTexture(textureName); }
  std::string mainTexture() const { return material ? material->mainTexture() : std::string(); }

  // From the unit shape to world space: object transform, then center and size.
  glm::mat4 meshMatrix() const;
  // The generated model, or null when `model` is empty or names none.
  std::shared_ptr<const Model> modelData() const;
  // Centre and radius of a sphere around the shape in world space.
  void worldBounds(Vec3& centre, float& radius) const;

  // Kept in ActiveList<MeshRenderer> while active and enabled.
  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
