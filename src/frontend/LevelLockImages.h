// LevelLockImages: at start makes the first "levels" - 1 buttons of `levels`
// interactable (the key is never written, so it reads 0 and nothing changes).
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace frontend {

class LevelLockImages : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::GameObject>> levels;
  void onStart() override;
};

}  // namespace frontend
