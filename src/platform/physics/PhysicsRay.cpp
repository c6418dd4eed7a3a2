#include "platform/physics/internal/PhysicsRay.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

struct Candidates : btBroadphaseRayCallback {
  Candidates(const btVector3& from, const btVector3& to, const PhysicsRayFilter& f) : accept(f) {
    btVector3 dir = to - from;
    const btScalar len = dir.length();
    dir = len > 0 ? dir / len : btVector3(0, -1, 0);
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    m_lambda_max = len;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o && accept(o)) objects.push_back(o);
    return true;
  }
  const PhysicsRayFilter& accept;
  std::vector<const btCollisionObject*> objects;
};

// Slab test in the box's own frame; a ray starting inside does not hit.
bool rayBox(const btBoxShape& box, const btTransform& t, const btVector3& from, const btVector3& to, PhysicsRayHit& h) {
  const btTransform inv = t.inverse();
  const btVector3 p = inv * from;
  const btVector3 d = inv.getBasis() * (to - from);
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar tmin = 0, tmax = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (p[i] < -half[i] || p[i] > half[i]) return false;
      continue;
    }
    btScalar t1 = (-half[i] - p[i]) / d[i], t2 = (half[i] - p[i]) / d[i];
    btScalar s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      side = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0) return false;
  btVector3 n(0, 0, 0);
  n[axis] = side;
  h.fraction = tmin;
  h.point = from + (to - from) * tmin;
  h.normal = (t.getBasis() * n).normalized();
  return true;
}

bool rayShape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& t, const btVector3& from,
              const btVector3& to, PhysicsRayHit& h) {
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
    return rayBox(*static_cast<const btBoxShape*>(shape), t, from, to, h);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  btTransform a, b;
  a.setIdentity();
  b.setIdentity();
  a.setOrigin(from);
  b.setOrigin(to);
  btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o), shape, t, cb);
  if (!cb.hasHit()) return false;
  h.fraction = cb.m_closestHitFraction;
  h.point = cb.m_hitPointWorld;
  h.normal = cb.m_hitNormalWorld.length2() > 0 ? cb.m_hitNormalWorld.normalized() : btVector3(0, 1, 0);
  return true;
}

void rayObject(const btCollisionObject* o, const btVector3& from, const btVector3& to,
               std::vector<PhysicsRayHit>& out) {
  const btCollisionShape* shape = o->getCollisionShape();
  const btTransform& t = o->getWorldTransform();
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    auto* c = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < c->getNumChildShapes(); ++i) {
      PhysicsRayHit h;
      if (rayShape(o, c->getChildShape(i), t * c->getChildTransform(i), from, to, h)) {
        h.object = o;
        h.child = i;
        out.push_back(h);
      }
    }
    return;
  }
  PhysicsRayHit h;
  if (rayShape(o, shape, t, from, to, h)) {
    h.object = o;
    out.push_back(h);
  }
}

std::vector<PhysicsRayHit> allHits(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                   const PhysicsRayFilter& accept) {
  Candidates cand(from, to, accept);
  world.getBroadphase()->rayTest(from, to, cand);
  std::vector<PhysicsRayHit> hits;
  for (const btCollisionObject* o : cand.objects) rayObject(o, from, to, hits);
  std::stable_sort(hits.begin(), hits.end(),
                   [](const PhysicsRayHit& a, const PhysicsRayHit& b) { return a.fraction < b.fraction; });
  return hits;
}

}  // namespace

bool physicsRayClosest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                       const PhysicsRayFilter& accept, PhysicsRayHit& out) {
  std::vector<PhysicsRayHit> hits = allHits(world, from, to, accept);
  if (hits.empty()) return false;
  out = hits.front();
  return true;
}

std::vector<PhysicsRayHit> physicsRayAll(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                         const PhysicsRayFilter& accept) {
  return allHits(world, from, to, accept);
}

}  // namespace eng
