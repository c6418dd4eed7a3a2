#include "ads/ShowAds.h"

#include "ads/MineSDKManager.h"
#include "platform/core/Registry.h"
#include "state/SharedStatics.h"

namespace ads {

void ShowAds::onEnable() {
  shared::uiButtons::isTimer = false;
  shared::GameControl::isTimer = false;
  if (MineSDKManager* facade = MineSDKManager::Instance()) {
    facade->ShowInters();
    facade->ShowBanner("0");
  }
}

void ShowAds::onDisable() {
  shared::uiButtons::isTimer = true;
  shared::GameControl::isTimer = true;
}

void ShowAds::onDestroy() {
  shared::uiButtons::isTimer = true;
  shared::GameControl::isTimer = true;
}

void ShowAds::bind(eng::Registry& reg) { reg.type<ShowAds>("ShowAds"); }

}  // namespace ads
