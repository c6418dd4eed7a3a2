/*
 * Registers the type by name alone, which lets scene data create it.
 */
#include "ads/LevelCompleteAds.h"

#include "platform/core/Registry.h"

namespace ads {

void LevelCompleteAds::bind(eng::Registry& reg) { reg.type<LevelCompleteAds>("LevelCompleteAds"); }

}  // namespace ads
