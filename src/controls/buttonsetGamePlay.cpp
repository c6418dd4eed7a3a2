/*
 * Applies the stored control layout to the controls in `btn` on each activation. onEnable branches
 * on the layout mode, and both handled modes end in a shared pass that brings the controls back on
 * screen. In custom mode opacity, size and position are separate passes, each with its own flag
 * and check, so one that is missing or rejected does not hold back the others.
 */
#include "controls/buttonsetGamePlay.h"

#include <algorithm>

#include "controls/ControlLayout.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/store/Prefs.h"

namespace ctl {

// The array holds pointers to the members, so the returned reference stays valid after the local
// array is gone. The clamp keeps the lookup in range: index 9 becomes 8 and gives alphavalue8.
float& buttonsetGamePlay::alphaSlot(int i) {
  float* slots[] = {&alphavalue,  &alphavalue1, &alphavalue2, &alphavalue3, &alphavalue4,
                    &alphavalue5, &alphavalue6, &alphavalue7, &alphavalue8};
  return *slots[std::clamp(i, 0, 8)];
}

float& buttonsetGamePlay::scaleSlot(int i) {
  float* slots[] = {&scalevalue,  &scalevalue1, &scalevalue2, &scalevalue3, &scalevalue4,
                    &scalevalue5, &scalevalue6, &scalevalue7, &scalevalue8};
  return *slots[std::clamp(i, 0, 8)];
}

void buttonsetGamePlay::onEnable() {
  const float mode = ctl::choice();
  const int n = static_cast<int>(btn.size());
  // Does no range check, so callers must keep i within 0 to n - 1; the result can be null and is
  // tested before use.
  auto control = [this](int i) { return btn[static_cast<size_t>(i)].get(); };
  if (mode == 0.f) {
    eng::Log::info("choice 0");
    // A saved value this screen cannot show leaves that aspect as designed.
    for (int i = 0; i < n; ++i) {
      // The flag, not the value, tells whether an opacity was saved, so a stored 0 still counts as
      // a value.
      if (!ctl::flagSet(ctl::alphaFlagKey(i))) continue;
      const auto a = ctl::usableSavedAlpha(i, eng::Prefs::getFloat(ctl::alphaKey(i)));
      if (!a) continue;
      alphaSlot(i) = *a;
      if (eng::GameObject* b = control(i)) ctl::fade(*b, *a);
    }
    for (int i = 0; i < n; ++i) {
      if (!ctl::flagSet(ctl::scaleFlagKey(i))) continue;
      eng::GameObject* b = control(i);
      const auto s = ctl::usableSavedScale(i, b, eng::Prefs::getFloat(ctl::scaleKey(i)));
      if (!s) continue;
      scaleSlot(i) = *s;
      // Only x and y follow the saved size: 0.5 gives (0.5, 0.5, kDefaultScale).
      if (b) ctl::scaleTo(*b, {*s, *s, ctl::kDefaultScale});
    }
    for (int i = 0; i < n; ++i) {
      if (!ctl::flagSet(ctl::positionFlagKey(i))) continue;
      eng::GameObject* b = control(i);
      if (!b) continue;
      if (const auto p = ctl::usableSaved(i, ctl::savedPosition(i), false)) ctl::placeAt(*b, *p);
    }
  } else if (mode == 2.f) {
    eng::Log::info("choice 2");
    for (int i = 0; i < n; ++i) {
      eng::GameObject* b = control(i);
      if (!b) continue;
      // A rejected default position skips only the move; size and opacity are still reset below.
      if (const auto p = ctl::usableSaved(i, ctl::defaultPosition(i), true)) ctl::placeAt(*b, *p);
      ctl::scaleTo(*b, eng::Vec3(ctl::kDefaultScale));
      ctl::fade(*b, 1.f);
    }
  } else {
    // Returning here also skips the pass below, which could otherwise shift controls in a mode
    // that must leave them alone.
    return;
  }
  // Runs after sizes and positions are set, because both decide where a control's edges fall. It
  // covers controls with no saved entry too.
  for (int i = 0; i < n; ++i)
    if (eng::GameObject* b = control(i)) ctl::keepOnScreen(*b);
}

void buttonsetGamePlay::bind(eng::Registry& reg) {
  reg.type<buttonsetGamePlay>("buttonsetGamePlay")
      .field("alphavalue", &buttonsetGamePlay::alphavalue)
      .field("alphavalue1", &buttonsetGamePlay::alphavalue1)
      .field("alphavalue2", &buttonsetGamePlay::alphavalue2)
      .field("alphavalue3", &buttonsetGamePlay::alphavalue3)
      .field("alphavalue4", &buttonsetGamePlay::alphavalue4)
      .field("alphavalue5", &buttonsetGamePlay::alphavalue5)
      .field("alphavalue6", &buttonsetGamePlay::alphavalue6)
      .field("alphavalue7", &buttonsetGamePlay::alphavalue7)
      .field("alphavalue8", &buttonsetGamePlay::alphavalue8)
      .field("scalevalue", &buttonsetGamePlay::scalevalue)
      .field("scalevalue1", &buttonsetGamePlay::scalevalue1)
      .field("scalevalue2", &buttonsetGamePlay::scalevalue2)
      .field("scalevalue3", &buttonsetGamePlay::scalevalue3)
      .field("scalevalue4", &buttonsetGamePlay::scalevalue4)
      .field("scalevalue5", &buttonsetGamePlay::scalevalue5)
      .field("scalevalue6", &buttonsetGamePlay::scalevalue6)
      .field("scalevalue7", &buttonsetGamePlay::scalevalue7)
      .field("scalevalue8", &buttonsetGamePlay::scalevalue8)
      .field("btn", &buttonsetGamePlay::btn);
}

}  // namespace ctl
