// ClientEventType: the client events through which the SDK layer's desktop
// interface announces simulated ads and its panels talk to each other. The
// parameters travel as a list of boxed values (ClientEventParams); "none" is an
// empty list, never a missing one.
#pragma once
#include <any>
#include <vector>

namespace KesSDK {

enum class ClientEventType : int {
  HiddenIcon = 0,  // desktop HideFloatIcon
  OpenIcon = 1,    // desktop ShowFloatIcon: posx, posy (float)
  OpenSettingPanel = 2,
  OpenRewardVideo = 3,     // desktop ShowReward and ShowHiddenVideo
  OpenInters = 4,          // desktop ShowInters
  OpenBigNative = 5,       // desktop showBigNative
  OpenBanner = 6,          // desktop ShowBanner
  HiddenBanner = 7,        // desktop HideBanner
  SelectNoVideo = 8,       // a claim toggle switched off
  SelectVideo = 9,         // a claim toggle switched on
  HidenBigNative = 10,     // desktop hideBigNative
  ShowPagePanel = 11,      // BtnPage click: the page index (int)
  ShowNativeLucency = 12,  // desktop ShowNativeLucency: posx, posy (float)
  HideNativeLucency = 13,  // desktop HideNativeLucency
};

using ClientEventParams = std::vector<std::any>;

// The event's name as written above ("OpenIcon"); the number for other values.
const char* clientEventName(ClientEventType t);

}  // namespace KesSDK
