// FigurePose: a passenger's limbs move with what the figure does. The
// figure's Animation says it: while "walking" plays, legs and arms swing in
// turn once a clip; while "Talking" plays, one arm gestures; otherwise
// (waiting) the figure stands at rest, breathing a little. `seated` folds the
// legs forward instead (passengers in their seats). The limbs are the
// children "ArmL", "ArmR", "LegL", "LegR" (pivots at the shoulders and hips,
// made by addFigure); the pose turns them about their x axis.
// On every figure object; runs in the late frame, after the animation.
#pragma once
#include <cstddef>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {
class Animation;
class GameObject;
class Transform;
}  // namespace eng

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

 private:
  // A limb as last found and turned. The limbs are looked up again only when
  // the figure's children change; a limb is turned only when its angles (or
  // its rotation, set by someone else) changed since the last frame.
  struct Limb {
    eng::Handle<eng::GameObject> go;
    eng::GameObject* now = nullptr;  // go as this frame found it
    float degrees = 0.f, roll = 0.f;
    eng::Quat set{1, 0, 0, 0};
    bool posed = false;
  };
  void findLimbs();
  void turn(Limb& limb, float degrees, float roll = 0.f);
  void pose(Limb& limb, eng::Transform& t, float degrees, float roll);  // turn's work, when there is some
  Limb limbs_[4];                                                       // ArmL, ArmR, LegL, LegR
  eng::Handle<eng::Animation> anim_;                                    // looked up again while missing
  size_t childrenSeen_ = ~size_t{0};
};

}  // namespace world
