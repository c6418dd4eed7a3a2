// The ad facade and the ad placement components, in registration order; each
// binds itself in its own file.
#include "ads/BannerAds.h"
#include "ads/HidePanel.h"
#include "ads/InitializeAdsManager.h"
#include "ads/LevelCompleteAds.h"
#include "ads/LevelFailADs.h"
#include "ads/MineSDKManager.h"
#include "ads/ShowAds.h"
#include "platform/core/Registry.h"

void registerAdsTypes(eng::Registry& reg) {
  reg.bind({
      &ads::MineSDKManager::bind,
      &ads::ShowAds::bind,
      &ads::HidePanel::bind,
      &ads::BannerAds::bind,
      &ads::LevelCompleteAds::bind,
      &ads::LevelFailADs::bind,
      &ads::InitializeAdsManager::bind,
  });
}
