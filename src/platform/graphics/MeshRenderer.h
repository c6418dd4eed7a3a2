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
  PrimitiveShape mesh = PrimitiveShape::Box;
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
  // Centre and radius of a sphere around the shape in world space.
  void worldBounds(Vec3& centre, float& radius) const;

  // Kept in ActiveList<MeshRenderer> while active and enabled.
  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
