// loadingON: the "loading" screen's script: it waits 6 s of real time (so it
// also works when a scene was left with the time scale at 0) and loads
// "mainMenu".
#pragma once
#include "platform/core/Behaviour.h"

namespace frontend {

class loadingON : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void onStart() override;
  eng::Routine loading();
};

}  // namespace frontend
