/*
 * Starts its wait by the name "loading", which must match the registered routine.
 */
#include "frontend/loadingON.h"

#include "platform/core/World.h"

void loadingON::onStart() { startRoutine("loading"); }

eng::Routine loadingON::loading() {
  co_await eng::WaitRealSeconds(6.f);
  eng::World::loadScene("mainMenu");
}
