/*
 * Settles the run's channel, then connects the host even when the channel name was refused.
 */
#include "sdk/SdkSetup.h"

#include "platform/core/Log.h"
#include "sdk/GameSetting.h"

bool setupSdk(const SdkOptions& options) {
  bool ok = true;
  // Clears an earlier run's choice, so an empty or unknown name leaves no override.
  KesSDK::GameSetting::runChannel.reset();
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
