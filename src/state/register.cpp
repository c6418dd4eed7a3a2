// The shared game state, in registration order: the static fields scripts of
// different folders hand each other (state/SharedStatics.cpp; each folder's
// classes register their own statics in their binds), and the settings
// scripts, which bind themselves in their own files.
#include "platform/core/Registry.h"
#include "state/BusPaint.h"
#include "state/LanguageSetting.h"
#include "state/QualitySetting.h"
#include "state/SharedStatics.h"

void registerStateTypes(eng::Registry& reg) {
  // The bus paint schemes' pictures, which the scenes' bus material names.
  state::game::defineBusPaintTextures();
  reg.bind({
      &state::shared::bind,
      &state::QualitySetting::bind,
      &state::LanguageSetting::bind,
  });
}
