// HostSetup: how the program connects the game to a host application at
// start-up. The app calls setupHost once, after making its Runtime and before
// loading the first scene, with the options of its command line:
//
//   --host sim    the simulated native publisher SDK (the desktop default);
//   --host none   no native side at all: every call into the host fails and
//                 the game reads every ad as unavailable;
//   --data-dir    where the simulated SDK keeps its cloud archive;
//   --host-config the simulated SDK's settings (SimSettings::applyText).
//
// shutdownHost stops the simulated SDK's thread and unhooks it from the
// runtime; call it before the Runtime ends (setupHost calls it first when run
// again). hostPointerDown is the window's hit test for the simulated ads'
// buttons: call it with every pointer press before the UI gets it; true means
// the press was taken.
#pragma once
#include <filesystem>
#include <string>

#include "platform/core/Runtime.h"
#include "sdk/sim/SimSettings.h"

namespace eng {

enum class HostMode { Sim, None };

struct HostOptions {
  HostMode mode = HostMode::Sim;
  std::filesystem::path dataDir;  // empty: the simulated archive stays in memory
  SimSettings sim;
};

// "sim" or "none"; false (and `mode` unchanged) for anything else.
bool parseHostMode(const std::string& text, HostMode& mode);

void setupHost(const HostOptions& options, Runtime* runtime = Runtime::current());
void shutdownHost();
bool hostPointerDown(float x, float y);

}  // namespace eng
