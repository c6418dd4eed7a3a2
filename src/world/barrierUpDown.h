// barrierUpDown: a barrier or signal that reacts to the player's bus (the object
// tagged "Player"): its animator's bool "signalon" is true while the bus is in
// its volume ("PlayerSignal" logged on entry). Scene files (the level builders)
// put it on level objects; the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace eng {
class Animator;
}

namespace world {

class barrierUpDown : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void onTriggerEnter(eng::GameObject& other) override;
  void onTriggerExit(eng::GameObject& other) override;

 private:
  eng::Animator* animator() const;
};

}  // namespace world
