// SliderTrack: the geometry shared by sliders and scrollbars: which way a
// rect runs (`SliderDirection`), where a screen point lies along it, and
// placing a handle or fill along it. A value type made on demand from the
// control's rect; not a component.
#pragma once
#include <functional>
#include "platform/core/FieldCodec.h"

#include "platform/core/Math.h"
#include "platform/ui/PointerEventData.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

// Scene form: the name ("BottomToTop") or its number.
template <>
struct FieldCodec<SliderDirection> {
  static Json toJson(const SliderDirection& d);
  static void fromJson(const Json& j, SliderDirection& d, RefResolver& r);
};

struct SliderTrack {
  bool vertical = false;
  bool reversed = false;
  float length = 0;  // the rect's size along the track

  static SliderTrack of(const RectTransform& rt, SliderDirection d);
  // Distance of a screen point from the rect's centre along the track, growing
  // in the track's direction (the rect's own, unscaled units).
  float along(const RectTransform& rt, const Vec2& screen) const;
  // Puts item's centre at `centreAlong` on the track (same units), keeping its
  // offset across the track; lengthAlong >= 0 also sets its size along it.
  void place(const RectTransform& track, RectTransform& item, float centreAlong, float lengthAlong = -1) const;
  // A press at `screen` on a control's track: when it caught the handle, the
  // finger's offset from the handle's centre along the track (so the handle
  // does not jump) and caught = true; else 0 and caught = false.
  static float grabOffset(const RectTransform* track, const RectTransform* handle, SliderDirection d,
                          const Vec2& screen, bool& caught);
  // The drag events a control on a track takes besides its presses.
  static bool dragsWith(PointerEventType t) {
    return t == PointerEventType::BeginDrag || t == PointerEventType::Drag || t == PointerEventType::EndDrag;
  }
  // What a slider or scrollbar does with a pointer on its track: a press on the
  // handle keeps the finger's offset from it (dragOffset), a press elsewhere
  // jumps there, a drag follows the finger; setFromPointer sets the value for
  // a screen point. The events are marked used.
  static void pointer(PointerEventType t, PointerEventData& e, const RectTransform* track, const RectTransform* handle,
                      SliderDirection d, float& dragOffset, const std::function<void(const Vec2&)>& setFromPointer);
};

}  // namespace eng
