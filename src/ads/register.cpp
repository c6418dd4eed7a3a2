// Registrations of the ad facade and the ad placement components.
#include "ads/BannerAds.h"
#include "ads/HidePanel.h"
#include "ads/InitializeAdsManager.h"
#include "ads/LevelCompleteAds.h"
#include "ads/LevelFailADs.h"
#include "ads/MineSDKManager.h"
#include "ads/ShowAds.h"
#include "platform/core/Registry.h"
#include "sdk/RegistryExtras.h"

// The strings given here are the names by which automation looks up types, methods and fields, so
// renaming a C++ member is harmless while changing its string breaks requests that use it.
void registerAdsTypes(eng::Registry& reg) {
  using sdkreg::operation;

  // ShowNativeLucency and ShowFloatIcon are not listed: they take two floats, while the automation
  // "call" command passes at most one value.
  reg.type<MineSDKManager>("MineSDKManager")
      .method("ShowBanner", &MineSDKManager::ShowBanner)
      .method("HidenBanner", &MineSDKManager::HidenBanner)
      .method("ShowInters", &MineSDKManager::ShowInters)
      .method("HidenNativeLucency", &MineSDKManager::HidenNativeLucency)
      .method("ShowBigNative", &MineSDKManager::ShowBigNative)
      .method("ShowSplash", &MineSDKManager::ShowSplash)
      .method("HidenFloatIcon", &MineSDKManager::HidenFloatIcon);
  // Without a completion action (a button or automation cannot pass one).
  operation<MineSDKManager>(reg, "ShowReward", [](MineSDKManager& m) { m.ShowReward(); });
  // A member function pointer loses its default argument, so a lambda has to make the call with
  // none.
  operation<MineSDKManager>(reg, "ShowHiddenVideo", [](MineSDKManager& m) { m.ShowHiddenVideo(); });

  // No methods are listed because ShowAds works through its enable, disable and destroy callbacks.
  reg.type<ShowAds>("ShowAds");
  reg.type<HidePanel>("HidePanel").method("DeActive", &HidePanel::DeActive);
  reg.type<BannerAds>("BannerAds");
  reg.type<LevelCompleteAds>("LevelCompleteAds");
  reg.type<LevelFailADs>("LevelFailADs");
  // Listing the strings as fields lets "get" and "set" reach them by name.
  reg.type<InitializeAdsManager>("InitializeAdsManager")
      .field("AppID", &InitializeAdsManager::AppID)
      .field("TopBannerLeftID", &InitializeAdsManager::TopBannerLeftID)
      .field("TopBannerRightID", &InitializeAdsManager::TopBannerRightID)
      .field("BottomBannerLeftID", &InitializeAdsManager::BottomBannerLeftID)
      .field("BottomBannerRightID", &InitializeAdsManager::BottomBannerRightID)
      .field("InterstitialID", &InitializeAdsManager::InterstitialID)
      .field("RewardedVideoID", &InitializeAdsManager::RewardedVideoID)
      .field("SecondNetworkID", &InitializeAdsManager::SecondNetworkID);
}
