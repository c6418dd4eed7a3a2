// Registrations of the shared game state: the static fields scripts hand each
// other across scenes.
#include "platform/core/Registry.h"

void registerStateTypes(eng::Registry& reg) { (void)reg; }
