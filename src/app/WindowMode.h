// The windowed runs: the game in a window at up to 60 frames a second, or the
// automation server with the window open (frames advance only on request).
#pragma once
#include "app/GameApp.h"

namespace app {

// Opens the window for an already started game and runs it; the exit code.
int runWindowed(GameApp& game, bool automation);

}  // namespace app
