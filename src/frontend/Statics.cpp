// The static fields of the front-end scripts, with their values at program
// start, and their registrations as "Class.field". (The level and paint scheme
// the front end picks for the missions are in state/SharedStatics.h.)
#include "frontend/garage.h"
#include "frontend/maincontroller.h"
#include "platform/core/Registry.h"

bool maincontroller::dmusic = false;
int garage::BusIndex = 0;

void registerFrontendStatics(eng::Registry& reg) {
  reg.staticField("maincontroller.dmusic", &maincontroller::dmusic);
  reg.staticField("garage.BusIndex", &garage::BusIndex);
}
