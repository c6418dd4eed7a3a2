// InitializeAdsManager: the ad unit identifiers of an older ads package, kept
// as scene data. That package shows nothing in this game (every ad comes
// through MineSDKManager), so the identifiers go nowhere and the component has
// no behaviour of its own.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace ads {

class InitializeAdsManager : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::string AppID;
  std::string TopBannerLeftID;
  std::string TopBannerRightID;
  std::string BottomBannerLeftID;
  std::string BottomBannerRightID;
  std::string InterstitialID;
  std::string RewardedVideoID;
  std::string SecondNetworkID;
};

}  // namespace ads
