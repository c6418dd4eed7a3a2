#include "platform/physics/internal/PhysicsRay.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A broadphase ray walk's set-up for the ray from `from` to `to`: the
// inverse of its direction, the signs the tree test takes, and its length.
void aim(btBroadphaseRayCallback& walk, const btVector3& from, const btVector3& to) {
  btVector3 dir = to - from;
  const btScalar len = dir.length();
  dir = len > 0 ? dir / len : btVector3(0, -1, 0);
  for (int i = 0; i < 3; ++i) {
    walk.m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    walk.m_signs[i] = walk.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
  }
  walk.m_lambda_max = len;
}

struct Candidates : btBroadphaseRayCallback {
  Candidates(const btVector3& from, const btVector3& to, const PhysicsRayFilter& f) : accept(f) {
    aim(*this, from, to);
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
  // d keeps the segment's full length, so t is the fraction itself. With half extent 1 and a ray
  // from x = -3 to x = 1, t1 = 0.5 and t2 = 1: it hits at x = -1 with the normal along -x.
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
  // No face was entered after the start. This also covers a start exactly on the surface and a
  // segment of zero length.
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

// Hits of the ray on one object (one per child of a compound), in child order.
template <class Sink>
void rayObject(const btCollisionObject* o, const btVector3& from, const btVector3& to, Sink&& sink) {
  const btCollisionShape* shape = o->getCollisionShape();
  const btTransform& t = o->getWorldTransform();
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    auto* c = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < c->getNumChildShapes(); ++i) {
      PhysicsRayHit h;
      if (rayShape(o, c->getChildShape(i), t * c->getChildTransform(i), from, to, h)) {
        h.object = o;
        h.child = i;
        sink(h);
      }
    }
    return;
  }
  PhysicsRayHit h;
  if (rayShape(o, shape, t, from, to, h)) {
    h.object = o;
    sink(h);
  }
}

void rayObject(const btCollisionObject* o, const btVector3& from, const btVector3& to,
               std::vector<PhysicsRayHit>& out) {
  rayObject(o, from, to, [&out](const PhysicsRayHit& h) { out.push_back(h); });
}

// The nearest hit, found while the broadphase walks its trees: each accepted
// object is hit as it is reached, and a hit replaces the one kept only when
// it is strictly nearer, so of equally near hits the first reached stays, as
// it would at the front of the sorted list of all hits.
struct Nearest : btBroadphaseRayCallback {
  Nearest(const btVector3& f, const btVector3& t, const PhysicsRayFilter& a) : from(f), to(t), accept(a) {
    aim(*this, from, to);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o || !accept(o)) return true;
    rayObject(o, from, to, [this](const PhysicsRayHit& h) {
      if (!found || h.fraction < best.fraction) {
        best = h;
        found = true;
      }
    });
    return true;
  }
  const btVector3 from, to;
  const PhysicsRayFilter& accept;
  PhysicsRayHit best;
  bool found = false;
};

std::vector<PhysicsRayHit> allHits(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                   const PhysicsRayFilter& accept) {
  Candidates cand(from, to, accept);
  world.getBroadphase()->rayTest(from, to, cand);
  std::vector<PhysicsRayHit> hits;
  for (const btCollisionObject* o : cand.objects) rayObject(o, from, to, hits);
  // A stable sort keeps hits at the same fraction in the order they were found.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const PhysicsRayHit& a, const PhysicsRayHit& b) { return a.fraction < b.fraction; });
  return hits;
}

}  // namespace

bool physicsRayClosest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                       const PhysicsRayFilter& accept, PhysicsRayHit& out) {
  Nearest nearest(from, to, accept);
  world.getBroadphase()->rayTest(from, to, nearest);
  if (!nearest.found) return false;
  out = nearest.best;
  return true;
}

std::vector<PhysicsRayHit> physicsRayAll(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                         const PhysicsRayFilter& accept) {
  return allHits(world, from, to, accept);
}

bool PhysicsRayRegion::gather(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                              const PhysicsRayFilter& accept) {
  objects_.clear();
  auto* bp = dynamic_cast<btDbvtBroadphase*>(world.getBroadphase());
  if (!bp) return false;
  // The two trees in the order the broadphase's ray walk takes them, each
  // walked depth first with the same order of children as that walk: the
  // leaves come in the order the ray walk reaches them.
  struct Collect : btDbvt::ICollide {
    Collect(std::vector<Entry>& o, const PhysicsRayFilter& a) : out(o), accept(a) {}
    void Process(const btDbvtNode* leaf) override {
      auto* proxy = static_cast<const btDbvtProxy*>(leaf->data);
      auto* o = proxy ? static_cast<const btCollisionObject*>(proxy->m_clientObject) : nullptr;
      if (o && accept(o)) out.push_back({o, leaf});
    }
    std::vector<Entry>& out;
    const PhysicsRayFilter& accept;
  } collect(objects_, accept);
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  for (int set = 0; set < 2; ++set) bp->m_sets[set].collideTV(bp->m_sets[set].m_root, box, collect);
  return true;
}

bool PhysicsRayRegion::closest(const btVector3& from, const btVector3& to, PhysicsRayHit& out) const {
  // Nearest's ray set-up, the broadphase's test of a tree volume, then the
  // object as the broadphase walk would have handed it over.
  static const PhysicsRayFilter all = [](const btCollisionObject*) { return true; };  // chosen when gathered
  Nearest nearest(from, to, all);
  btVector3 bounds[2];
  for (const Entry& e : objects_) {
    const btDbvtVolume& v = static_cast<const btDbvtNode*>(e.leaf)->volume;
    bounds[0] = v.Mins() - btVector3(0, 0, 0);
    bounds[1] = v.Maxs() - btVector3(0, 0, 0);
    btScalar tmin = 1.f;
    if (!btRayAabb2(from, nearest.m_rayDirectionInverse, nearest.m_signs, bounds, tmin, 0.f, nearest.m_lambda_max))
      continue;
    nearest.process(e.object->getBroadphaseHandle());
  }
  if (!nearest.found) return false;
  out = nearest.best;
  return true;
}

}  // namespace eng
