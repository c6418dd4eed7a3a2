// ScrollRect: a scroll view. The `viewport` (its own rect when not set)
// shows part of the `content` rect, a direct child of the viewport that is
// usually taller or wider (a list with a layout group and a content size
// fitter). Dragging anywhere in it moves the content along the enabled axes
// (`vertical`, `horizontal`), kept within bounds: the content never leaves a
// gap at an edge, and content smaller than the viewport sits at its top-left.
// Presses on buttons inside still click them unless the pointer is dragged.
// Optional scrollbars follow the content (their size shows the visible part)
// and moving them scrolls it; so does the mouse wheel over the view. Normalized positions: vertical 1 = top,
// 0 = bottom; horizontal 0 = left, 1 = right.
//
// RectMask2D: clips what its descendants draw, and where they can be hit,
// to its own rect (a scroll view's viewport).
//
// Made by scene files or code; owned by the GameObject; drags come from the
// event system, drawing clip from the UI renderer.
#pragma once
#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class Scrollbar;

class RectMask2D : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // The axis-aligned screen box {left, bottom, right, top} that the masks
  // above `go` (not on it) leave visible; false when no mask is above it.
  static bool clipBox(const GameObject* go, std::array<float, 4>& box);
  // Whether a screen point is left visible by the masks above `go`.
  static bool passes(const GameObject* go, const Vec2& screen);
};

class ScrollRect : public Behaviour, public PointerHandler {
 public:
  static void bind(eng::Registry& reg);

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  Handle<Scrollbar> horizontalScrollbar;
  Handle<Scrollbar> verticalScrollbar;

  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float v);
  // Moves the content back within bounds.
  void clampContent();
  // A mouse wheel turned by `notches` (y up = away from the player): the
  // content moves `step` design units a notch, within bounds.
  void scrollBy(const Vec2& notches, float step = 40.f);

  bool handlesPointer(PointerEventType t) const override;
  void onPointerEvent(PointerEventType t, PointerEventData& e) override;
  void onStart() override;
  void onLateFrame() override { syncScrollbars(); }

 private:
  RectTransform* view() const;
  // The content's and the viewport's boxes in the viewport's own units.
  bool boxes(Vec2& cmin, Vec2& cmax, Vec2& vmin, Vec2& vmax) const;
  void syncScrollbars();
  Vec2 dragStartPointer_{0}, dragStartContent_{0};
  bool dragging_ = false;
};

}  // namespace eng
