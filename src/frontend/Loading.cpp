#include "frontend/Loading.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace frontend {

void Loading::onStart() { startRoutine(wait()); }

eng::Routine Loading::wait() {
  co_await eng::WaitRealSeconds(8.f);  // a loading screen counts real time, focused or not
  eng::World::loadScene(SceneName);
}

void Loading::bind(eng::Registry& reg) {
  reg.type<Loading>("Loading").field("SceneName", &Loading::SceneName).routine("wait", &Loading::wait);
}

}  // namespace frontend
