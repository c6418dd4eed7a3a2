/*
 * Holds the screen for a fixed time, then moves on to the main menu.
 */
#include "frontend/loadingON.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace frontend {

// Started by name, so this string must match the routine name registered in bind().
void loadingON::onStart() { startRoutine("loading"); }

eng::Routine loadingON::loading() {
  co_await eng::WaitRealSeconds(6.f);
  eng::World::loadScene("mainMenu");
}

void loadingON::bind(eng::Registry& reg) { reg.type<loadingON>("loadingON").routine("loading", &loadingON::loading); }

}  // namespace frontend
