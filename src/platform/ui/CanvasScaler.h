// CanvasScaler: how a screen-overlay canvas (a root Canvas with a rect) maps
// its design onto the screen. Screens are designed once at
// `referenceResolution` (1280 x 720) and scaled with the screen:
//   MatchWidthOrHeight  the scale is a blend (in log space) of width / ref
//                       width and height / ref height, `matchWidthOrHeight`
//                       0 = width only, 1 = height only
//   Expand              the smaller of the two: the whole design always fits
//                       and the canvas grows along the longer side (the
//                       default, right for phones 20:9 and tablets 4:3 alike)
//   Shrink              the larger of the two
//   ConstantPixelSize   scale 1 (times `scaleFactor`)
// A screen taller than it is wide shows a landscape design whole: the canvas
// becomes a band of the reference shape across the middle of the screen,
// scaled to its width.
//
// The canvas's rect is driven: it covers that area in design units, pivot
// at its centre, scale = the computed factor. A root Canvas without this
// component scales with the defaults. Made by scene files or code next to
// the Canvas; read by RectTransform layout.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

namespace eng {

enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand, Shrink, ConstantPixelSize };

template <>
struct FieldCodec<ScreenMatchMode> {
  static Json toJson(const ScreenMatchMode& m);
  static void fromJson(const Json& j, ScreenMatchMode& m, RefResolver& r);
};

class CanvasScaler : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  Vec2 referenceResolution{1280, 720};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.f;  // multiplies the computed scale

  struct Area {
    Vec2 min{0}, size{0};  // screen pixels
    float scale = 1;       // design units to pixels
  };
  // Where a canvas with these settings lies on a screen of w x h pixels.
  Area areaFor(int w, int h) const;
  // The settings of a root canvas object (its scaler, or the defaults).
  static Area areaOf(const GameObject* canvasObject, int w, int h);
};

}  // namespace eng
