#include "sdk/sim/SdkSetup.h"

#include "platform/core/Log.h"
#include "sdk/GameSetting.h"
#include "sdk/KesSDKManager.h"

bool setupSdk(const SdkOptions& options) {
  bool ok = true;
  KesSDK::GameSetting::runChannel.reset();
  // The interface is made again on first use, for the host set up below: one kept from an
  // earlier start would still talk to that start's stopped host.
  KesSDK::KesSDKManager::_interface.reset();
  if (!options.channel.empty()) {
    KesSDK::ChannelType ch;
    if (KesSDK::GameSetting::parseChannel(options.channel, ch)) {
      KesSDK::GameSetting::runChannel = ch;
    } else {
      eng::Log::error("unknown channel \"" + options.channel +
                      "\" (expected android, ios, weixin, tiktok or noad); the scene's channel is used");
      ok = false;
    }
  }
  eng::setupHost(options.host);
  return ok;
}
