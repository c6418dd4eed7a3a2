/*
 * Each frame boils the scene's light and the headlights down to two flags, lamps on and pools
 * shown, and writes them to two shared materials when either flag changes. No lamp object is
 * touched.
 */
#include "world/StreetLamps.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/vehicle/VehicleController.h"

namespace world {

namespace {

// Rec. 709 weights, which add up to 1, so a grey of 0.4 has brightness 0.4.
float brightness(const eng::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

bool headlightsOn() {
  // The enabled controllers' own list: a search of the whole scene every
  // frame cost as much as the rest of a route frame.
  for (const eng::VehicleController* vc : eng::VehicleController::all())
    if (vc->lowBeamHeadLightsOn || vc->highBeamHeadLightsOn) return true;  // the player's bus: the one driven
  return false;
}

}  // namespace

bool StreetLamps::dim() const {
  const eng::Light* sun = eng::Light::sun();
  // No sun counts as 0. A white sun of intensity 0.3 with a grey ambient of 0.2 gives 0.5, under
  // the default 0.55 and so dim.
  const float day =
      (sun ? sun->intensity * brightness(sun->color) : 0.f) + brightness(eng::RenderSettings::ambientLight);
  return day < dimLight;
}

void StreetLamps::onFrame() {
  const bool on = dim() || headlightsOn();
  apply(on, on && eng::QualitySettings::level >= poolQuality);
}

void StreetLamps::apply(bool on, bool pools) {
  // The starting -1 matches neither 0 nor 1, so the first call gets through and sets the
  // materials.
  if (lit_ == static_cast<int>(on) && pools_ == static_cast<int>(pools)) return;
  lit_ = on;
  pools_ = pools;
  if (eng::MaterialRef lens = eng::MaterialLibrary::get(glow)) {
    lens->setFloat("_Emission", on ? 1.f : 0.f);
    lens->setMainColor(on ? eng::Color(1.f, 0.9f, 0.62f, 1.f) : eng::Color(0.8f, 0.82f, 0.84f, 1.f));
  }
  if (eng::MaterialRef light = eng::MaterialLibrary::get(pool)) {
    // The pool keeps its own colour; its alpha alone changes.
    eng::Color c = light->color();
    c.a = pools ? 0.5f : 0.f;
    light->setMainColor(c);
  }
}

void StreetLamps::bind(eng::Registry& reg) {
  reg.type<StreetLamps>("StreetLamps")
      .field("glow", &StreetLamps::glow)
      .field("pool", &StreetLamps::pool)
      .field("poolQuality", &StreetLamps::poolQuality)
      .field("dimLight", &StreetLamps::dimLight);
}

}  // namespace world
