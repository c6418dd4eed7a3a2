// pickTrigger: a volume that, the first time the player's bus (the object
// tagged "Player") enters, switches itself off and shows parkObj[0] (the next
// target). Scene files (the level builders) put it on level objects; the object
// owns it.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace world {

class pickTrigger : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::GameObject>> parkObj;

  void onTriggerEnter(eng::GameObject& other) override;
};

}  // namespace world
