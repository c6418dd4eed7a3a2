// The automation operations that need only the runtime and the store: frames,
// seconds, until, scene, screen, load, find, object, get, set, call, key,
// static, time, listener, prefs.*, statics.reset, log, quit. Subsystems add
// theirs (click, pointer, drive, screenshot, host.*) when they are set up.
#pragma once

namespace app {

class GameApp;
void registerAutomationCommands(GameApp& app);
// True once a "quit" request was answered.
bool automationQuitRequested();
void resetAutomationQuit();

}  // namespace app
