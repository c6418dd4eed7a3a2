// The ways the executable runs: the automation server, the bot's autoplay, the
// headless demo, the plain headless loop and the window.
#pragma once
#include "app/GameApp.h"

namespace app {

// windowed: runs a started game in a window (null in builds without one).
using WindowRunner = int (*)(GameApp& game, bool automation);
int runMode(Options opt, WindowRunner windowed);
// The headless loop in real time until the game quits or the process is asked to stop.
int runHeadless(GameApp& game);

}  // namespace app
