/*
 * Registers CompleteNames by name, with no fields or methods.
 */
#include "missions/CompleteNames.h"

#include "platform/core/Registry.h"

namespace mission {

void CompleteNames::bind(eng::Registry& reg) { reg.type<CompleteNames>("CompleteNames"); }

}  // namespace mission
