// The static fields of the front-end scripts, with their values at program
// start (each class registers its own as "Class.field" in its bind). The level
// and paint scheme the front end picks for the missions are in
// state/SharedStatics.h.
#include "frontend/garage.h"
#include "frontend/maincontroller.h"

namespace frontend {

bool maincontroller::dmusic = false;
int garage::BusIndex = 0;

}  // namespace frontend
