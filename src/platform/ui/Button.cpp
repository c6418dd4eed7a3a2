/*
 * Turns pointer clicks and direct calls into one path, click(), which runs the scene bindings and
 * then the C++ listeners. Other pointer events go on to Selectable, whose handlesPointer() answer
 * is widened here by PointerClick.
 */
#include "platform/ui/Button.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace eng {

void Button::click() {
  if (!isInteractable()) return;
  // Copies: a handler may change the lists (or switch the button off).
  const std::vector<Binding> bindings = onClick;
  const auto listeners = onClickListeners;
  for (const Binding& b : bindings) b.invoke();
  for (const auto& f : listeners) {
    // The try sits inside the loop, so a listener that throws a std::exception is logged and the
    // ones after it still run.
    try {
      if (f) f();
    } catch (const std::exception& e) {
      Log::error("button " + (gameObject() ? gameObject()->path() : std::string("?")) + " listener: " + e.what());
    }
  }
}

bool Button::handlesPointer(PointerEventType t) const {
  return t == PointerEventType::PointerClick || Selectable::handlesPointer(t);
}

void Button::onPointerEvent(PointerEventType t, PointerEventData& e) {
  if (t == PointerEventType::PointerClick) {
    if (isInteractable()) click();
    return;
  }
  Selectable::onPointerEvent(t, e);
}

void Button::bind(eng::Registry& reg) {
  reg.type<Button>("Button")
      .base<Selectable>()
      .field("onClick", &Button::onClick)
      .field("locked", &Button::locked)
      .method("click", &Button::click);
}

}  // namespace eng
