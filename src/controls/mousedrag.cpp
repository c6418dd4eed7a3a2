/*
 * Turns drag events into movement of the control's rectangle. onPointerEvent passes each event to
 * its handler; OnBeginDrag sets the reference point that OnDrag measures from and then advances.
 * The shared buttonset::move flag is up from begin to end.
 */
#include "controls/mousedrag.h"

#include "controls/buttonset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"

namespace ctl {

bool mousedrag::handlesPointer(eng::PointerEventType t) const {
  return t == eng::PointerEventType::BeginDrag || t == eng::PointerEventType::Drag ||
         t == eng::PointerEventType::EndDrag;
}

void mousedrag::onPointerEvent(eng::PointerEventType t, eng::PointerEventData& e) {
  switch (t) {
    case eng::PointerEventType::BeginDrag: OnBeginDrag(e); break;
    case eng::PointerEventType::Drag: OnDrag(e); break;
    case eng::PointerEventType::EndDrag: OnEndDrag(e); break;
    default: break;
  }
}

void mousedrag::OnBeginDrag(eng::PointerEventData& e) {
  eng::Log::info("Begin Drag");
  buttonset::move = true;
  lastMousePosition = e.position;
}

void mousedrag::OnDrag(eng::PointerEventData& e) {
  if (auto* r = gameObject()->getComponent<eng::RectTransform>()) {
    const eng::Vec2 was = r->screenPosition();
    // With the control at (100, 50), a pointer going from (200, 80) to (210, 85) moves it to (110,
    // 55).
    r->setScreenPosition(was + (e.position - lastMousePosition));
    // The corners are read from the rectangle itself, so the move has to be made before it can be
    // tested.
    if (!IsRectTransformInsideSreen(r)) r->setScreenPosition(was);
  }
  lastMousePosition = e.position;
}

void mousedrag::OnEndDrag(eng::PointerEventData&) {
  eng::Log::info("End Drag");
  buttonset::move = false;
}

bool mousedrag::IsRectTransformInsideSreen(const eng::RectTransform* rect) const {
  if (!rect) return false;
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  // The negated test also rejects NaN coordinates, which fail every comparison.
  for (const eng::Vec2& c : rect->screenCorners())
    if (!(c.x >= 0.f && c.x < w && c.y >= 0.f && c.y < h)) return false;
  return true;
}

void mousedrag::bind(eng::Registry& reg) {
  reg.type<mousedrag>("mousedrag").field("lastMousePosition", &mousedrag::lastMousePosition);
}

}  // namespace ctl
