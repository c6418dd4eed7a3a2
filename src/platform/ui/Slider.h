// Slider: a value between minValue and maxValue (whole numbers only when
// `wholeNumbers`) set by pressing or dragging along the slider's rect in
// `direction`. Every change of the value runs the bindings in
// `onValueChanged` (a binding without its own argument gets the value) and
// then the C++ listeners. `handleRect` is moved along the track and
// `fillRect` stretched to the value, when set. Setting `value` through the
// scene file stores it as it is (it is brought into range, without
// notifying, when the slider is enabled); setting it through automation or
// setValue() once running notifies.
// Created by scene files or code; owned by its GameObject.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SliderTrack.h"

namespace eng {

class Slider : public Selectable {
 public:
  static void bind(eng::Registry& reg);

  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  float value = 0.f;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> handleRect;
  Handle<RectTransform> fillRect;
  std::vector<Binding> onValueChanged;
  std::vector<std::function<void(float)>> valueListeners;

  void addListener(std::function<void(float)> f) { valueListeners.push_back(std::move(f)); }
  void removeAllListeners() { valueListeners.clear(); }

  float getValue() const { return value; }
  // Clamps (and rounds with wholeNumbers); notifies when the value changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t);

  bool handlesPointer(PointerEventType t) const override;
  void onPointerEvent(PointerEventType t, PointerEventData& e) override;
  void onEnable() override;

 private:
  float constrain(float v) const;
  void set(float v, bool notify);
  void updateVisuals();
  void valueFromPointer(const Vec2& screen);
  float dragOffset_ = 0;  // along the track, when the press caught the handle
  // What the handle and fill were last placed for: a value set again
  // unchanged (a gauge refreshed every frame) places nothing.
  struct Placed {
    bool valid = false;
    float value = 0.f;
    int screenW = 0, screenH = 0;
    const RectTransform* handle = nullptr;
    const RectTransform* fill = nullptr;
  } placed_;
};

}  // namespace eng
