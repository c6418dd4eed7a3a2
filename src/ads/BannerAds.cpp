/*
 * Registers the type by name, without fields or methods, for scene data.
 */
#include "ads/BannerAds.h"

#include "platform/core/Registry.h"

namespace ads {

void BannerAds::bind(eng::Registry& reg) { reg.type<BannerAds>("BannerAds"); }

}  // namespace ads
