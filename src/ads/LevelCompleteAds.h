// LevelCompleteAds: a marker kept on level-complete panels by scene data; it
// does nothing (the panel's ad comes from ShowAds).
#pragma once
#include "platform/core/Behaviour.h"

namespace ads {

class LevelCompleteAds : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);
};

}  // namespace ads
