// charcterStop1: swaps four figures when an object tagged "idle" enters its
// trigger volume, and 3.5 s later (scaled time) lets every charcterMove1 figure
// walk for the rest of the run. The scene file puts it on a volume object; that
// object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace world {

class charcterStop1 : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static bool isMove;  // passengers of the second kind walk; once true it stays true

  eng::Handle<eng::GameObject> char1, char2, char3, char4;  // figures swapped at the "idle" contact

  eng::Routine letWalk();  // 3.5 s, then isMove = true

  void onTriggerEnter(eng::GameObject& other) override;
};

}  // namespace world
