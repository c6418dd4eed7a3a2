// charcterMove2: a figure that always walks towards the first active object
// tagged "des", `speed` per frame, and switches off each "des" object it
// reaches. The scene file puts it on figures; the figure owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Animation.h"

namespace world {

class charcterMove2 : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float speed = 0.05f;                   // distance per frame along the forward axis
  eng::Handle<eng::Animation> CharAnim;  // the figure's animations

  void onFrame() override;
  void onTriggerEnter(eng::GameObject& other) override;
};

}  // namespace world
