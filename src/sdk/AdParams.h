// AdParams: one ad status report from the native side (or the iOS receiver):
// which ad, which network, what happened. Built by the receivers, handed to
// the result slot of its ad kind. A plain record.
#pragma once
#include <optional>
#include <string>

#include "sdk/WireCodes.h"

namespace KesSDK {

class AdParams {
 public:
  // Ad types and statuses, from the one table of the protocol (WireCodes.h).
#define KES_WIRE_CONSTANT(name, java, code) static constexpr int name = code;
  KES_WIRE_AD_TYPES(KES_WIRE_CONSTANT)
  KES_WIRE_AD_STATUSES(KES_WIRE_CONSTANT)
#undef KES_WIRE_CONSTANT

  std::optional<std::string> platform;  // "android" or "ios"
  std::optional<std::string> adCode;    // placement code, null when not reported
  int adSource = 0;                     // ad network code
  int adType = 0;
  int adStatus = 0;
  std::optional<std::string> msg;  // error text, null when none
};

}  // namespace KesSDK
