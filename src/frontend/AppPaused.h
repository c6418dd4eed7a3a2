// AppPaused: holds the game while the application is in the background. A
// lost focus or a pause stops time (time scale 0); when the application has
// its focus again and is not paused, the time scale the game had before goes
// back, so play runs at 1 again and a pause panel, time-up panel or video that
// was up stays stopped at 0. isPaused records the last event: not focused, or
// paused. Sits on the surviving music object, so it is there in every scene.
#pragma once
#include "platform/core/Behaviour.h"

namespace frontend {

class AppPaused : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  bool isPaused = false;

  void onFocus(bool hasFocus) override;
  void onPause(bool paused) override;

 private:
  void update();
  bool unfocused_ = false, paused_ = false;
  bool holding_ = false;  // time is stopped by this script
  float before_ = 1.f;    // the time scale when it was stopped
};

}  // namespace frontend
