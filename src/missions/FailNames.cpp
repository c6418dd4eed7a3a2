/*
 * Registers FailNames by name, with no fields or methods.
 */
#include "missions/FailNames.h"

#include "platform/core/Registry.h"

namespace mission {

void FailNames::bind(eng::Registry& reg) { reg.type<FailNames>("FailNames"); }

}  // namespace mission
