#include "ads/BannerAds.h"

#include "platform/core/Registry.h"

void BannerAds::bind(eng::Registry& reg) { reg.type<BannerAds>("BannerAds"); }
