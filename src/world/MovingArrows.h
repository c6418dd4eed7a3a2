// MovingArrows: three guide arrows lit one after the other, `speed` s each.
// Scene files (the level builders) put it on level objects; the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace world {

class MovingArrows : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> one, two, three;
  float speed = 0.5f;  // seconds each arrow stays lit

  eng::Routine Arrows();
  void onStart() override;
};

}  // namespace world
