// AndroidEntry: what the game does on a phone before it starts, called by
// main() (SDL_main there) in the Android build only:
//
//   - the assets are unpacked from the APK to the app's internal storage
//     (AssetUnpack) and become the asset folder;
//   - the saved progress goes to the internal storage too;
//   - the publisher SDK is the activity's: no simulated one (--host none), and
//     once the host is set up the activity (citybus.GameActivity, reached
//     through SDL) is installed as the game's host activity through JNI.
//
// The library's JNI_OnLoad, in the same file, registers the bridge's native
// method when the activity loads libmain.so.
#pragma once
#include "app/GameApp.h"

namespace app {

// False, with an error line, when the phone's folders or assets cannot be had.
bool prepareAndroid(Options& opt);

}  // namespace app
