// FigurePose: a passenger's limbs move with what the figure does. The
// figure's Animation says it: while "walking" plays, legs and arms swing in
// turn once a clip; while "Talking" plays, one arm gestures; otherwise
// (waiting) the figure stands at rest, breathing a little. `seated` folds the
// legs forward instead (passengers in their seats). The limbs are the
// children "ArmL", "ArmR", "LegL", "LegR" (pivots at the shoulders and hips,
// made by addFigure); the pose turns them about their x axis.
// On every figure object; runs in the late frame, after the animation.
#pragma once
#include "platform/core/Behaviour.h"

namespace world {

class FigurePose : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  bool seated = false;
  // Swing of legs and arms in degrees at phase p (0..1 of a walking clip):
  // legs opposite each other, each arm opposite its leg.
  static float legSwing(float p, bool left);
  static float armSwing(float p, bool left) { return -legSwing(p, left) * 0.8f; }

  void onLateFrame() override;
};

}  // namespace world
