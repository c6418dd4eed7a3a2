#include "controls/buttonAlpha.h"

#include <cmath>

#include "controls/ControlLayout.h"
#include "controls/buttonIndex.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/store/Prefs.h"

namespace ctl {

// Not named in the scene: control j of the screen, found as the screen is made.
void buttonAlpha::onCreate() {
  if (!btn) btn = buttonIndex::controlOnScreen(gameObject(), j);
}

void buttonAlpha::onStart() {
  eng::GameObject* b = btn.get();
  if (ctl::choice() != 0.f) {
    if (b) ctl::fade(*b, 1.f);
    eng::Log::info("NothingAlpha");
    return;
  }
  if (!ctl::flagSet(ctl::alphaFlagKey(j))) return;
  const float saved = eng::Prefs::getFloat(ctl::alphaKey(j), alpha);
  // Not a number: not saved (the slider's range takes care of the rest).
  if (!std::isfinite(saved)) {
    (void)ctl::usableSavedAlpha(j, saved);  // its error line
    return;
  }
  float shown = saved;
  if (eng::Slider* s = volume.get()) {
    s->setValue(saved);
    shown = s->value;
  }
  if (b) ctl::fade(*b, shown);
}

void buttonAlpha::onFrame() {
  if (ctl::choice() != 0.f) return;
  // Without a slider the last alpha stays in force and is still saved.
  if (eng::Slider* s = volume.get()) alpha = s->value;
  if (eng::GameObject* b = btn.get()) ctl::fade(*b, alpha);
  eng::Prefs::setFloat(ctl::alphaKey(j), alpha);
  eng::Prefs::setFloat(ctl::alphaFlagKey(j), 1.f);
}

void buttonAlpha::bind(eng::Registry& reg) {
  reg.type<buttonAlpha>("buttonAlpha")
      .field("alpha", &buttonAlpha::alpha)
      .field("volume", &buttonAlpha::volume)
      .field("btn", &buttonAlpha::btn)
      .field("j", &buttonAlpha::j);
}

}  // namespace ctl
