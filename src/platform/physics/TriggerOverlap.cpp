/*
 * Decides whether a box and a box, or a box and a sphere, overlap, and reports that yes or no to
 * Bullet as a contact manifold when either object is a trigger. The create function at the end
 * picks per pair: trigger pairs get a TriggerOverlap built in the dispatcher's memory, other pairs
 * go on to the wrapped solid algorithm. Each processCollision call empties the pair's manifold,
 * runs the geometric test through shapesTouch, and adds one point if it passes, so the manifold
 * tells only the current state.
 */
#include "platform/physics/internal/TriggerOverlap.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace eng {

// Returns at the first axis that separates the boxes, so true means all fifteen failed to. The
// comparisons are strict, which makes touching count: unit half extents, aligned, centres 2 apart
// give 2 > 2.000003, false.
bool boxesOverlap(const btVector3& a, const btTransform& poseA, const btVector3& b, const btTransform& poseB) {
  // Separating axes: the three face normals of each box and the nine cross
  // products of their edges, all in A's frame.
  const btMatrix3x3 R = poseA.getBasis().transposeTimes(poseB.getBasis());  // R[i][j] = Ai . Bj
  // Vector times matrix multiplies by the transpose in Bullet, which turns the world offset into
  // A's frame.
  const btVector3 t = (poseB.getOrigin() - poseA.getOrigin()) * poseA.getBasis();
  // A little slack keeps nearly parallel edges from giving a null axis that
  // would separate anything.
  constexpr btScalar kSlack = 1e-6f;
  // Absolute cosines give a box's reach along an axis, because its farthest corner takes whichever
  // signs add up.
  btScalar absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(R[i][j]) + kSlack;
  for (int i = 0; i < 3; ++i) {
    const btScalar rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
    if (std::fabs(t[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
    const btScalar d = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(d) > ra + b[j]) return false;
  }
  // The axis Ai x Bj has no component along Ai, hence two terms each. It is not normalised, but
  // its length scales both sides alike.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      const btScalar rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      const btScalar d = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(d) > ra + rb) return false;
    }
  }
  return true;
}

// Measures from the centre to the nearest point of the inner box; a centre inside gives 0. With
// inner 0.96, rounding 0.04, radius 0.5 and no slack, a centre at x = 1.4 is 0.44 away against a
// reach of 0.54, so it touches.
bool sphereTouchesBox(const btVector3& centre, btScalar radius, const btVector3& inner, btScalar rounding,
                      const btTransform& box, btScalar slack) {
  const btVector3 local = box.invXform(centre);
  btVector3 nearest = local;
  for (int i = 0; i < 3; ++i) nearest[i] = std::clamp(local[i], -inner[i], inner[i]);
  const btScalar reach = radius + rounding + slack;
  return (local - nearest).length2() <= reach * reach;
}

// The casts are unchecked: callers must pass two boxes, or one box and one sphere, in either
// order.
bool shapesTouch(const btCollisionShape* sa, const btTransform& pa, const btCollisionShape* sb, const btTransform& pb) {
  const bool boxA = sa->getShapeType() == BOX_SHAPE_PROXYTYPE, boxB = sb->getShapeType() == BOX_SHAPE_PROXYTYPE;
  if (boxA && boxB)
    return boxesOverlap(static_cast<const btBoxShape*>(sa)->getHalfExtentsWithMargin(), pa,
                        static_cast<const btBoxShape*>(sb)->getHalfExtentsWithMargin(), pb);
  const auto* sphere = static_cast<const btSphereShape*>(boxA ? sb : sa);
  const auto* box = static_cast<const btBoxShape*>(boxA ? sa : sb);
  return sphereTouchesBox((boxA ? pb : pa).getOrigin(), sphere->getRadius(), box->getHalfExtentsWithoutMargin(),
                          box->getMargin(), boxA ? pa : pb, kPhysicsTouchDistance);
}

bool overlapTested(const btCollisionShape* a, const btCollisionShape* b) {
  const int ta = a->getShapeType(), tb = b->getShapeType();
  return (ta == BOX_SHAPE_PROXYTYPE && (tb == BOX_SHAPE_PROXYTYPE || tb == SPHERE_SHAPE_PROXYTYPE)) ||
         (ta == SPHERE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE);
}

namespace {

bool isTrigger(const btCollisionObjectWrapper* w) {
  return (w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool touching(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  return shapesTouch(a->getCollisionShape(), a->getWorldTransform(), b->getCollisionShape(), b->getWorldTransform());
}

// One pair with a trigger in it: a manifold of its own that holds a single
// point while the shapes overlap. The point carries no response (the trigger
// has none); the world reads it as "touching".
class TriggerOverlap : public btActivatingCollisionAlgorithm {
 public:
  TriggerOverlap(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                 const btCollisionObjectWrapper* b)
      : btActivatingCollisionAlgorithm(ci, a, b) {
    // If the dispatcher wants no collision for the pair, the manifold stays null and the other
    // methods do nothing.
    if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject()))
      manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
  }
  ~TriggerOverlap() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                        btManifoldResult* out) override {
    if (!manifold_) return;
    out->setPersistentManifold(manifold_);
    // Emptied first, so points never pile up and shapes that have parted leave none.
    manifold_->clearManifold();
    if (!touching(a, b)) return;
    // One point halfway between the centres, at no distance, on both objects.
    const btVector3& ca = a->getWorldTransform().getOrigin();
    const btVector3& cb = b->getWorldTransform().getOrigin();
    btVector3 normal = ca - cb;
    // Coinciding centres give no direction to normalise, so up stands in.
    normal = normal.length2() > SIMD_EPSILON ? normal.normalized() : btVector3(0, 1, 0);
    const btVector3 mid = (ca + cb) * btScalar(0.5);
    // The manifold may hold the two bodies in the other order; the normal must point from its body
    // 1 to its body 0.
    const bool swapped = manifold_->getBody0() != a->getCollisionObject();
    if (swapped) normal = -normal;
    btManifoldPoint point(manifold_->getBody0()->getWorldTransform().invXform(mid),
                          manifold_->getBody1()->getWorldTransform().invXform(mid), normal, 0);
    // The constructor takes only the local points, so the world positions are filled in here.
    point.m_positionWorldOnA = mid;
    point.m_positionWorldOnB = mid;
    manifold_->addManifoldPoint(point);
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    // 1 means the whole step is free: a trigger never cuts a motion short.
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_ = nullptr;
};

// The dispatcher's pool hands out blocks sized for Bullet's own algorithms.
static_assert(sizeof(TriggerOverlap) <= sizeof(btBoxBoxCollisionAlgorithm));

}  // namespace

btCollisionAlgorithm* TriggerAwarePairs::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                  const btCollisionObjectWrapper* a,
                                                                  const btCollisionObjectWrapper* b) {
  if (!isTrigger(a) && !isTrigger(b)) return solid_->CreateCollisionAlgorithm(ci, a, b);
  // Memory comes from the dispatcher, so the object is built in place and must not be freed with
  // delete.
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlap));
  return new (mem) TriggerOverlap(ci, a, b);
}

}  // namespace eng
