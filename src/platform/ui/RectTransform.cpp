#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace eng {

namespace {
Vec2 turn(const Vec2& v, float degrees) {
  if (degrees == 0.f) return v;
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
  for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
    if (auto* r = p->getComponent<RectTransform>()) return r;
  return nullptr;
}

Vec2 RectTransform::screenPosition() const {
  const RectTransform* p = parentRect();
  if (!p) return position + anchor * Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  return p->screenPosition() + turn(position * p->screenScale(), p->screenAngle());
}

void RectTransform::setScreenPosition(const Vec2& s) {
  const RectTransform* p = parentRect();
  if (!p) {
    position = s - anchor * Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return;
  }
  const Vec2 ps = p->screenScale();
  const Vec2 d = turn(s - p->screenPosition(), -p->screenAngle());
  position = {ps.x != 0.f ? d.x / ps.x : 0.f, ps.y != 0.f ? d.y / ps.y : 0.f};
}

float RectTransform::screenAngle() const {
  const RectTransform* p = parentRect();
  return rotation.z + (p ? p->screenAngle() : 0.f);
}

Vec2 RectTransform::screenScale() const {
  const RectTransform* p = parentRect();
  const Vec2 own(scale.x, scale.y);
  return p ? own * p->screenScale() : own;
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
  const Vec2 c = screenPosition();
  const Vec2 h = screenSize() * 0.5f;
  const float a = screenAngle();
  return {c + turn({-h.x, -h.y}, a), c + turn({h.x, -h.y}, a), c + turn({h.x, h.y}, a), c + turn({-h.x, h.y}, a)};
}

Vec2 RectTransform::toLocal(const Vec2& s) const {
  const Vec2 sc = screenScale();
  const Vec2 d = turn(s - screenPosition(), -screenAngle());
  const float inf = std::numeric_limits<float>::infinity();
  return {sc.x != 0.f ? d.x / sc.x : inf, sc.y != 0.f ? d.y / sc.y : inf};
}

bool RectTransform::contains(const Vec2& s) const {
  const Vec2 l = toLocal(s);
  return std::fabs(l.x) <= size.x * 0.5f && std::fabs(l.y) <= size.y * 0.5f;
}

}  // namespace eng
