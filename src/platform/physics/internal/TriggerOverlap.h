// TriggerOverlap: how the physics world tests a box or a sphere against a box
// when one of them is a trigger volume. A trigger only needs to know whether
// the two overlap, not where and how deep they touch, so instead of Bullet's
// contact generation (box-box clipping, or the general convex solver for a
// sphere and a box, with points kept from step to step) a direct test runs
// and the pair's manifold holds one point while they overlap and none once
// they are apart. Each test draws the line where Bullet's own would: boxes
// touch when they overlap; a sphere touches a box (whose edges Bullet rounds
// by its margin) within the distance the world counts as touching. Solid
// pairs keep Bullet's algorithms. Internal to the physics folder:
// PhysicsWorld registers it.
#pragma once
#include <btBulletDynamicsCommon.h>

namespace eng {

// Contact points closer than this count as touching (Bullet keeps points a
// little apart too, until they break).
inline constexpr float kPhysicsTouchDistance = 0.005f;

// True when the two boxes (half extents, world poses) overlap or touch.
bool boxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB, const btTransform& poseB);
// True when a sphere is within `slack` of a box rounded by `rounding` (the
// inner box's half extents and world pose).
bool sphereTouchesBox(const btVector3& centre, btScalar radius, const btVector3& innerHalf, btScalar rounding,
                      const btTransform& box, btScalar slack);

// The test a pair with a trigger gets, for two shapes at world poses: only
// for the pairs overlapTested() names (a box with a box or a sphere).
bool overlapTested(const btCollisionShape* a, const btCollisionShape* b);
bool shapesTouch(const btCollisionShape* a, const btTransform& poseA, const btCollisionShape* b,
                 const btTransform& poseB);

// Box-box and sphere-box pairs: those with a trigger get the overlap test, the
// others what `solid` makes.
class TriggerAwarePairs : public btCollisionAlgorithmCreateFunc {
 public:
  explicit TriggerAwarePairs(btCollisionAlgorithmCreateFunc* solid) : solid_(solid) {}
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* a,
                                                 const btCollisionObjectWrapper* b) override;

 private:
  btCollisionAlgorithmCreateFunc* solid_;
};

}  // namespace eng
