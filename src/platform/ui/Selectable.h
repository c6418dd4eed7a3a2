// Selectable: the common part of UI controls the player works with (Button,
// Slider, Scrollbar): the `interactable` switch and the pressed state.
// A control ignores the pointer while not interactable: switched off, its
// component disabled, its object inactive, or under a fade group that is not
// interactable; it still blocks hits to what lies behind it.
// Base class only; made and owned like any component.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEventData.h"

namespace eng {

class RectTransform;

class Selectable : public Behaviour, public PointerHandler {
 public:
  bool interactable = true;

  bool isInteractable() const;
  // Between a pointer down on it and the release (for the pressed tint).
  bool isPressed() const { return pressed_; }
  RectTransform* rectTransform() const;

  bool handlesPointer(PointerEventType t) const override;
  void onPointerEvent(PointerEventType t, PointerEventData& e) override;
  void onDisable() override { pressed_ = false; }

 protected:
  bool pressed_ = false;
};

}  // namespace eng
