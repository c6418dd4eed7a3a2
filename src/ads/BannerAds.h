// BannerAds: a marker kept on banner panels by scene data; it does nothing
// (every banner comes through MineSDKManager).
#pragma once
#include "platform/core/Behaviour.h"

namespace ads {

class BannerAds : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);
};

}  // namespace ads
