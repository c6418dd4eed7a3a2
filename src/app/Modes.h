// The ways the executable runs: the automation server, the bot's autoplay, the
// headless demo, the plain headless loop and the window.
#pragma once
#include "app/GameApp.h"

namespace app {

int runMode(Options opt);
// The headless loop in real time until the game quits or the process is asked to stop.
int runHeadless(GameApp& game);

}  // namespace app
