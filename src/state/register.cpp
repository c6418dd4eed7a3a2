// Registrations of the shared game state: the static fields scripts of
// different folders hand each other, reachable by "Class.field" for automation
// and tests (each folder registers the statics of its own classes), and the
// settings scripts, which bind themselves in their own files.
#include "platform/core/Registry.h"
#include "state/BusPaint.h"
#include "state/Language.h"
#include "state/QualitySetting.h"
#include "state/SharedStatics.h"

void registerStateTypes(eng::Registry& reg) {
  // The bus paint schemes' pictures, which the scenes' bus material names.
  game::defineBusPaintTextures();
  reg.staticField("levelPlay.LevelNo1", &shared::levelPlay::LevelNo1);
  reg.staticField("LevelSelection.LevelNo", &shared::LevelSelection::LevelNo);
  reg.staticField("colorSelection1.selectedVehicleNo", &shared::colorSelection1::selectedVehicleNo);
  reg.staticField("GameControl.isTimer", &shared::GameControl::isTimer);
  reg.staticField("uiButtons.isTimer", &shared::uiButtons::isTimer);
  reg.bind({
      &QualitySetting::bind,
      &LanguageSetting::bind,
  });
}
