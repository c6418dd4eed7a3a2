/*
 * Computes where a root canvas lies on the screen and how many pixels one design unit takes.
 * areaOf() picks the settings, from an enabled scaler on the object or else a default one, and
 * areaFor() does the arithmetic: first the area, then the scale.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/EnumNames.h"

namespace eng {

namespace {
// Indexed by enum value, so the order must follow the enumerators.
const char* const kModes[] = {"MatchWidthOrHeight", "Expand", "Shrink", "ConstantPixelSize"};
}

Json FieldCodec<ScreenMatchMode>::toJson(const ScreenMatchMode& m) { return enumToJson(m, kModes); }
void FieldCodec<ScreenMatchMode>::fromJson(const Json& j, ScreenMatchMode& m, RefResolver&) {
  enumFromJson(j, m, kModes, "screen match mode");
}

CanvasScaler::Area CanvasScaler::areaFor(int w, int h) const {
  Area a;
  a.size = Vec2(static_cast<float>(std::max(w, 0)), static_cast<float>(std::max(h, 0)));
  const Vec2 ref(std::max(referenceResolution.x, 1.f), std::max(referenceResolution.y, 1.f));
  if (a.size.y > a.size.x && ref.x > ref.y) {
    // Portrait screen, landscape design: a band of the design's shape across the middle.
    const float bandH = a.size.x * ref.y / ref.x;
    // Example: a 720 x 1280 screen with a 1280 x 720 reference gets a band 405 high, starting at y
    // = 437.5.
    a.min.y = (a.size.y - bandH) * 0.5f;
    a.size.y = bandH;
  }
  // An empty area keeps scale 1; the log2 of 0 below would not be finite.
  if (a.size.x <= 0 || a.size.y <= 0) return a;
  const float sw = a.size.x / ref.x, sh = a.size.y / ref.y;
  float s = 1;
  switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      const float t = clampf(matchWidthOrHeight, 0.f, 1.f);
      // Blending logarithms lets opposite ratios cancel: sw 2 and sh 0.5 with t 0.5 give 1, where
      // a plain average gives 1.25.
      s = std::exp2(std::log2(sw) * (1.f - t) + std::log2(sh) * t);
      break;
    }
    case ScreenMatchMode::Expand: s = std::min(sw, sh); break;
    case ScreenMatchMode::Shrink: s = std::max(sw, sh); break;
    case ScreenMatchMode::ConstantPixelSize: s = 1; break;
  }
  a.scale = std::max(s * (scaleFactor > 0 ? scaleFactor : 1.f), 1e-4f);
  return a;
}

CanvasScaler::Area CanvasScaler::areaOf(const GameObject* canvasObject, int w, int h) {
  if (canvasObject)
    if (auto* s = canvasObject->getComponent<CanvasScaler>(); s && s->enabled()) return s->areaFor(w, h);
  static const CanvasScaler defaults;
  return defaults.areaFor(w, h);
}

void CanvasScaler::bind(eng::Registry& reg) {
  reg.type<CanvasScaler>("CanvasScaler")
      .field("referenceResolution", &CanvasScaler::referenceResolution)
      .field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .field("scaleFactor", &CanvasScaler::scaleFactor);
}

}  // namespace eng
