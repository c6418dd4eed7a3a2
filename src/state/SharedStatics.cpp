/*
 * Hands the registry pointers to the shared statics themselves, so access by registered name
 * reaches the same variables the scripts use, not copies.
 */
#include "state/SharedStatics.h"

#include "platform/core/Registry.h"

namespace state::shared {

void bind(eng::Registry& reg) {
  reg.staticField("levelPlay.LevelNo1", &levelPlay::LevelNo1);
  reg.staticField("LevelSelection.LevelNo", &LevelSelection::LevelNo);
  reg.staticField("colorSelection1.selectedVehicleNo", &colorSelection1::selectedVehicleNo);
  reg.staticField("GameControl.isTimer", &GameControl::isTimer);
  reg.staticField("uiButtons.isTimer", &uiButtons::isTimer);
}

}  // namespace state::shared
