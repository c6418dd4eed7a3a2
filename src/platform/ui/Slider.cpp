/*
 * Keeps a slider's value, handle and fill in step. The setters, enabling and pointer input meet in
 * set(), which constrains the value, places the rects if something they were placed for has
 * changed, and notifies last, so listeners already see the new value. Normalized values are the
 * link between the value range and positions along the track.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/ui/ValueField.h"
#include "platform/ui/ValueNotify.h"

namespace eng {

float Slider::constrain(float v) const {
  // Ordering the limits lets minValue be the larger one, for a slider that counts down.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = clampf(v, lo, hi);
  if (wholeNumbers) v = std::nearbyint(v);  // halves to even
  return v;
}

void Slider::set(float v, bool notify) {
  const float nv = constrain(v);
  const bool changed = nv != value;
  value = nv;
  const bool same = placed_.valid && placed_.value == value && placed_.screenW == Screen::width() &&
                    placed_.screenH == Screen::height() && placed_.handle == handleRect.get() &&
                    placed_.fill == fillRect.get();
  if (!same) updateVisuals();
  if (changed && notify) notifyValue(gameObject(), value, onValueChanged, valueListeners);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.f;
  // Works for a reversed range too: from 10 to 0, a value of 8 gives (8 - 10) / (0 - 10) = 0.2.
  return clampf((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * clampf(t, 0.f, 1.f)); }

void Slider::onEnable() {
  // Must precede set(), which would otherwise skip the placement when nothing differs from the
  // last record.
  placed_.valid = false;  // laid out afresh whenever it comes on
  set(value, false);
}

void Slider::updateVisuals() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Recorded only once a rect exists, so a call made without one leaves the next set() to try
  // again.
  placed_ = {true, value, Screen::width(), Screen::height(), handleRect.get(), fillRect.get()};
  const SliderTrack tr = SliderTrack::of(*rt, direction);
  const float t = normalizedValue();
  // At t = 0.25 on a track of 200 the handle's centre goes to -50. The fill below is 50 long and
  // centred at -75, so it runs from the start at -100 to that same point.
  if (RectTransform* h = handleRect.get()) tr.place(*rt, *h, (t - 0.5f) * tr.length);
  if (RectTransform* f = fillRect.get()) tr.place(*rt, *f, (t * 0.5f - 0.5f) * tr.length, t * tr.length);
}

void Slider::valueFromPointer(const Vec2& screen) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const SliderTrack tr = SliderTrack::of(*rt, direction);
  if (tr.length <= 0) return;
  const float a = tr.along(*rt, screen) - dragOffset_;
  if (!std::isfinite(a)) return;
  // Inverts the handle's placement: -50 on a track of 200 gives 0.25.
  setNormalizedValue(a / tr.length + 0.5f);
}

bool Slider::handlesPointer(PointerEventType t) const {
  return SliderTrack::dragsWith(t) || Selectable::handlesPointer(t);
}

void Slider::onPointerEvent(PointerEventType t, PointerEventData& e) {
  Selectable::onPointerEvent(t, e);
  if (!isInteractable()) return;
  SliderTrack::pointer(t, e, rectTransform(), handleRect.get(), direction, dragOffset_,
                       [this](const Vec2& p) { valueFromPointer(p); });
}

void Slider::bind(eng::Registry& reg) {
  reg.type<Slider>("Slider")
      .base<Selectable>()
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("direction", &Slider::direction)
      .field("handleRect", &Slider::handleRect)
      .field("fillRect", &Slider::fillRect)
      .field("onValueChanged", &Slider::onValueChanged)
      .method("setValue", &Slider::setValue)
      .method("setValueWithoutNotify", &Slider::setValueWithoutNotify)
      .method("getValue", &Slider::getValue)
      .method("normalizedValue", &Slider::normalizedValue)
      .field(valueField<Slider>());
}

}  // namespace eng
