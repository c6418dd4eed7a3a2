/*
 * Captures the controls' positions into the store once and puts them back on request. onStart
 * writes one entry per index and raises kReset last; resetButton moves controls only when that
 * flag is exactly 1. An entry is tied to a control only by its index in `buttons`, so the list's
 * order must stay the same between runs.
 */
#include "controls/buttonReset.h"

#include "controls/ControlLayout.h"
#include "controls/buttonIndex.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/store/Prefs.h"

namespace ctl {

// Not listed in the scene: the screen's controls, found as the screen is made.
void buttonReset::onCreate() {
  if (buttons.empty()) buttons = buttonIndex::controlsOnScreen(gameObject());
}

void buttonReset::onStart() {
  if (eng::Prefs::getFloat(ctl::kReset) != 0.f) {
    eng::Log::info("Nothing");
    return;
  }
  for (size_t k = 0; k < buttons.size(); ++k) {
    const int i = static_cast<int>(k);
    const eng::GameObject* b = buttons[k].get();
    // A handle without an object still gets an entry, (0, 0, 0), so the other indexes keep their
    // keys.
    const eng::Vec3 p = b ? ctl::positionOf(*b) : eng::Vec3(0.f);
    eng::Prefs::setFloat(ctl::defaultKey('X', i), p.x);
    eng::Prefs::setFloat(ctl::defaultKey('Y', i), p.y);
    eng::Prefs::setFloat(ctl::defaultKey('Z', i), p.z);
  }
  eng::Prefs::setFloat(ctl::kReset, 1.f);
  eng::Log::info("Something");
}

void buttonReset::resetButton() {
  // Stored before the flag check, so the mode becomes 2 even when the controls then stay where
  // they are.
  eng::Prefs::setFloat(ctl::kChoice, 2.f);
  if (eng::Prefs::getFloat(ctl::kReset) != 1.f) return;
  for (size_t k = 0; k < buttons.size(); ++k) {
    eng::GameObject* b = buttons[k].get();
    if (!b) continue;
    ctl::placeAt(*b, ctl::defaultPosition(static_cast<int>(k)));
    ctl::scaleTo(*b, eng::Vec3(ctl::kDefaultScale));
    ctl::fade(*b, 1.f);
    ctl::keepOnScreen(*b);
  }
}

void buttonReset::bind(eng::Registry& reg) {
  reg.type<buttonReset>("buttonReset")
      .field("buttons", &buttonReset::buttons)
      .method("resetButton", &buttonReset::resetButton);
}

}  // namespace ctl
