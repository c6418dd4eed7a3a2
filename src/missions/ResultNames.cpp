/*
 * Registers both caption classes by name, without any fields or methods.
 */
#include "missions/ResultNames.h"

#include "platform/core/Registry.h"

void CompleteNames::bind(eng::Registry& reg) {
  reg.type<CompleteNames>("CompleteNames");
}

void FailNames::bind(eng::Registry& reg) {
  reg.type<FailNames>("FailNames");
}
