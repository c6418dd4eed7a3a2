// RectTransform: the rectangle of a UI object, laid out in its parent's rect.
//
// Fields (as people who build game UIs know them):
//   anchorMin, anchorMax  fractions (0..1) of the parent rect; equal anchors
//                         pin the rect to one point, different ones stretch
//                         it with the parent along that axis
//   pivot                 the point of the rect (0..1 of its size) that the
//                         position places and that it turns and scales about
//   anchoredPosition      the pivot's offset from the anchor point (the point
//                         between the anchors at the pivot's fraction)
//   sizeDelta             the size minus the span of the anchors: with equal
//                         anchors it is the size itself
//   rotation, scale       euler degrees (z turns on screen, anticlockwise) and
//                         a scale of the drawn rect and its children
// Nested rects lay out top down: a child's parent rect is the nearest
// ancestor's rect. A rect with no ancestor rect lays out in the screen (its
// anchors default to the bottom-left corner, so that its position is in
// screen pixels). A root Canvas's own rect is driven by its canvas scaler
// (see CanvasScaler.h): it covers the screen in design units.
//
// Screen positions are in pixels, x from the left edge and y from the bottom
// edge: screenPosition() is where the pivot is drawn and
// setScreenPosition() moves the rect so that its pivot is drawn there.
//
// Older scene files wrote `position` (the offset of the centre from the
// parent's centre, or for a root rect from `anchor` times the screen), `size`
// and `anchor`: these load as anchoredPosition, sizeDelta and equal anchors.
//
// Created by scene files (component "RectTransform") or code on every UI
// object; owned by its GameObject. The object's Transform is not used for
// screen placement. Read by the event system for hit tests and by the UI
// renderer for drawing. A parent with a layout group (LayoutGroup.h) places
// its children itself, and a content size fitter sets its object's size.
#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

// A rect on screen: where its pivot is, how it is turned and scaled, and its
// own rect around the pivot (before scale) in design units.
struct RectLayout {
  Vec2 origin{0};       // the pivot on screen, pixels
  float angle = 0;      // degrees anticlockwise
  Vec2 scale{1};        // design units to pixels
  Vec2 min{0}, max{0};  // the rect around the pivot, design units
  Vec2 size() const { return max - min; }
  Vec2 toScreen(const Vec2& local) const;
  Vec2 toLocal(const Vec2& screen) const;
};

class RectTransform : public Component {
 public:
  static void bind(eng::Registry& reg);

  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec3 rotation{0};
  Vec3 scale{1};

  // Anchors: for a root rect they default to (0, 0) until set.
  Vec2 anchorMin() const;
  Vec2 anchorMax() const;
  void setAnchors(const Vec2& min, const Vec2& max);
  void setAnchorMin(const Vec2& a) { setAnchors(a, anchorMax()); }
  void setAnchorMax(const Vec2& a) { setAnchors(anchorMin(), a); }
  bool anchorsSet() const { return anchorsSet_; }

  // The nearest ancestor's rect (nullptr for a root rect).
  RectTransform* parentRect() const;
  // The laid-out rect on screen (parents, groups, fitters and the scaler applied).
  RectLayout layout() const;
  // The rect's own size in design units (the parent's units).
  Vec2 rectSize() const { return layout().size(); }
  // Sets the size whatever the anchors (changes sizeDelta).
  void setSize(const Vec2& s);

  // Where the pivot is drawn, screen pixels.
  Vec2 screenPosition() const { return layout().origin; }
  // Moves the rect so that its pivot is drawn at this screen point.
  void setScreenPosition(const Vec2& p);
  // Moves the rect so that its centre is drawn at this screen point.
  void setScreenCenter(const Vec2& p);
  // The centre of the drawn rect, screen pixels.
  Vec2 screenCenter() const;
  // Turn on screen in degrees (anticlockwise), the parents' included.
  float screenAngle() const { return layout().angle; }
  // Scale on screen (x, y): the canvas scale and every parent's included.
  Vec2 screenScale() const { return layout().scale; }
  // Width and height as drawn, pixels.
  Vec2 screenSize() const;
  // Corners on screen: bottom-left, bottom-right, top-right, top-left.
  std::array<Vec2, 4> screenCorners() const;
  // True when the screen point lies inside the turned, scaled rect.
  bool contains(const Vec2& screenPoint) const;
  // A screen point in the rect's own unturned frame, design units, relative
  // to the rect's centre.
  Vec2 toLocal(const Vec2& screenPoint) const;

  // Script-side helpers with the engine's names.
  void setRotation(const Vec3& euler) { rotation = euler; }
  Vec3 eulerAngles() const { return rotation; }

 private:
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
  bool anchorsSet_ = false;
};

}  // namespace eng
