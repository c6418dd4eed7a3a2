/*
 * Keeps the interactable test and the press state for derived controls. The handler here just
 * records the press, so a derived one calls it, then tests isInteractable() before acting.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace eng {

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::interactableFor(gameObject());
}

RectTransform* Selectable::rectTransform() const { return gameObject() ? gameObject()->getComponent<RectTransform>() : nullptr; }

bool Selectable::handlesPointer(PointerEventType t) const {
  return t == PointerEventType::PointerDown || t == PointerEventType::PointerUp;
}

void Selectable::onPointerEvent(PointerEventType t, PointerEventData&) {
  // A press while not interactable leaves pressed_ false; a release clears it without that test,
  // as the control may have been switched off meanwhile.
  if (t == PointerEventType::PointerDown) pressed_ = isInteractable();
  else if (t == PointerEventType::PointerUp) pressed_ = false;
}

}  // namespace eng
