/*
 * Starts one routine at scene start, which waits and then requests the load.
 */
#include "frontend/Loading.h"

#include "platform/core/World.h"

void Loading::onStart() { startRoutine(wait()); }

eng::Routine Loading::wait() {
  co_await eng::WaitSeconds(8.f);
  eng::World::loadScene(SceneName);
}
