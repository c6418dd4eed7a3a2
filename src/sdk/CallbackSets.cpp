#include "sdk/CallbackSets.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace KesSDK {

void AdStatusCallbacks::handle(const AdParams& p) const {
  if (p.adType != adType_) return;
  const Action* cb = nullptr;
  const char* name = nullptr;
  switch (p.adStatus) {
    case AdParams::AD_LOAD:
      cb = &cb_.onLoad;
      name = "onLoad";
      break;
    case AdParams::AD_LOAD_S:
      cb = &cb_.onLoadSucess;
      name = "onLoadSucess";
      break;
    case AdParams::AD_LOAD_F:
      cb = &cb_.onLoadFailed;
      name = "onLoadFailed";
      break;
    case AdParams::AD_SHOW:
      cb = &cb_.onAdShow;
      name = "onAdShow";
      break;
    case AdParams::AD_SHOW_S:
      cb = &cb_.onAdShowSuccess;
      name = "onAdShowSuccess";
      break;
    case AdParams::AD_SHOW_F:
      cb = &cb_.onAdShowFailed;
      name = "onAdShowFailed";
      break;
    case AdParams::AD_CLICK:
      cb = &cb_.onAdClicked;
      name = "onAdClicked";
      break;
    case AdParams::AD_CLOSE:
      cb = &cb_.OnAdClosed;
      name = "OnAdClosed";
      break;
    case AdParams::AD_REWARD:
      cb = &cb_.OnAdReward;
      name = "OnAdReward";
      break;
    default: return;  // AD_HIDE, AD_SKIP and unknown statuses
  }
  const bool handled = handles_ == Handles::Banner
                           ? (p.adStatus == AdParams::AD_CLICK || p.adStatus == AdParams::AD_CLOSE)
                       : handles_ == Handles::Splash ? p.adStatus != AdParams::AD_REWARD
                                                     : true;
  if (!handled) return;
  if (*cb) (*cb)();
  eng::Log::info("======" + operation_ + "==========" + name + "=======");
}

void RewardCodeCallbacks::handle(const std::string& code) {
  // The game runs again afterwards, whatever the code, even when a callback fails.
  struct Resume {
    ~Resume() { eng::Time::setTimeScale(1.f); }
  } resume;
  if (code == "106") return;  // an interstitial's close: the video plays on
  showing_ = false;
  if (spent_ || (code != "1" && code != "0")) return;
  spent_ = true;  // one answer for one video, also when the native side repeats its code
  if (code == "1") {
    if (success_) success_();
  } else if (fail_) {
    fail_();
  }
}

}  // namespace KesSDK
