// SdkSetup: what the app calls once at start-up, after making its Runtime and
// before loading the first scene, with its command-line options:
//
//   --channel android|ios|weixin|tiktok|noad   the publishing channel for this
//                                              run (empty: the scene's value)
//   --host sim|none, --data-dir, --host-config the native side (HostSetup.h)
//
// It sets the channel for the run and connects the host. False, with an error
// line, for an unknown channel name (the scene's channel is then kept).
#pragma once
#include <string>

#include "sdk/sim/HostSetup.h"

struct SdkOptions {
  std::string channel;  // "" : the scene's GameSetting decides
  eng::HostOptions host;
};

bool setupSdk(const SdkOptions& options);
