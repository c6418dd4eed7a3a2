// LevelFailADs: a marker kept on level-failed panels by scene data; it does
// nothing (the panel's ad comes from ShowAds).
#pragma once
#include "platform/core/Behaviour.h"

namespace ads {

class LevelFailADs : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);
};

}  // namespace ads
