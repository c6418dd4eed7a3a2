#include "ads/LevelCompleteAds.h"

#include "platform/core/Registry.h"

void LevelCompleteAds::bind(eng::Registry& reg) { reg.type<LevelCompleteAds>("LevelCompleteAds"); }
