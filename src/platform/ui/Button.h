// Button: a clickable UI control. A click (pointer down and up on the same
// button, or click()) runs the scene's bindings in `onClick` in order, then
// the C++ listeners. Nothing happens while it is not interactable. `locked`
// only changes the look (a locked level that a video can still open): the
// theme's locked tint and lock icon.
// Created by scene files or code; owned by its GameObject; clicked by the
// event system.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/ui/Selectable.h"

namespace eng {

class Button : public Selectable {
 public:
  static void bind(eng::Registry& reg);

  std::vector<Binding> onClick;
  bool locked = false;
  std::vector<std::function<void()>> onClickListeners;

  void addListener(std::function<void()> f) { onClickListeners.push_back(std::move(f)); }
  void removeAllListeners() { onClickListeners.clear(); }
  // Runs the bindings and listeners as a click would (when interactable).
  void click();

  bool handlesPointer(PointerEventType t) const override;
  void onPointerEvent(PointerEventType t, PointerEventData& e) override;
};

}  // namespace eng
