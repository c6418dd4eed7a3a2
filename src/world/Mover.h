// Mover: a prop that travels a loop of four waypoints while the passengers walk
// (trigger::isMove), `speed` per frame. Scene files put it on level objects;
// the object owns it.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace world {

class Mover : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float speed = 0.05f;                                 // distance per frame along the forward axis
  std::vector<eng::Handle<eng::GameObject>> waypoint;  // the loop of four

  void onFrame() override;
  void onTriggerEnter(eng::GameObject& other) override;
};

}  // namespace world
