// DoorLeaves: the bus door moves as its door animation plays: while the
// "DoorOpen" clip of the Animation on the same object runs, the door's
// renderer swings out and slides back along the side over its first
// `openSeconds`, stays open, and closes over its last `openSeconds`.
// On the bus's Door object; runs every frame after the animation (late frame).
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace world {

class DoorLeaves : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float openSeconds = 0.8f;
  eng::Vec3 openOffset{0.14f, 0.f, -1.15f};  // the renderer's centre when fully open
  // 0 closed .. 1 open, for a clip of `length` seconds at time t.
  static float openness(float t, float length, float openSeconds);
  float current() const { return open_; }
  void onLateFrame() override;

 private:
  float open_ = 0;
};

}  // namespace world
