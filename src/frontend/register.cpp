// Registrations of the front end's screens.
#include "frontend/BootMenu.h"
#include "frontend/loadingON.h"
#include "platform/core/Registry.h"

void registerFrontendStatics(eng::Registry& reg);  // frontend/Statics.cpp

void registerFrontendTypes(eng::Registry& reg) {
  registerFrontendStatics(reg);
  reg.type<BootMenu>("BootMenu")
      .field("loading", &BootMenu::loading)
      .method("PlayRoute", &BootMenu::PlayRoute)
      .method("TestTrack", &BootMenu::TestTrack);
  reg.type<loadingON>("loadingON").routine("loading", &loadingON::loading);
}
