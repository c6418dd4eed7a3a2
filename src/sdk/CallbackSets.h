// The callback sets of KesSDKManager: each request that takes callbacks
// captures them in a fresh set and installs the set's handler in the
// interface's result slot for its kind, replacing the one before.
//
//   AdStatusCallbacks   an ad status report of the request's ad type -> the
//                       caller's callback for that status, and the log line
//                       "======<operation>==========<callback>=======".
//   RewardCodeCallbacks the reward code of a rewarded or hidden video: "1"
//                       success, "0" fail, anything else neither; then the
//                       time scale goes back to 1. A set answers one video:
//                       after its "1" or "0" later codes only release the
//                       pause. "106" (an interstitial closed, sent through the
//                       same message) releases the pause and leaves the video
//                       playing; any other code ends it.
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
  // No video could be shown for this request (its fail has run): it never answers.
  void refuse() { spent_ = true; }
  // Its video is on the screen now, until a code other than "106" arrives.
  void showing() { showing_ = true; }
  bool isShowing() const { return showing_; }

 private:
  Action success_, fail_;
  bool spent_ = false;
  bool showing_ = false;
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
