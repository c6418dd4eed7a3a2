// HostCommands: the automation operations of the host bridge: host.sent (the
// journal of what the game sent) and host.deliver (a named call queued for a
// scene object). The app calls registerHostCommands() once when it starts its
// automation server; the simulated SDK adds its own operations
// (sdk/sim/SimCommands.h).
#pragma once

namespace eng {

void registerHostCommands();

}  // namespace eng
