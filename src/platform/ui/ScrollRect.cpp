/*
 * Scrolls content by changing its anchoredPosition, and works out what the masks above an object
 * leave visible. Bounds and normalized positions come from boxes(), which expresses content and
 * viewport in the viewport's own frame. Drags, the wheel, the scrollbar listeners and the
 * normalized setters write a position first, then let clampContent() pull it back within bounds.
 * syncScrollbars() carries the result to the bars without notifying, so their listeners do not
 * scroll the content again.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Scrollbar.h"

namespace eng {

// Intersects the bounding boxes of the enabled masks above `go`. A turned mask gives a box larger
// than itself, so passes() can refuse a point inside this box. Masks that do not overlap leave an
// inverted box (left > right or bottom > top), and `box` is not written when the result is false.
bool RectMask2D::clipBox(const GameObject* go, std::array<float, 4>& box) {
  bool any = false;
  for (const GameObject* o = go ? go->parent() : nullptr; o; o = o->parent()) {
    auto* m = o->getComponent<RectMask2D>();
    if (!m || !m->enabled()) continue;
    auto* r = o->getComponent<RectTransform>();
    if (!r) continue;
    const auto k = r->screenCorners();
    std::array<float, 4> b{k[0].x, k[0].y, k[0].x, k[0].y};
    for (const Vec2& p : k) {
      b[0] = std::min(b[0], p.x);
      b[1] = std::min(b[1], p.y);
      b[2] = std::max(b[2], p.x);
      b[3] = std::max(b[3], p.y);
    }
    if (!any) box = b;
    else box = {std::max(box[0], b[0]), std::max(box[1], b[1]), std::min(box[2], b[2]), std::min(box[3], b[3])};
    any = true;
  }
  return any;
}

// Tests the turned rect itself, not its bounding box; one mask that misses the point is enough to
// hide it.
bool RectMask2D::passes(const GameObject* go, const Vec2& s) {
  for (const GameObject* o = go ? go->parent() : nullptr; o; o = o->parent()) {
    auto* m = o->getComponent<RectMask2D>();
    if (!m || !m->enabled()) continue;
    if (auto* r = o->getComponent<RectTransform>(); r && !r->contains(s)) return false;
  }
  return true;
}

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject() ? gameObject()->getComponent<RectTransform>() : nullptr;
}

// On false the outputs may be unset or not finite, so callers must return before reading them.
bool ScrollRect::boxes(Vec2& cmin, Vec2& cmax, Vec2& vmin, Vec2& vmax) const {
  RectTransform* v = view();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  const RectLayout vl = v->layout();
  vmin = vl.min;
  vmax = vl.max;
  const RectLayout cl = c->layout();
  // Opposite corners can swap order when the content is turned or mirrored relative to the
  // viewport, hence the min and max below.
  const Vec2 a = vl.toLocal(cl.toScreen(cl.min)), b = vl.toLocal(cl.toScreen(cl.max));
  cmin = glm::min(a, b);
  cmax = glm::max(a, b);
  return std::isfinite(cmin.x) && std::isfinite(cmin.y) && std::isfinite(cmax.x) && std::isfinite(cmax.y);
}

void ScrollRect::clampContent() {
  Vec2 cmin, cmax, vmin, vmax;
  if (!boxes(cmin, cmax, vmin, vmax)) return;
  // The correction, in viewport units. With a viewport from 0 to 100 and content 300 tall whose
  // top is at 80, d.y = 100 - 80 = 20 lifts the top back to the edge.
  Vec2 d(0);
  // Short content sits at the top-left; long content leaves no gap at an edge.
  if (cmax.y - cmin.y <= vmax.y - vmin.y) d.y = vmax.y - cmax.y;
  else if (cmax.y < vmax.y) d.y = vmax.y - cmax.y;
  else if (cmin.y > vmin.y) d.y = vmin.y - cmin.y;
  if (cmax.x - cmin.x <= vmax.x - vmin.x) d.x = vmin.x - cmin.x;
  else if (cmin.x > vmin.x) d.x = vmin.x - cmin.x;
  else if (cmax.x < vmax.x) d.x = vmax.x - cmax.x;
  // Adding d directly relies on the content being a direct child of the viewport, so that both use
  // the same units.
  content->anchoredPosition += d;
}

void ScrollRect::scrollBy(const Vec2& notches, float step) {
  RectTransform* c = content.get();
  // A drag sets the position from its own start point, so a wheel step made during it would be
  // lost at the next drag event.
  if (!c || dragging_) return;
  // Wheel away from the player: back up the list (the content moves down).
  if (vertical) c->anchoredPosition.y -= notches.y * step;
  // A view that scrolls only sideways also takes the ordinary wheel's y.
  if (horizontal) c->anchoredPosition.x -= (vertical ? notches.x : notches.x + notches.y) * step;
  clampContent();
  syncScrollbars();
}

float ScrollRect::verticalNormalizedPosition() const {
  Vec2 cmin, cmax, vmin, vmax;
  if (!boxes(cmin, cmax, vmin, vmax)) return 1;
  // The height that does not fit. With content 300 tall in a viewport of 100 it is 200; a content
  // top 50 above the viewport's gives 1 - 50 / 200 = 0.75.
  const float free = (cmax.y - cmin.y) - (vmax.y - vmin.y);
  if (free <= 0) return 1;
  return clampf(1.f - (cmax.y - vmax.y) / free, 0.f, 1.f);
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
  Vec2 cmin, cmax, vmin, vmax;
  if (!boxes(cmin, cmax, vmin, vmax)) return;
  const float free = (cmax.y - cmin.y) - (vmax.y - vmin.y);
  if (free <= 0 || std::isnan(v)) return clampContent();
  // Finds where the content's top belongs and moves by the difference: v = 0.75 with 200 free puts
  // it 50 above the viewport's top.
  content->anchoredPosition.y += vmax.y + (1.f - clampf(v, 0.f, 1.f)) * free - cmax.y;
  clampContent();
}

float ScrollRect::horizontalNormalizedPosition() const {
  Vec2 cmin, cmax, vmin, vmax;
  if (!boxes(cmin, cmax, vmin, vmax)) return 0;
  const float free = (cmax.x - cmin.x) - (vmax.x - vmin.x);
  if (free <= 0) return 0;
  return clampf((vmin.x - cmin.x) / free, 0.f, 1.f);
}

void ScrollRect::setHorizontalNormalizedPosition(float h) {
  Vec2 cmin, cmax, vmin, vmax;
  if (!boxes(cmin, cmax, vmin, vmax)) return;
  const float free = (cmax.x - cmin.x) - (vmax.x - vmin.x);
  if (free <= 0 || std::isnan(h)) return clampContent();
  // Mirrors the vertical case from the left edge: h = 0.25 with 200 free puts the content's left
  // side 50 to the left of the viewport's.
  content->anchoredPosition.x += vmin.x - clampf(h, 0.f, 1.f) * free - cmin.x;
  clampContent();
}

bool ScrollRect::handlesPointer(PointerEventType t) const {
  return t == PointerEventType::BeginDrag || t == PointerEventType::Drag || t == PointerEventType::EndDrag;
}

void ScrollRect::onPointerEvent(PointerEventType t, PointerEventData& e) {
  RectTransform* v = view();
  RectTransform* c = content.get();
  if (!v || !c) return;
  // Measured in the viewport's frame, because the content's own frame moves with the drag.
  const Vec2 at = v->layout().toLocal(e.position);
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  if (t == PointerEventType::BeginDrag) {
    // The drag starts where the pointer went down, so no movement is lost.
    dragStartPointer_ = v->layout().toLocal(e.pressPosition);
    dragStartContent_ = c->anchoredPosition;
    dragging_ = true;
  }
  if (!dragging_) return;
  if (t == PointerEventType::BeginDrag || t == PointerEventType::Drag) {
    // The offset is taken from the drag's start, not added up per event, so a pointer that
    // overshoots an edge must come back to the matching spot before the content follows again.
    const Vec2 d = at - dragStartPointer_;
    Vec2 p = dragStartContent_;
    if (horizontal) p.x += d.x;
    if (vertical) p.y += d.y;
    c->anchoredPosition = p;
    clampContent();
    syncScrollbars();
    e.Use();
  } else if (t == PointerEventType::EndDrag) {
    dragging_ = false;
  }
}

void ScrollRect::onStart() {
  clampContent();
  // The listeners hold a handle, not `this`, as the scrollbar may outlive this view.
  Handle<ScrollRect> self(this);
  if (Scrollbar* s = verticalScrollbar.get())
    s->addListener([self](float v) {
      if (ScrollRect* r = self.get(); r && !r->dragging_) {
        r->setVerticalNormalizedPosition(v);
      }
    });
  if (Scrollbar* s = horizontalScrollbar.get())
    s->addListener([self](float h) {
      if (ScrollRect* r = self.get(); r && !r->dragging_) {
        r->setHorizontalNormalizedPosition(h);
      }
    });
  syncScrollbars();
}

void ScrollRect::syncScrollbars() {
  Vec2 cmin, cmax, vmin, vmax;
  if (!boxes(cmin, cmax, vmin, vmax)) return;
  auto ratio = [](float view, float all) { return all > 0 ? clampf(view / all, 0.f, 1.f) : 1.f; };
  if (Scrollbar* s = verticalScrollbar.get()) {
    // The size goes in before the value, since setValueWithoutNotify() places the handle using it.
    // A viewport of 100 over content of 300 gives a third.
    s->size = ratio(vmax.y - vmin.y, cmax.y - cmin.y);
    s->setValueWithoutNotify(verticalNormalizedPosition());
  }
  if (Scrollbar* s = horizontalScrollbar.get()) {
    s->size = ratio(vmax.x - vmin.x, cmax.x - cmin.x);
    s->setValueWithoutNotify(horizontalNormalizedPosition());
  }
}

void RectMask2D::bind(eng::Registry& reg) { reg.type<RectMask2D>("RectMask2D"); }

void ScrollRect::bind(eng::Registry& reg) {
  reg.type<ScrollRect>("ScrollRect")
      .field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .method("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition)
      .method("setVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition)
      .method("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition)
      .method("setHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition);
}

}  // namespace eng
