/*
 * Keeps the scene's fog and ambient light in static fields, registers them by name, and works out
 * how much of a surface shows through the fog. Linear fog depends on the start and end distances,
 * the exponential modes on density alone.
 */
#include "platform/graphics/RenderSettings.h"

#include "platform/core/Registry.h"

#include <cmath>

namespace eng {

bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.62f, 0.68f, 0.74f, 1.f};
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0.f;
float RenderSettings::fogEndDistance = 300.f;
Color RenderSettings::ambientLight{0.42f, 0.45f, 0.50f, 1.f};

Json FieldCodec<FogMode>::toJson(const FogMode& m) {
  switch (m) {
    case FogMode::Linear: return "linear";
    case FogMode::Exponential: return "exp";
    case FogMode::ExponentialSquared: return "exp2";
  }
  return "exp2";
}

// An unknown word throws before m is written, so the earlier mode stays.
void FieldCodec<FogMode>::fromJson(const Json& j, FogMode& m, RefResolver&) {
  if (j == "linear") m = FogMode::Linear;
  else if (j == "exp") m = FogMode::Exponential;
  else if (j == "exp2") m = FogMode::ExponentialSquared;
  else throw FieldError("expected \"linear\", \"exp\" or \"exp2\", got " + j.dump());
}

float RenderSettings::fogVisibility(float d) {
  if (!fog) return 1.f;
  d = std::max(0.f, d);
  float v = 1.f;
  switch (fogMode) {
    case FogMode::Linear: {
      const float span = fogEndDistance - fogStartDistance;
      // From 0 to 300, a distance of 75 gives 0.75. A span near zero or negative can't be divided
      // by sensibly, so the fog becomes a hard edge at the end distance.
      v = span > 1e-6f ? (fogEndDistance - d) / span : (d < fogEndDistance ? 1.f : 0.f);
      break;
    }
    case FogMode::Exponential: v = std::exp(-fogDensity * d); break;
    case FogMode::ExponentialSquared: {
      const float x = fogDensity * d;
      // Density 0.01 at distance 100 makes x 1, leaving about 0.37.
      v = std::exp(-x * x);
      break;
    }
  }
  // Linear fog exceeds 1 before its start and drops below 0 past its end.
  return clampf(v, 0.f, 1.f);
}

void RenderSettings::bind(Registry& reg) {
  reg.staticField("RenderSettings.fog", &RenderSettings::fog);
  reg.staticField("RenderSettings.fogColor", &RenderSettings::fogColor);
  reg.staticField("RenderSettings.fogMode", &RenderSettings::fogMode);
  reg.staticField("RenderSettings.fogDensity", &RenderSettings::fogDensity);
  reg.staticField("RenderSettings.fogStartDistance", &RenderSettings::fogStartDistance);
  reg.staticField("RenderSettings.fogEndDistance", &RenderSettings::fogEndDistance);
  reg.staticField("RenderSettings.ambientLight", &RenderSettings::ambientLight);
}

}  // namespace eng
