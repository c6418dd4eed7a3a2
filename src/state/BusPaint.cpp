#include "state/BusPaint.h"

#include <cmath>
#include <string>

#include "platform/core/Math.h"
#include "platform/graphics/TextureFactory.h"

namespace state::game {
namespace {

using Rgb = eng::Vec3;
using eng::kPi;

float smoothstepf(float e0, float e1, float x) {
  const float t = eng::clampf((x - e0) / (e1 - e0), 0, 1);
  return t * t * (3 - 2 * t);
}

// The five paint schemes: a dark skirt, the body colour with its own pattern,
// a window band with pillars in the body colour and a roof band.
eng::TextureImage vehicle(int scheme) {
  static const Rgb body[5] = {{0.80f, 0.11f, 0.10f},
                              {0.13f, 0.58f, 0.22f},
                              {0.96f, 0.76f, 0.08f},
                              {0.10f, 0.70f, 0.80f},
                              {0.12f, 0.28f, 0.80f}};
  static const Rgb accent[5] = {
      {1, 1, 1}, {0.95f, 0.95f, 0.3f}, {0.15f, 0.15f, 0.15f}, {1, 1, 1}, {0.95f, 0.55f, 0.1f}};
  const Rgb b = body[scheme], acc = accent[scheme];
  return eng::TextureFactory::fill(256, [&](float u, float v, int, int) {
    if (v < 0.12f) return Rgb(0.16f, 0.16f, 0.17f) + Rgb(0.04f) * smoothstepf(0.10f, 0.12f, v);
    if (v >= 0.47f && v < 0.80f) {
      const float cell = std::fmod(u * 6.f, 1.f);
      if (cell < 0.08f) return b * 0.9f;  // pillars between the windows
      const float shine = 0.10f * smoothstepf(0.2f, 0.0f, std::fabs((cell - v * 0.8f) - 0.2f));
      return Rgb(0.10f, 0.14f, 0.20f) + Rgb(0.05f, 0.07f, 0.10f) * ((v - 0.47f) / 0.33f) + Rgb(shine);
    }
    if (v >= 0.80f) return v > 0.96f ? b * 0.8f : b;
    // Body band 0.12 .. 0.47, each scheme with its own decoration.
    bool deco = false;
    switch (scheme) {
      case 0: deco = v > 0.30f && v < 0.36f; break;                                // one stripe
      case 1: deco = (v > 0.22f && v < 0.26f) || (v > 0.32f && v < 0.36f); break;  // two thin stripes
      case 2: deco = std::fabs(v - (0.15f + 0.3f * u)) < 0.035f; break;            // a rising sweep
      case 3: deco = v > 0.26f && v < 0.38f && ((int(u * 16) + int((v - 0.26f) * 33.f)) % 2 == 0); break;
      case 4: deco = std::fabs(v - (0.29f + 0.06f * std::sin(u * 4 * kPi))) < 0.03f; break;  // a wave
    }
    return deco ? acc : b;
  });
}

}  // namespace

void defineBusPaintTextures() {
  for (int scheme = 0; scheme < 5; ++scheme)
    eng::TextureFactory::define("texVehicle" + std::to_string(scheme + 1), [scheme] { return vehicle(scheme); });
}

}  // namespace state::game
