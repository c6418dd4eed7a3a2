// SimCommands: the automation operations of the simulated publisher SDK:
// host.config, host.video, host.close, host.exit and host.state. The app calls
// registerSimCommands() once when it starts its automation server, beside the
// host bridge's own (registerHostCommands). They answer "unavailable" when the
// program runs without the simulated SDK (--host none).
#pragma once

namespace eng {

void registerSimCommands();

}  // namespace eng
