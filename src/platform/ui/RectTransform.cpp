/*
 * Works out where a UI rect lies on the screen and answers position, size and hit queries from
 * that. layout() recurses up through the parent rects on every call and stores nothing, so a
 * change to an ancestor shows in the next query. The setters work backwards: they measure the
 * current result and add the difference to anchoredPosition or sizeDelta.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutGroup.h"

namespace eng {

namespace {
// Counterclockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1).
Vec2 turn(const Vec2& v, float degrees) {
  if (degrees == 0.f) return v;
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
// A zero scale gives infinity, even for 0 / 0, so contains() fails its upper bound and
// setScreenPosition can detect the case.
float safeDiv(float a, float b) { return b != 0.f ? a / b : std::numeric_limits<float>::infinity(); }

// The ancestors' group that places this rect, if any.
const LayoutGroup* placingGroup(const RectTransform& rt) {
  // Looks at the direct parent alone, unlike parentRect(), which passes over ancestors that have
  // no RectTransform. The first enabled group wins.
  const GameObject* go = rt.gameObject();
  const GameObject* p = go ? go->parent() : nullptr;
  if (!p || !p->getComponent<RectTransform>()) return nullptr;
  for (auto* g : p->getComponents<LayoutGroup>())
    if (g->enabled()) return g;
  return nullptr;
}
}  // namespace

// Scales, then turns, then moves; toLocal undoes these steps in the opposite order.
Vec2 RectLayout::toScreen(const Vec2& local) const { return origin + turn(local * scale, angle); }

Vec2 RectLayout::toLocal(const Vec2& s) const {
  const Vec2 d = turn(s - origin, -angle);
  return {safeDiv(d.x, scale.x), safeDiv(d.y, scale.y)};
}

// The condition groups as (anchorsSet_ || parentRect()). With neither, the anchor is zero, so the
// parent's size adds nothing to the rect's size or position.
Vec2 RectTransform::anchorMin() const { return anchorsSet_ || parentRect() ? anchorMin_ : Vec2(0); }
Vec2 RectTransform::anchorMax() const { return anchorsSet_ || parentRect() ? anchorMax_ : Vec2(0); }

void RectTransform::setAnchors(const Vec2& mn, const Vec2& mx) {
  anchorMin_ = mn;
  anchorMax_ = mx;
  anchorsSet_ = true;
}

RectTransform* RectTransform::parentRect() const {
  for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
    if (auto* r = p->getComponent<RectTransform>()) return r;
  return nullptr;
}

RectLayout RectTransform::layout() const {
  const RectTransform* pr = parentRect();
  const GameObject* go = gameObject();
  RectLayout out;
  if (!pr && go && go->getComponent<Canvas>()) {
    // A root canvas: the scaler's area, in design units.
    const CanvasScaler::Area a = CanvasScaler::areaOf(go, Screen::width(), Screen::height());
    // The area is in pixels, so a width of 1920 at scale 2 gives 960 design units. The canvas's
    // own anchors, sizeDelta and anchoredPosition are not used on this path.
    const Vec2 size = a.size / a.scale;
    out.scale = Vec2(a.scale);
    out.origin = a.min + a.size * pivot;
    out.min = -pivot * size;
    out.max = out.min + size;
    return out;
  }
  RectLayout parent;
  if (pr) {
    parent = pr->layout();
  } else {
    parent.max = Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  }
  const Vec2 pmin = parent.min, psize = parent.size();
  Vec2 size, local;
  const LayoutGroup* group = placingGroup(*this);
  Vec2 cellMin, cellSize;
  if (group && group->cellFor(this, pmin, psize, cellMin, cellSize)) {
    size = cellSize;
    // local is the place of this rect's pivot in the parent's units, in both branches.
    local = cellMin + cellSize * pivot;
  } else {
    const Vec2 amin = anchorMin(), amax = anchorMax();
    // For a parent 800 wide, anchors 0.25 and 0.75 and a sizeDelta of 20, the width is 800 * 0.5 +
    // 20 = 420. Equal anchors leave sizeDelta as the whole size.
    size = psize * (amax - amin) + sizeDelta;
    local = pmin + psize * (amin + (amax - amin) * pivot) + anchoredPosition;
  }
  if (go)
    if (auto* fit = go->getComponent<ContentSizeFitter>(); fit && fit->enabled())
      if (auto* own = go->getComponent<LayoutGroup>()) {
        // Width is settled before height, because a grid's row count follows from its width; the
        // height is therefore asked for again with the new size.x. local is already fixed, so the
        // rect grows or shrinks around its pivot.
        const Vec2 pref = own->preferredSize(size.x);
        if (fit->horizontalFit == FitMode::PreferredSize) size.x = pref.x;
        if (fit->verticalFit == FitMode::PreferredSize) size.y = own->preferredSize(size.x).y;
      }
  out.origin = parent.toScreen(local);
  // Angles add and scales multiply per axis, so a turned child of an unevenly scaled parent stays
  // a rectangle and is not sheared.
  out.angle = parent.angle + rotation.z;
  out.scale = parent.scale * Vec2(scale.x, scale.y);
  out.min = -pivot * size;
  out.max = out.min + size;
  return out;
}

void RectTransform::setSize(const Vec2& s) { sizeDelta += s - rectSize(); }

void RectTransform::setScreenPosition(const Vec2& s) {
  const RectTransform* pr = parentRect();
  if (!pr && gameObject() && gameObject()->getComponent<Canvas>()) return;  // driven by the scaler
  RectLayout parent;
  if (pr) parent = pr->layout();
  // Both points are taken in the parent's units, since anchoredPosition is. Under an unrotated
  // parent at scale 2, a move of 100 pixels adds 50.
  const Vec2 want = parent.toLocal(s), now = parent.toLocal(screenPosition());
  // A parent scaled to zero has no usable inverse; the rect then stays where it is and
  // anchoredPosition never takes in infinity or NaN.
  if (!std::isfinite(want.x) || !std::isfinite(want.y) || !std::isfinite(now.x) || !std::isfinite(now.y)) return;
  anchoredPosition += want - now;
}

// Moving the rect changes neither its size nor its angle, so the pivot needs the same screen
// offset as the centre.
void RectTransform::setScreenCenter(const Vec2& s) { setScreenPosition(screenPosition() + (s - screenCenter())); }

Vec2 RectTransform::screenCenter() const {
  const RectLayout l = layout();
  return l.toScreen((l.min + l.max) * 0.5f);
}

Vec2 RectTransform::screenSize() const {
  const RectLayout l = layout();
  // Lengths along the rect's own sides, not a bounding box: rotation is ignored, and a mirrored
  // rect still has a positive size.
  return l.size() * Vec2(std::fabs(l.scale.x), std::fabs(l.scale.y));
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
  const RectLayout l = layout();
  // Goes around the outline from the min corner, first along x, so neighbouring entries share an
  // edge.
  return {l.toScreen(l.min), l.toScreen({l.max.x, l.min.y}), l.toScreen(l.max), l.toScreen({l.min.x, l.max.y})};
}

Vec2 RectTransform::toLocal(const Vec2& s) const {
  const RectLayout l = layout();
  // Measured from the rect's centre, whereas RectLayout::toLocal measures from the pivot.
  return l.toLocal(s) - (l.min + l.max) * 0.5f;
}

bool RectTransform::contains(const Vec2& s) const {
  const RectLayout l = layout();
  // Testing in the rect's own units takes care of rotation and mirroring; points exactly on an
  // edge count as inside.
  const Vec2 p = l.toLocal(s);
  return p.x >= l.min.x && p.x <= l.max.x && p.y >= l.min.y && p.y <= l.max.y;
}

void RectTransform::bind(eng::Registry& reg) {
  // Reading "anchor" returns anchorMin alone, so it does not show a stretched rect, and writing it
  // makes both corners equal.
  reg.type<RectTransform>("RectTransform")
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("pivot", &RectTransform::pivot)
      .field("rotation", &RectTransform::rotation)
      .field("scale", &RectTransform::scale)
      .method("screenPosition", &RectTransform::screenPosition)
      .method("screenCenter", &RectTransform::screenCenter)
      .method("screenSize", &RectTransform::screenSize)
      .method("rectSize", &RectTransform::rectSize)
      .property<Vec2>(
          "anchorMin", [](const RectTransform& r) { return r.anchorMin(); },
          [](RectTransform& r, const Vec2& v) { r.setAnchorMin(v); })
      .property<Vec2>(
          "anchorMax", [](const RectTransform& r) { return r.anchorMax(); },
          [](RectTransform& r, const Vec2& v) { r.setAnchorMax(v); })
      // The older names: one anchor for both corners, the position and the size.
      .property<Vec2>(
          "anchor", [](const RectTransform& r) { return r.anchorMin(); },
          [](RectTransform& r, const Vec2& v) { r.setAnchors(v, v); })
      .property<Vec2>(
          "position", [](const RectTransform& r) { return r.anchoredPosition; },
          [](RectTransform& r, const Vec2& v) { r.anchoredPosition = v; })
      .property<Vec2>(
          "size", [](const RectTransform& r) { return r.sizeDelta; },
          [](RectTransform& r, const Vec2& v) { r.sizeDelta = v; });
}

}  // namespace eng
