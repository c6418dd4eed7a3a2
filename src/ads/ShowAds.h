// ShowAds: put on a panel (pause, result and the like). While the panel is
// open both mission countdowns stand still; when it opens it asks the ad
// facade for an interstitial and a banner. Closing the panel, or the end of
// its scene, lets the countdowns run again. Made by scene data.
#pragma once
#include "platform/core/Behaviour.h"

namespace ads {

class ShowAds : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace ads
