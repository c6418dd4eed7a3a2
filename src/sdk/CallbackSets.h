// The callback sets of KesSDKManager: each request that takes callbacks
// captures them in a fresh set and installs the set's handler in the
// interface's result slot for its kind, replacing the one before.
//
//   AdStatusCallbacks   an ad status report of the request's ad type -> the
//                       caller's callback for that status, and the log line
//                       "======<operation>==========<callback>=======".
//   RewardCodeCallbacks the reward code of a rewarded or hidden video: "1"
//                       success, "0" fail, anything else neither; then the
//                       time scale goes back to 1. Every code reaching the slot
//                       is answered, also after a final one: a video of an
//                       earlier request that ends after a second request was
//                       refused still rewards, through the latest set.
//   IntersCloseCallbacks "106": the interstitial closed.
//
// Made and owned by the slot handlers (shared), main thread.
#pragma once
#include <functional>
#include <string>

#include "sdk/AdParams.h"

namespace KesSDK {

using Action = std::function<void()>;

struct AdCallbacks {
  Action onLoad, onLoadSucess, onLoadFailed, onAdShow, onAdShowSuccess, onAdShowFailed, onAdClicked, OnAdClosed,
      OnAdReward;
};

class AdStatusCallbacks {
 public:
  enum class Handles { Splash, Banner, Full };  // 500-507 / 506-507 / 500-507 and 509
  AdStatusCallbacks(std::string operation, int adType, Handles handles, AdCallbacks callbacks)
      : operation_(std::move(operation)), adType_(adType), handles_(handles), cb_(std::move(callbacks)) {}
  void handle(const AdParams& p) const;

 private:
  std::string operation_;
  int adType_;
  Handles handles_;
  AdCallbacks cb_;
};

class RewardCodeCallbacks {
 public:
  RewardCodeCallbacks(Action success, Action fail) : success_(std::move(success)), fail_(std::move(fail)) {}
  void handle(const std::string& code);
  // No video could be shown for this request: it never rewards.
  void refuseSuccess() { success_ = nullptr; }

 private:
  Action success_, fail_;
};

class IntersCloseCallbacks {
 public:
  explicit IntersCloseCallbacks(Action closesuccess) : closesuccess_(std::move(closesuccess)) {}
  void handle(const std::string& code) const {
    if (code == "106" && closesuccess_) closesuccess_();
  }

 private:
  Action closesuccess_;
};

}  // namespace KesSDK
