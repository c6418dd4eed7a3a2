// HostCommands: the automation operations of the host bridge and the simulated
// SDK: host.sent, host.deliver, host.config, host.video, host.close, host.exit
// and host.state. The app calls registerHostCommands() once when it starts its
// automation server. The simulated SDK's operations answer "unavailable" when
// the program runs without it (--host none).
#pragma once

namespace eng {

void registerHostCommands();

}  // namespace eng
