// Selectable: the common part of UI controls the player works with (Button,
// Slider, Scrollbar): the `interactable` switch and the pressed state.
// A control ignores the pointer while not interactable: switched off, its
// component disabled, its object inactive, or under a fade group that is not
// interactable; it still blocks hits to what lies behind it.
// One control at a time can hold the focus of a game controller walking the
// screen: it is drawn with the focus look (a ring), and the pad's A presses it.
// Base class only; made and owned like any component.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerEventData.h"

namespace eng {

class RectTransform;

class Selectable : public Behaviour, public PointerHandler {
 public:
  static void bind(eng::Registry& reg);

  bool interactable = true;

  bool isInteractable() const;
  // Between a pointer down on it and the release (for the pressed tint).
  bool isPressed() const { return pressed_; }
  // The control that holds the pad's focus (nullptr: none, or it is gone).
  static Selectable* focused();
  static void setFocused(Selectable* s);
  bool hasFocus() const { return focused() == this; }
  RectTransform* rectTransform() const;

  bool handlesPointer(PointerEventType t) const override;
  void onPointerEvent(PointerEventType t, PointerEventData& e) override;
  void onDisable() override { pressed_ = false; }

 protected:
  bool pressed_ = false;
};

}  // namespace eng
