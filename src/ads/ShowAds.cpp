#include "ads/ShowAds.h"

#include "ads/MineSDKManager.h"
#include "missions/GameControl.h"
#include "missions/uiButtons.h"

void ShowAds::onEnable() {
  uiButtons::isTimer = false;
  GameControl::isTimer = false;
  if (MineSDKManager* ads = MineSDKManager::Instance()) {
    ads->ShowInters();
    ads->ShowBanner("0");
  }
}

void ShowAds::onDisable() {
  uiButtons::isTimer = true;
  GameControl::isTimer = true;
}

void ShowAds::onDestroy() {
  uiButtons::isTimer = true;
  GameControl::isTimer = true;
}
