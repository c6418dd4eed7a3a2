// Light: a light source on an object. A directional light (the sun) shines
// along its object's forward axis over the whole scene and may cast shadows; a
// point light lights what is within `range` of its object. Scene files put
// lights on objects; the object owns it; the renderer uses the active, enabled
// lights each frame (the brightest directional one is the sun, and up to four
// point lights).
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"

namespace eng {

enum class LightType { Directional, Point };

template <>
struct FieldCodec<LightType> {
  static Json toJson(const LightType& t) { return t == LightType::Point ? "point" : "directional"; }
  static void fromJson(const Json& j, LightType& t, RefResolver&);
};

class Light : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  LightType type = LightType::Directional;
  Color color{1.f, 0.96f, 0.88f, 1.f};
  float intensity = 1.f;
  float range = 10.f;   // point lights
  bool shadows = true;  // directional lights, at quality levels with shadows

  // World direction the light travels in (directional lights).
  Vec3 direction() const;

  // The sun: the active, enabled directional light of the highest intensity, or null.
  static Light* sun();

  // Kept in ActiveList<Light> while active and enabled.
  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
