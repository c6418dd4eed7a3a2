#include "controls/buttonset.h"

#include "controls/ControlLayout.h"
#include "controls/buttonIndex.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace ctl {

// Not listed in the scene: the screen's controls, found as the screen is made.
void buttonset::onCreate() {
  if (buttons.empty()) buttons = buttonIndex::controlsOnScreen(gameObject());
}

void buttonset::onStart() {
  const bool defaults = ctl::choice() != 0.f;
  eng::Log::info(defaults ? "else" : "if");
  for (size_t k = 0; k < buttons.size(); ++k) {
    eng::GameObject* b = buttons[k].get();
    if (!b) continue;
    const int i = static_cast<int>(k);
    std::optional<eng::Vec3> p;
    if (defaults) p = ctl::usableSaved(i, ctl::defaultPosition(i), true);
    else if (ctl::flagSet(ctl::positionFlagKey(i))) p = ctl::usableSaved(i, ctl::savedPosition(i), false);
    if (!p) continue;  // as designed
    ctl::placeAt(*b, *p);
    // Saved on a larger screen: shown where it can be touched and dragged.
    ctl::keepOnScreen(*b);
  }
}

void buttonset::onFrame() {
  if (!move) return;
  const int i = buttonIndex::i;
  // The selection may not fit this list, so it is checked before it is used as an index.
  if (i < 0 || i >= static_cast<int>(buttons.size())) return;
  if (eng::GameObject* b = buttons[static_cast<size_t>(i)].get()) ctl::savePosition(i, ctl::positionOf(*b));
}

void buttonset::bind(eng::Registry& reg) {
  reg.type<buttonset>("buttonset").field("buttons", &buttonset::buttons);
  reg.staticField("buttonset.move", &buttonset::move);
}

}  // namespace ctl
