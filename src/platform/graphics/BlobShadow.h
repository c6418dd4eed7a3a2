// BlobShadow: a soft dark patch on the ground under its object, for the
// quality levels that draw no shadow map (the bus, cars and people stand on
// the ground instead of floating over it). `size` is the patch across (x)
// and along (z) the object, in metres, turned with the object's heading.
// Scene files and level builders add it; the object owns it; the window's
// renderer draws every active one in one instanced call after the solid
// surfaces when the quality level has no shadows.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {

class BlobShadow : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  Vec2 size{1.f, 1.f};
  float lift = 0.03f;  // above the object's origin, so the ground does not hide it

  // From the unit plane to the patch in world space (flat, at the object's heading).
  glm::mat4 patchMatrix() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
