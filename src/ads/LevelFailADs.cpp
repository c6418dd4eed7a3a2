#include "ads/LevelFailADs.h"

#include "platform/core/Registry.h"

void LevelFailADs::bind(eng::Registry& reg) { reg.type<LevelFailADs>("LevelFailADs"); }
