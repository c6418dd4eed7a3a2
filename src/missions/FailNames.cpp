#include "missions/FailNames.h"

#include "platform/core/Registry.h"

void FailNames::bind(eng::Registry& reg) { reg.type<FailNames>("FailNames"); }
