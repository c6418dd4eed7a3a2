// RectTransform: the screen rectangle of a UI object. `position` is the centre
// of the rect: for a rect with no parent rect it is in screen pixels (x from
// the left edge, y from the bottom edge) plus `anchor` times the screen size;
// for a child rect it is the offset from the parent rect's centre, turned and
// scaled with the parent. `size` is the unscaled width and height, `rotation`
// euler degrees (only z turns the picture on screen; positive z is
// anticlockwise), `scale` multiplies size and children's offsets.
//
// Created by scene files (component "RectTransform") or code on every UI
// object; owned by its GameObject. The object's Transform is not used for
// screen placement. Read by the event system for hit tests and by the window
// front end for drawing.
#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class RectTransform : public Component {
 public:
  Vec2 position{0};     // centre; see the header comment
  Vec2 size{100, 100};  // width, height before scale
  Vec3 rotation{0};     // euler degrees; z turns the rect on screen
  Vec3 scale{1};
  Vec2 anchor{0};       // root rects only: fraction of the screen added to position

  // The nearest ancestor's rect (nullptr for a root rect).
  RectTransform* parentRect() const;
  // Centre in screen pixels.
  Vec2 screenPosition() const;
  // Moves the rect so that its centre is at this screen point.
  void setScreenPosition(const Vec2& p);
  // Turn on screen in degrees (anticlockwise), the parents' included.
  float screenAngle() const;
  // Scale on screen (x, y), the parents' included.
  Vec2 screenScale() const;
  // Width and height on screen.
  Vec2 screenSize() const { return size * screenScale(); }
  // Corners on screen: bottom-left, bottom-right, top-right, top-left.
  std::array<Vec2, 4> screenCorners() const;
  // True when the screen point lies inside the turned, scaled rect.
  bool contains(const Vec2& screenPoint) const;
  // A screen point in the rect's own unturned, unscaled frame (centre at 0).
  Vec2 toLocal(const Vec2& screenPoint) const;

  // Script-side helpers with the engine's names.
  void setRotation(const Vec3& euler) { rotation = euler; }
  Vec3 eulerAngles() const { return rotation; }
};

}  // namespace eng
