/*
 * Publishes the eight identifier strings as named fields, so that scene data can fill them when
 * the component is made. The quoted names are the keys scene data uses, so changing one here would
 * cut it off from its stored value.
 */
#include "ads/InitializeAdsManager.h"

#include "platform/core/Registry.h"

namespace ads {

void InitializeAdsManager::bind(eng::Registry& reg) {
  reg.type<InitializeAdsManager>("InitializeAdsManager")
      .field("AppID", &InitializeAdsManager::AppID)
      .field("TopBannerLeftID", &InitializeAdsManager::TopBannerLeftID)
      .field("TopBannerRightID", &InitializeAdsManager::TopBannerRightID)
      .field("BottomBannerLeftID", &InitializeAdsManager::BottomBannerLeftID)
      .field("BottomBannerRightID", &InitializeAdsManager::BottomBannerRightID)
      .field("InterstitialID", &InitializeAdsManager::InterstitialID)
      .field("RewardedVideoID", &InitializeAdsManager::RewardedVideoID)
      .field("SecondNetworkID", &InitializeAdsManager::SecondNetworkID);
}

}  // namespace ads
