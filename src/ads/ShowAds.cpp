/*
 * Stops both countdown flags when the panel is enabled, then asks the facade for ads; disabling or
 * destroying the component sets the flags again. They are plain shared booleans, not counters, so
 * the latest change wins. The flags change even when there is no facade.
 */
#include "ads/ShowAds.h"

#include "ads/MineSDKManager.h"
#include "platform/core/Registry.h"
#include "state/SharedStatics.h"

namespace ads {

void ShowAds::onEnable() {
  state::shared::uiButtons::isTimer = false;
  state::shared::GameControl::isTimer = false;
  if (MineSDKManager* facade = MineSDKManager::Instance()) {
    facade->ShowInters();
    facade->ShowBanner("0");
  }
}

void ShowAds::onDisable() {
  state::shared::uiButtons::isTimer = true;
  state::shared::GameControl::isTimer = true;
}

void ShowAds::onDestroy() {
  state::shared::uiButtons::isTimer = true;
  state::shared::GameControl::isTimer = true;
}

void ShowAds::bind(eng::Registry& reg) { reg.type<ShowAds>("ShowAds"); }

}  // namespace ads
