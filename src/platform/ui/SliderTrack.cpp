/*
 * Converts between screen points and positions along a control's track. of() reads direction and
 * length from the rect, along() measures a point from the rect's centre, and place() goes the
 * other way to put a handle or fill there. pointer() ties these to input, and the control's
 * callback does the actual change of value.
 */
#include "platform/ui/SliderTrack.h"

#include <cmath>

#include "platform/ui/EnumNames.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {
// The order must match SliderDirection.
const char* const kDirections[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
}

Json FieldCodec<SliderDirection>::toJson(const SliderDirection& d) { return enumToJson(d, kDirections); }
void FieldCodec<SliderDirection>::fromJson(const Json& j, SliderDirection& d, RefResolver&) {
  enumFromJson(j, d, kDirections, "direction");
}

SliderTrack SliderTrack::of(const RectTransform& rt, SliderDirection d) {
  SliderTrack t;
  t.vertical = d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
  t.reversed = d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
  const Vec2 size = rt.rectSize();
  t.length = t.vertical ? size.y : size.x;
  return t;
}

float SliderTrack::along(const RectTransform& rt, const Vec2& screen) const {
  const Vec2 l = rt.toLocal(screen);
  const float a = vertical ? l.y : l.x;
  // On a RightToLeft track, a point 30 units right of the centre gives -30.
  return reversed ? -a : a;
}

void SliderTrack::place(const RectTransform& track, RectTransform& item, float centreAlong, float lengthAlong) const {
  // Keeps the item's centre where it is across the track, moves it along, in
  // the track's frame.
  Vec2 l = track.toLocal(item.screenCenter());
  const float a = reversed ? -centreAlong : centreAlong;
  (vertical ? l.y : l.x) = a;
  if (!std::isfinite(l.x) || !std::isfinite(l.y)) return;  // a track scaled to nothing
  // The size first: an item whose pivot is not its centre (a fill growing
  // from the track's start) would otherwise move as it is resized.
  if (lengthAlong >= 0) {
    Vec2 s = item.rectSize();
    (vertical ? s.y : s.x) = lengthAlong;
    item.setSize(s);
  }
  const RectLayout tl = track.layout();
  // `l` is relative to the track's centre but the layout's frame starts at its pivot, so the
  // centre is added. For a 200 by 20 track with its pivot at the bottom-left, l = (-50, 0) becomes
  // (50, 10).
  item.setScreenCenter(tl.toScreen((tl.min + tl.max) * 0.5f + l));
}

float SliderTrack::grabOffset(const RectTransform* track, const RectTransform* handle, SliderDirection d,
                              const Vec2& screen, bool& caught) {
  caught = false;
  if (!track || !handle || !handle->contains(screen)) return 0;
  caught = true;
  const SliderTrack tr = of(*track, d);
  // A press at 26 on a handle centred at 20 gives 6; the controls subtract it while dragging, so a
  // finger at 40 puts the centre at 34.
  const float off = tr.along(*track, screen) - tr.along(*track, handle->screenCenter());
  return std::isfinite(off) ? off : 0.f;
}

void SliderTrack::pointer(PointerEventType t, PointerEventData& e, const RectTransform* track,
                          const RectTransform* handle, SliderDirection d, float& dragOffset,
                          const std::function<void(const Vec2&)>& setFromPointer) {
  if (t == PointerEventType::PointerDown) {
    bool caught = false;
    // Written before the callback runs, because the controls' callbacks read this same offset. A
    // press off the handle resets it to 0.
    dragOffset = grabOffset(track, handle, d, e.position, caught);
    if (!caught) setFromPointer(e.position);
    e.Use();
  } else if (t == PointerEventType::Drag) {
    setFromPointer(e.position);
    e.Use();
  }
}

}  // namespace eng
