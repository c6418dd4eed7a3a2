// charcterMove: a passenger who walks while trigger::isMove is true towards the
// first active object tagged "Destination", and vanishes at the object tagged
// "des", where it counts itself towards its group. The scene file puts it on
// passenger figures (waiting passengers carry it enabled; the bus script enables
// it on alighting passengers); the figure owns it. Moves `speed` per frame, not
// per second.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Animation.h"

namespace world {

class charcterMove : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static int Passengers;  // passengers of the current group that have reached the bus

  // --- scene-set fields ---
  float speed = 0.05f;                                    // distance per frame along the forward axis
  eng::Handle<eng::Animation> CharAnim;                   // the figure's animations
  std::vector<eng::Handle<eng::GameObject>> sittingChar;  // [0] shown when the group is complete

  // Group size of a route level ("CurrentLevels"): 1 for levels 2 to 4, 2 for
  // 5 to 18, 3 for 19 and 20, 0 (nothing counted) otherwise.
  static int groupSize(int routeLevel);

  void onFrame() override;
  void onTriggerEnter(eng::GameObject& other) override;

 private:
  void arrived();
  void completeGroup();
};

}  // namespace world
