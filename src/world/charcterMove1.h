// charcterMove1: a pedestrian who stands idle until charcterStop1::isMove is
// raised, then walks straight ahead talking, `speed` per frame. The scene file
// puts it on figures; the figure owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Animation.h"

namespace world {

class charcterMove1 : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float speed = 0.05f;                   // distance per frame along the forward axis
  eng::Handle<eng::Animation> CharAnim;  // the figure's animations

  void onFrame() override;
};

}  // namespace world
