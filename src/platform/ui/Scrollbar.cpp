/*
 * Keeps a scrollbar's value and its handle in step. setValue(), the silent setter and enabling all
 * go through set(), which constrains the value, places the handle and then notifies if asked.
 * Pointer events take the reverse path: SliderTrack::pointer() decides when valueFromPointer()
 * turns a screen point into a value.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/ui/ValueField.h"
#include "platform/ui/ValueNotify.h"

namespace eng {

float Scrollbar::constrain(float v) const {
  if (std::isnan(v)) v = 0;
  v = clampf(v, 0.f, 1.f);
  if (numberOfSteps > 1) {
    // Five stops make four intervals: 0.3 * 4 = 1.2 rounds to 1, giving 0.25.
    const float steps = static_cast<float>(numberOfSteps - 1);
    v = std::nearbyint(v * steps) / steps;
  }
  return v;
}

void Scrollbar::set(float v, bool notify) {
  const float nv = constrain(v);
  const bool changed = nv != value;
  value = nv;
  // Runs even for an unchanged value, because `size` is a plain field that may have been written
  // just before.
  updateVisuals();
  if (changed && notify) notifyValue(gameObject(), value, onValueChanged, valueListeners);
}

void Scrollbar::setValue(float v) { set(v, true); }
void Scrollbar::setValueWithoutNotify(float v) { set(v, false); }
void Scrollbar::onEnable() { set(value, false); }

void Scrollbar::updateVisuals() {
  RectTransform* rt = rectTransform();
  RectTransform* h = handleRect.get();
  if (!rt || !h) return;
  const SliderTrack tr = SliderTrack::of(*rt, direction);
  const float hl = clampf(size, 0.f, 1.f) * tr.length;
  // The handle's centre stays half its length from either end. On a track of 200 with size 0.25
  // the handle is 50 long and its centre runs from -75 to 75.
  tr.place(*rt, *h, -tr.length * 0.5f + hl * 0.5f + value * (tr.length - hl), hl);
}

void Scrollbar::valueFromPointer(const Vec2& screen) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const SliderTrack tr = SliderTrack::of(*rt, direction);
  const float hl = clampf(size, 0.f, 1.f) * tr.length;
  const float free = tr.length - hl;
  if (free <= 0) return;  // the handle fills the bar: nothing to move
  const float a = tr.along(*rt, screen) - dragOffset_;
  // Without this, constrain() would turn a NaN into 0 and make the bar jump.
  if (!std::isfinite(a)) return;
  setValue((a + tr.length * 0.5f - hl * 0.5f) / free);
}

bool Scrollbar::handlesPointer(PointerEventType t) const {
  return SliderTrack::dragsWith(t) || Selectable::handlesPointer(t);
}

void Scrollbar::onPointerEvent(PointerEventType t, PointerEventData& e) {
  // Goes first so that a release clears the pressed state even when the control is no longer
  // interactable.
  Selectable::onPointerEvent(t, e);
  if (!isInteractable()) return;
  SliderTrack::pointer(t, e, rectTransform(), handleRect.get(), direction, dragOffset_,
                       [this](const Vec2& p) { valueFromPointer(p); });
}

void Scrollbar::bind(eng::Registry& reg) {
  reg.type<Scrollbar>("Scrollbar")
      .base<Selectable>()
      .field("size", &Scrollbar::size)
      .field("numberOfSteps", &Scrollbar::numberOfSteps)
      .field("direction", &Scrollbar::direction)
      .field("handleRect", &Scrollbar::handleRect)
      .field("onValueChanged", &Scrollbar::onValueChanged)
      .method("setValue", &Scrollbar::setValue)
      .method("setValueWithoutNotify", &Scrollbar::setValueWithoutNotify)
      .method("getValue", &Scrollbar::getValue)
      .field(valueField<Scrollbar>());
}

}  // namespace eng
