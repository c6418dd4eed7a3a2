// Loading: a loading screen that waits 8 s of real time and then loads the
// scene named by SceneName (an unknown name is reported by the scene loader and
// nothing changes). Sits on a loading panel; the wait ends with its object.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace frontend {

class Loading : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::string SceneName;

  void onStart() override;
  eng::Routine wait();
};

}  // namespace frontend
