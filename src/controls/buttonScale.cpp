#include "controls/buttonScale.h"

#include <cmath>

#include "controls/ControlLayout.h"
#include "controls/buttonIndex.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/store/Prefs.h"

namespace ctl {

// Not named in the scene: control j of the screen, found as the screen is made.
void buttonScale::onCreate() {
  if (!btn) btn = buttonIndex::controlOnScreen(gameObject(), j);
}

void buttonScale::onStart() {
  eng::GameObject* b = btn.get();
  if (ctl::choice() != 0.f) {
    if (b) ctl::scaleTo(*b, eng::Vec3(ctl::kDefaultScale));
    eng::Log::info("NothingScaleing");
    return;
  }
  if (!ctl::flagSet(ctl::scaleFlagKey(j))) return;
  float v = eng::Prefs::getFloat(ctl::scaleKey(j), alpha);
  // Not a number: not saved (the slider's range takes care of the rest).
  if (!std::isfinite(v)) {
    (void)ctl::usableSavedScale(j, nullptr, v);  // its error line
    return;
  }
  if (eng::Slider* s = volume.get()) {
    s->setValue(v);
    v = s->value;  // the slider's range applies
  }
  if (b) ctl::scaleTo(*b, {v, v, ctl::kDefaultScale});
}

void buttonScale::onFrame() {
  if (ctl::choice() != 0.f) return;
  // Without a slider the last `alpha` is applied and saved again.
  if (eng::Slider* s = volume.get()) alpha = s->value;
  if (eng::GameObject* b = btn.get()) ctl::scaleTo(*b, {alpha, alpha, ctl::kDefaultScale});
  eng::Prefs::setFloat(ctl::scaleKey(j), alpha);
  eng::Prefs::setFloat(ctl::scaleFlagKey(j), 1.f);
}

void buttonScale::bind(eng::Registry& reg) {
  reg.type<buttonScale>("buttonScale")
      .field("alpha", &buttonScale::alpha)
      .field("volume", &buttonScale::volume)
      .field("btn", &buttonScale::btn)
      .field("j", &buttonScale::j);
}

}  // namespace ctl
