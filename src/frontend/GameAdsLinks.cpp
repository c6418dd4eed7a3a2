/*
 * Opens the address held in url when the button's method runs; bind registers both by name for the
 * scene to use.
 */
#include "frontend/GameAdsLinks.h"

#include "platform/core/Application.h"
#include "platform/core/Registry.h"

namespace frontend {

void GameAdsLinks::CarStunt_GameLink() { eng::Application::openURL(url); }

void GameAdsLinks::bind(eng::Registry& reg) {
  reg.type<GameAdsLinks>("GameAdsLinks")
      .field("url", &GameAdsLinks::url)
      .method("CarStunt_GameLink", &GameAdsLinks::CarStunt_GameLink);
}

}  // namespace frontend
