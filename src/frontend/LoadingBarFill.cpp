/*
 * Adds up frame time while the Animator is enabled and shows the total, as a share of seconds, in
 * the Image's fill.
 */
#include "frontend/LoadingBarFill.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"

namespace frontend {

namespace {
void setFill(eng::GameObject* go, float f) {
  if (auto* img = go->getComponent<eng::Image>()) img->fillAmount = f;
}
}  // namespace

void LoadingBarFill::onStart() { setFill(gameObject(), 0.f); }

void LoadingBarFill::onFrame() {
  auto* a = gameObject()->getComponent<eng::Animator>();
  // Returning before the addition keeps the time spent waiting for the Animator out of the bar.
  if (!a || !a->enabled()) return;
  elapsed_ += realTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
  // With seconds = 4 and 1 s counted the fill is 0.25; zero or negative seconds gives a full bar
  // without dividing.
  setFill(gameObject(), seconds > 0 ? std::clamp(elapsed_ / seconds, 0.f, 1.f) : 1.f);
}

void LoadingBarFill::bind(eng::Registry& reg) {
  reg.type<LoadingBarFill>("LoadingBarFill")
      .field("seconds", &LoadingBarFill::seconds)
      .field("realTime", &LoadingBarFill::realTime);
}

}  // namespace frontend
