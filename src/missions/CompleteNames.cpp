#include "missions/CompleteNames.h"

#include "platform/core/Registry.h"

void CompleteNames::bind(eng::Registry& reg) { reg.type<CompleteNames>("CompleteNames"); }
