/*
 * Reads light types from scene data, gives a light's direction and picks the sun from the lights
 * that onEnable and onDisable keep in ActiveList.
 */
#include "platform/graphics/Light.h"

#include "platform/core/ActiveList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace eng {

void FieldCodec<LightType>::fromJson(const Json& j, LightType& t, RefResolver&) {
  if (j == "directional") t = LightType::Directional;
  else if (j == "point") t = LightType::Point;
  else throw FieldError("expected \"directional\" or \"point\", got " + j.dump());
}

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Light* Light::sun() {
  Light* best = nullptr;
  // The strict comparison lets the earlier light in scene order win a tie: of directional
  // intensities 1, 2 and 2, the second is chosen. Point lights are passed over however bright.
  for (Light* l : ActiveList<Light>::inSceneOrder())
    if (l->enabled() && l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
  return best;
}

void Light::onEnable() { ActiveList<Light>::add(this); }
void Light::onDisable() { ActiveList<Light>::remove(this); }

void Light::bind(eng::Registry& reg) {
  reg.type<Light>("Light")
      .field("type", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("shadows", &Light::shadows);
}

}  // namespace eng
