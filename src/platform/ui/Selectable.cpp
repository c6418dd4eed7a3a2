/*
 * Holds the shared focus and the pressed state that controls build on, with isInteractable()
 * deciding whether a press counts.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {
Handle<Component> g_focused;
}

// The downcast holds because setFocused(), the one writer of g_focused, accepts only a Selectable.
Selectable* Selectable::focused() { return static_cast<Selectable*>(g_focused.get()); }
void Selectable::setFocused(Selectable* s) { g_focused = Handle<Component>(s); }

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::interactableFor(gameObject());
}

RectTransform* Selectable::rectTransform() const {
  return gameObject() ? gameObject()->getComponent<RectTransform>() : nullptr;
}

bool Selectable::handlesPointer(PointerEventType t) const {
  return t == PointerEventType::PointerDown || t == PointerEventType::PointerUp;
}

// A press is recorded only while interactable, but a release clears it regardless, so a control
// switched off mid-press does not stay pressed.
void Selectable::onPointerEvent(PointerEventType t, PointerEventData&) {
  if (t == PointerEventType::PointerDown) pressed_ = isInteractable();
  else if (t == PointerEventType::PointerUp) pressed_ = false;
}

void Selectable::bind(eng::Registry& reg) {
  reg.type<Selectable>("Selectable")
      .baseOnly()
      .field("interactable", &Selectable::interactable)
      .method("isInteractable", &Selectable::isInteractable);
}

}  // namespace eng
