/*
 * Places the listed controls once from the stored layout, then writes back the selected one while
 * a drag runs. The drag state and the selection are statics set by other classes, so nothing is
 * passed in.
 */
#include "controls/buttonset.h"

#include "controls/ControlLayout.h"
#include "controls/buttonIndex.h"
#include "platform/core/Log.h"

void buttonset::onStart() {
  const bool defaults = ctl::choice() != 0.f;
  eng::Log::info(defaults ? "else" : "if");
  for (size_t k = 0; k < buttons.size(); ++k) {
    eng::GameObject* b = buttons[k].get();
    if (!b) continue;
    const int i = static_cast<int>(k);
    // A control with neither default mode nor a saved flag stays where the scene put it.
    if (defaults)
      ctl::placeAt(*b, ctl::defaultPosition(i));
    else if (ctl::flagSet(ctl::positionFlagKey(i)))
      ctl::placeAt(*b, ctl::savedPosition(i));
    else
      continue;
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
