// AdParams: one ad status report from the native side (or the iOS receiver):
// which ad, which network, what happened. Built by the receivers, handed to
// the result slot of its ad kind. A plain record.
#pragma once
#include <optional>
#include <string>

namespace KesSDK {

class AdParams {
 public:
  // Ad types.
  static constexpr int AD_TYPE_UNKNOW = 0;
  static constexpr int AD_TYPE_SPLASH = 1;
  static constexpr int AD_TYPE_BANNER = 2;
  static constexpr int AD_TYPE_INTERSTITIAL = 3;
  static constexpr int AD_TYPE_VIDEO = 4;
  static constexpr int AD_TYPE_NATIVE = 5;
  static constexpr int AD_TYPE_FLOAT_ICON = 6;
  static constexpr int AD_TYPE_NATIVE_LUCENCY = 7;
  // Statuses.
  static constexpr int AD_LOAD = 500;
  static constexpr int AD_LOAD_S = 501;
  static constexpr int AD_LOAD_F = 502;
  static constexpr int AD_SHOW = 503;
  static constexpr int AD_SHOW_S = 504;
  static constexpr int AD_SHOW_F = 505;
  static constexpr int AD_CLICK = 506;
  static constexpr int AD_CLOSE = 507;
  static constexpr int AD_HIDE = 508;
  static constexpr int AD_REWARD = 509;
  static constexpr int AD_SKIP = 510;

  std::optional<std::string> platform;  // "android" or "ios"
  std::optional<std::string> adCode;    // placement code, null when not reported
  int adSource = 0;                     // ad network code
  int adType = 0;
  int adStatus = 0;
  std::optional<std::string> msg;  // error text, null when none
};

}  // namespace KesSDK
