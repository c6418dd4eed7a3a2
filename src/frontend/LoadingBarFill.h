// LoadingBarFill: draws a loading bar's progress. While the Animator on the
// same object is enabled, the Image's fill grows from 0 to 1 over `seconds`
// of scaled time (real time with realTime); while it is disabled the bar
// stays empty. Sits on the boot
// scene's bar, whose animator fistScene switches on.
#pragma once
#include "platform/core/Behaviour.h"

namespace frontend {

class LoadingBarFill : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float seconds = 4.f;
  bool realTime = false;

  void onStart() override;
  void onFrame() override;

 private:
  float elapsed_ = 0.f;
};

}  // namespace frontend
