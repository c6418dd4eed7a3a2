// Scrollbar: a value from 0 to 1 shown by a handle that covers `size` (0..1)
// of the bar's rect, moved by pressing or dragging along the rect in
// `direction`; with `numberOfSteps` above 1 the value snaps to that many
// evenly spaced stops. Every change runs the bindings in `onValueChanged` (a
// binding without its own argument gets the value) and then the C++
// listeners. Used for the gear lever. Created by scene files or code; owned
// by its GameObject.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SliderTrack.h"

namespace eng {

class Scrollbar : public Selectable {
 public:
  static void bind(eng::Registry& reg);

  float value = 0.f;
  float size = 0.2f;
  int numberOfSteps = 0;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> handleRect;
  std::vector<Binding> onValueChanged;
  std::vector<std::function<void(float)>> valueListeners;

  void addListener(std::function<void(float)> f) { valueListeners.push_back(std::move(f)); }
  void removeAllListeners() { valueListeners.clear(); }

  float getValue() const { return value; }
  void setValue(float v);  // clamps to 0..1 (and snaps); notifies on change
  void setValueWithoutNotify(float v);

  bool handlesPointer(PointerEventType t) const override;
  void onPointerEvent(PointerEventType t, PointerEventData& e) override;
  void onEnable() override;

 private:
  float constrain(float v) const;
  void set(float v, bool notify);
  void updateVisuals();
  void valueFromPointer(const Vec2& screen);
  float dragOffset_ = 0;
};

}  // namespace eng
