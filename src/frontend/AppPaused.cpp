/*
 * Merges focus and pause events into one hold on the time scale, released only when both causes
 * are gone.
 */
#include "frontend/AppPaused.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace frontend {

void AppPaused::onFocus(bool hasFocus) {
  isPaused = !hasFocus;
  unfocused_ = !hasFocus;
  update();
}

void AppPaused::onPause(bool paused) {
  isPaused = paused;
  paused_ = paused;
  update();
}

void AppPaused::update() {
  const bool away = unfocused_ || paused_;
  // Without the holding_ test, a pause following a focus loss would overwrite before_ with 0.
  if (away && !holding_) {
    before_ = eng::Time::timeScale();
    holding_ = true;
    eng::Time::setTimeScale(0.f);
  } else if (!away && holding_) {
    holding_ = false;
    eng::Time::setTimeScale(before_);
  }
}

void AppPaused::bind(eng::Registry& reg) { reg.type<AppPaused>("AppPaused").field("isPaused", &AppPaused::isPaused); }

}  // namespace frontend
