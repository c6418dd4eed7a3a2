// GameAdsLinks: one button that opens the store page of one more of the
// maker's games.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace frontend {

class GameAdsLinks : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::string url = "https://play.google.com/store/apps/details?id=com.citybus.carstunt";
  void CarStunt_GameLink();
};

}  // namespace frontend
