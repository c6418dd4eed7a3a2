// TriggerOverlap: how the physics world tests a box against a box when one of
// them is a trigger volume. A trigger only needs to know whether the two
// overlap, not where and how deep they touch, so instead of Bullet's box-box
// contact generation (clipping, up to four points, kept from step to step) a
// separating-axis test runs and the pair's manifold holds one point while the
// boxes overlap and none once they are apart. Solid box pairs keep Bullet's own
// algorithm. Internal to the physics folder: PhysicsWorld registers it.
#pragma once
#include <btBulletDynamicsCommon.h>

namespace eng {

// True when the two boxes (half extents, world poses) overlap or touch.
bool boxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB, const btTransform& poseB);

// Box-box pairs: trigger pairs get the overlap test, the others what `solid` makes.
class TriggerAwareBoxBox : public btCollisionAlgorithmCreateFunc {
 public:
  explicit TriggerAwareBoxBox(btCollisionAlgorithmCreateFunc* solid) : solid_(solid) {}
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* a,
                                                 const btCollisionObjectWrapper* b) override;

 private:
  btCollisionAlgorithmCreateFunc* solid_;
};

}  // namespace eng
