/*
 * Sets the time scale to 1 at start only when it is exactly 0, so 0.5 stays, and loads `scene` on
 * back.
 */
#include "controls/LayoutBack.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace ctl {

void LayoutBack::onStart() {
  if (eng::Time::timeScale() == 0.f) eng::Time::setTimeScale(1.f);
}

void LayoutBack::back() { eng::World::loadScene(scene); }

void LayoutBack::bind(eng::Registry& reg) {
  reg.type<LayoutBack>("LayoutBack").field("scene", &LayoutBack::scene).method("back", &LayoutBack::back);
}

}  // namespace ctl
