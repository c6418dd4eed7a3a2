// wheelrotation: spins a standing vehicle's wheel `rotVal` degrees per frame
// while the player is at least 10 units away. Scene files put it on level
// objects; the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "world/AxisTurn.h"

namespace world {

class wheelrotation : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float rotVal = 10.f;  // degrees per frame
  float dist = 0.f;     // last distance to the player, rounded

  void onFrame() override;

 private:
  eng::Handle<eng::GameObject> player_;  // looked up again once it is gone, off or re-tagged
  AxisTurn turn_;                        // rotVal's turn about x
};

}  // namespace world
