/*
 * Makes the type known by name; there is nothing else to publish.
 */
#include "ads/LevelFailADs.h"

#include "platform/core/Registry.h"

namespace ads {

void LevelFailADs::bind(eng::Registry& reg) { reg.type<LevelFailADs>("LevelFailADs"); }

}  // namespace ads
