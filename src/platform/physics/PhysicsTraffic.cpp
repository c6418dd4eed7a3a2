// Traffic out of reach: vehicles with no listener far from everything they
// could touch leave the Bullet world and move on their transforms alone; they
// rejoin when something comes near.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/internal/PhysicsPoses.h"
#include "platform/physics/internal/PhysicsRay.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"
#include "platform/physics/internal/TriggerOverlap.h"

namespace eng {

using namespace physics_detail;

namespace {

// How near (metres between bounds) a traffic vehicle joins the world, and how
// far it must be to leave it again.
constexpr float kTrafficJoin = 2.f;
constexpr float kTrafficLeave = 4.f;
// Standing volumes this near a vehicle out of reach are tested each step.
constexpr float kTrafficStillNear = 8.f;

// A behaviour whose class takes contact or trigger events.
bool listens(const Component* c) {
  constexpr unsigned kEvents = kHookContactBegin | kHookContactEnd | kHookTriggerEnter | kHookTriggerExit;
  const auto* b = dynamic_cast<const Behaviour*>(c);
  return b && (b->hooks() & kEvents) != 0;
}

bool hasListener(const GameObject* g) {
  if (!g) return false;
  for (auto& c : g->components())
    if (listens(c.get())) return true;
  return false;
}

bool hasBody(const GameObject* g) {
  for (auto& c : g->components())
    if (dynamic_cast<const RigidBody*>(c.get())) return true;
  return false;
}

void boundsOf(const PhysicsRecord& r, btVector3& mn, btVector3& mx) {
  r.obj->getCollisionShape()->getAabb(r.obj->getWorldTransform(), mn, mx);
}

// The largest gap along one axis between two boxes (0 when they overlap): a
// lower bound of the distance between what they hold.
float gapBetween(const btVector3& amn, const btVector3& amx, const btVector3& bmn, const btVector3& bmx) {
  float g = 0.f;
  for (int i = 0; i < 3; ++i) g = std::max(g, std::max(bmn[i] - amx[i], amn[i] - bmx[i]));
  return g;
}

bool boundsOverlap(const btVector3& amn, const btVector3& amx, const btVector3& bmn, const btVector3& bmx) {
  return amn.x() <= bmx.x() && amx.x() >= bmn.x() && amn.y() <= bmx.y() && amx.y() >= bmn.y() && amn.z() <= bmx.z() &&
         amx.z() >= bmn.z();
}

// The shapes a record meets with, at their world poses: a compound's children, or the shape itself.
template <class F>
void forEachPiece(const PhysicsRecord& r, F&& f) {
  const btCollisionShape* s = r.obj->getCollisionShape();
  const btTransform& pose = r.obj->getWorldTransform();
  if (s->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto* c = static_cast<const btCompoundShape*>(s);
    for (int i = 0; i < c->getNumChildShapes(); ++i) f(c->getChildShape(i), pose * c->getChildTransform(i));
  } else {
    f(s, pose);
  }
}

using MoveLimit = PhysicsWorld::Impl::MoveLimit;

MoveLimit along(const btVector3& e, float m) {
  const float up = std::fabs(e.y());
  const float across = std::sqrt(std::max(0.f, 1.f - up * up));
  return {e, m, false, across, std::min(1.f, up + across)};
}
MoveLimit anyWay(float m) { return {btVector3(0, 0, 0), m, true, 1.f, 1.f}; }
// Of two limits that each would do, the one a move along the heading h (the
// way the vehicle goes) spends the slowest.
const MoveLimit& longer(const MoveLimit& x, const MoveLimit& y, const btVector3& h) {
  auto lasts = [&](const MoveLimit& l) { return l.m / ((l.anyWay ? 1.f : std::fabs(l.e.dot(h))) + 0.05f); };
  return lasts(x) >= lasts(y) ? x : y;
}

// For the box (h, p) and the box (H, P): along each axis of P, how deep the
// first lies inside the second (`inside`) or how far it lies beyond it.
void boxAgainstBox(const btVector3& h, const btTransform& p, const btVector3& H, const btTransform& P, float depth[3],
                   float gap[3]) {
  const btMatrix3x3 R = P.getBasis().transposeTimes(p.getBasis());
  const btVector3 c = P.invXform(p.getOrigin());
  for (int i = 0; i < 3; ++i) {
    const float extent = std::fabs(R[i][0]) * h[0] + std::fabs(R[i][1]) * h[1] + std::fabs(R[i][2]) * h[2];
    depth[i] = H[i] - std::fabs(c[i]) - extent;
    gap[i] = std::fabs(c[i]) - H[i] - extent;
  }
}

constexpr float kEdge = 1e-4f;  // limits are kept this far off the exact edge

// How far a sphere and a box (one of a, b; boxA: a is the box) are from
// touching: the distance from the sphere's centre to the box's core less the
// reach at which they touch; below 0 they touch.
float sphereBoxGap(const btCollisionShape* a, const btTransform& pa, const btCollisionShape* b, const btTransform& pb,
                   bool boxA) {
  const auto* sphere = static_cast<const btSphereShape*>(boxA ? b : a);
  const auto* box = static_cast<const btBoxShape*>(boxA ? a : b);
  const btTransform& bp = boxA ? pa : pb;
  const btVector3 local = bp.invXform((boxA ? pb : pa).getOrigin());
  const btVector3 inner = box->getHalfExtentsWithoutMargin();
  btVector3 nearest = local;
  for (int i = 0; i < 3; ++i) nearest[i] = std::clamp(local[i], -inner[i], inner[i]);
  const float reach = sphere->getRadius() + box->getMargin() + kPhysicsTouchDistance;
  return (local - nearest).length() - reach;
}

// The limits under which a moving piece (a) and a standing shape (b) that
// touch still touch, written to out (at most 4; returns how many). Two boxes
// overlap while they overlap along every separating axis: along the standing
// box's faces (one limit each) and, taken together, along the piece's faces
// and the crossings of their edges. A sphere touches a box while its centre
// is near enough.
int touchLimits(const btCollisionShape* a, const btTransform& pa, const btCollisionShape* b, const btTransform& pb,
                MoveLimit* out) {
  const bool boxA = a->getShapeType() == BOX_SHAPE_PROXYTYPE, boxB = b->getShapeType() == BOX_SHAPE_PROXYTYPE;
  if (boxA && boxB) {
    const btVector3 h = static_cast<const btBoxShape*>(a)->getHalfExtentsWithMargin();
    const btVector3 H = static_cast<const btBoxShape*>(b)->getHalfExtentsWithMargin();
    // In the standing box's frame: R's columns are the piece's axes.
    const btMatrix3x3 R = pb.getBasis().transposeTimes(pa.getBasis());
    const btVector3 t = pb.invXform(pa.getOrigin());
    btScalar absR[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(R[i][j]);
    for (int i = 0; i < 3; ++i) {
      const float ra = absR[i][0] * h[0] + absR[i][1] * h[1] + absR[i][2] * h[2];
      out[i] = along(pb.getBasis().getColumn(i), std::max(0.f, ra + H[i] - std::fabs(t[i]) - kEdge));
    }
    float least = std::numeric_limits<float>::max();
    for (int j = 0; j < 3; ++j) {
      const float rb = H[0] * absR[0][j] + H[1] * absR[1][j] + H[2] * absR[2][j];
      const float d = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
      least = std::min(least, h[j] + rb - std::fabs(d));
    }
    for (int i = 0; i < 3; ++i) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
      for (int j = 0; j < 3; ++j) {
        // The axis e_i x a_j, whose length is the sine between them.
        const float len = std::sqrt(std::max(0.f, 1.f - absR[i][j] * absR[i][j]));
        if (len < 1e-3f) continue;  // nearly parallel edges: the face axes stand for it
        const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
        const float rb = H[i1] * absR[i2][j] + H[i2] * absR[i1][j];
        const float ra = h[j1] * absR[i][j2] + h[j2] * absR[i][j1];
        const float d = t[i2] * R[i1][j] - t[i1] * R[i2][j];
        least = std::min(least, (ra + rb - std::fabs(d)) / len);
      }
    }
    out[3] = anyWay(std::max(0.f, least - kEdge));
    return 4;
  }
  out[0] = anyWay(std::max(0.f, -sphereBoxGap(a, pa, b, pb, boxA) - kEdge));
  return 1;
}

// The limit under which a moving piece (a, its bounds amn..amx) and a
// standing shape (b, bounds bmn..bmx) that do not touch still do not: the
// longest lasting of the gap between their bounds (along a world axis) and
// of the gap between the shapes (along a face of the standing box or of the
// piece, or from a sphere to a box).
MoveLimit apartLimit(const btCollisionShape* a, const btTransform& pa, const btVector3& amn, const btVector3& amx,
                     const btCollisionShape* b, const btTransform& pb, const btVector3& bmn, const btVector3& bmx,
                     const btVector3& heading) {
  MoveLimit best = anyWay(0.f);
  for (int i = 0; i < 3; ++i) {
    const float g = std::max(bmn[i] - amx[i], amn[i] - bmx[i]) - kEdge;
    btVector3 e(0, 0, 0);
    e[i] = 1;
    if (g > 0.f) best = longer(best, along(e, g), heading);
  }
  const bool boxA = a->getShapeType() == BOX_SHAPE_PROXYTYPE, boxB = b->getShapeType() == BOX_SHAPE_PROXYTYPE;
  if (boxA && boxB) {
    const btVector3 ha = static_cast<const btBoxShape*>(a)->getHalfExtentsWithMargin();
    const btVector3 hb = static_cast<const btBoxShape*>(b)->getHalfExtentsWithMargin();
    float depth[3], gap[3];
    boxAgainstBox(ha, pa, hb, pb, depth, gap);
    for (int i = 0; i < 3; ++i)
      if (gap[i] - kEdge > 0.f) best = longer(best, along(pb.getBasis().getColumn(i), gap[i] - kEdge), heading);
    boxAgainstBox(hb, pb, ha, pa, depth, gap);
    for (int i = 0; i < 3; ++i)
      if (gap[i] - kEdge > 0.f) best = longer(best, anyWay(gap[i] - kEdge), heading);
    return best;
  }
  const float g = sphereBoxGap(a, pa, b, pb, boxA) - kEdge;
  if (g > 0.f) best = longer(best, anyWay(g), heading);
  return best;
}

}  // namespace

bool PhysicsWorld::Impl::isTraffic(PhysicsRecord& r) {
  if (r.kind != PhysicsRecord::Body || !r.kinematic || !r.obj) return false;
  GameObject* g = r.go.get();
  RigidBody* rb = r.rb.get();
  if (!g || !rb) return false;
  const size_t key = g->components().size();
  if (key == r.trafficKey) return r.traffic;
  r.trafficKey = key;
  // A vehicle that a path mover drives and that nothing else on it listens
  // for contacts of.
  bool mover = false, other = false;
  for (auto& c : g->components()) {
    if (dynamic_cast<PathMover*>(c.get())) mover = true;
    else if (listens(c.get())) other = true;
  }
  r.traffic = mover && !other;
  return r.traffic;
}

bool PhysicsWorld::Impl::listensHere(PhysicsRecord& r) {
  const GameObject* g = r.owner ? r.owner->go.get() : nullptr;
  if (!g) return false;
  const size_t key = g->components().size();
  if (key != r.listenKey) {
    r.listenKey = key;
    r.listener = hasListener(g);
  }
  return r.listener;
}

bool PhysicsWorld::Impl::hasPairs(const PhysicsRecord& r) const {
  // Pairs with standing volumes go on out of reach (the overlap test there
  // is the one the world runs); pairs with what nobody listens on (the ground
  // under a riding volume) may end when it leaves; the others keep it here.
  if (!r.owner) return false;
  const uint32_t id = r.owner->id;
  for (const PairEntry& e : pairs) {
    if (e.key.a != id && e.key.b != id) continue;
    const uint32_t otherId = e.key.a == id ? e.key.b : e.key.a;
    if (std::binary_search(stillOwners.begin(), stillOwners.end(), otherId)) continue;
    const GameObject* other = e.key.a == id ? e.b.get() : e.a.get();
    if (!other || hasListener(other) || hasBody(other)) return true;
  }
  return false;
}

void PhysicsWorld::Impl::setFar(PhysicsRecord& r, bool far) {
  if (r.far == far) return;
  if (far) {
    removeFromWorld(r);
    r.far = true;
    // Where it is now: the moves of the next steps are read against it
    // (a riding volume's, against the vehicle it rides on).
    readFar(r, true);
    r.farChain = riderChain(r);
    anyFar = true;
  } else {
    placeBack(r);
    r.far = false;
    addToWorld(r);
  }
}

unsigned long PhysicsWorld::Impl::riderChain(const PhysicsRecord& r) {
  const RigidBody* c = r.carrier.get();
  const GameObject* g = r.go.get();
  return g && c ? chainVersion(g, c->gameObject()) : 0;
}

void PhysicsWorld::Impl::readFar(PhysicsRecord& r, bool first) {
  GameObject* g = r.go.get();
  if (!g) return;
  const Transform& tr = g->transform();
  const GameObject* parent = g->parent();
  const unsigned long stamp = parent ? parent->transform().worldVersion() + 1 : 0;
  if (stamp != r.farParentStamp) {
    r.farParentStamp = stamp;
    r.farParentLinear = parent ? glm::mat3(parent->transform().worldMatrix()) : glm::mat3(1.f);
    const Quat pq = parent ? parent->transform().rotation() : Quat(1.f, 0.f, 0.f, 0.f);
    r.farParentUpright = pq.x == 0.f && pq.z == 0.f;
    first = true;  // a move of the parent is no move of its own to measure
  }
  r.farPrevPos = first ? tr.localPosition() : r.farPos;
  r.farPrevRot = first ? tr.localRotation() : r.farRot;
  r.farPos = tr.localPosition();
  r.farRot = tr.localRotation();
  r.farSeenAt = steps;
}

void PhysicsWorld::Impl::placeBack(PhysicsRecord& r) {
  // Bullet's copy goes where its object is now. A vehicle's previous pose is
  // the one of the last step Bullet took (as it would be had it stayed), so
  // that it joins with its speed: its object's world pose then, from the
  // local pose read then under the same parent (worked out the way the
  // transform does, to the last bit).
  r.coasting = false;
  GameObject* g = r.go.get();
  if (!g || !r.obj) return;
  if (r.kind == PhysicsRecord::Body) {
    const bool readThisStep = r.farSeenAt == steps;  // read in this step's traffic pass, before Bullet's step
    const Vec3& lp = readThisStep ? r.farPrevPos : r.farPos;
    const Quat& lq = readThisStep ? r.farPrevRot : r.farRot;
    const GameObject* parent = g->parent();
    const unsigned long stamp = parent ? parent->transform().worldVersion() + 1 : 0;
    if (stamp == r.farParentStamp) {
      Vec3 p = lp;
      Quat q = lq;
      if (parent) {
        p = Vec3(parent->transform().worldMatrix() * glm::vec4(lp, 1.f));
        q = glm::normalize(parent->transform().rotation() * lq);
      }
      r.obj->setInterpolationWorldTransform(poseOf(p + q * r.comOffset, q));
    } else {
      r.obj->setInterpolationWorldTransform(bodyFrameOf(r, *g));  // its parent moved: no speed of its own known
    }
    r.obj->setWorldTransform(bodyFrameOf(r, *g));
  } else {
    Collider* c = r.parts.empty() ? nullptr : r.parts[0].collider.get();
    if (c && absScaleOf(r, *g) != r.parts[0].scale) r.stale = dirty = true;  // rescaled while away: rebuilt
    placeSingle(r);
  }
  r.chainVersion = worldStamp(g);
  r.parentAtSync = g->parent();
}

PhysicsWorld::Impl::FarMove PhysicsWorld::Impl::farStep(TrafficGroup& t) {
  // Any point of a member moved at most its origin's move plus the swing of
  // the turn at its reach: for unit quaternions q and p a point at distance
  // r moves at most 2 r |q - p| (the parent's turn keeps that length), and
  // only across when it and its parent turn about up alone. A parent that
  // moved counts as a move too far to measure.
  FarMove moved;
  // The volumes riding on it move with it (its reach takes them in) unless
  // they moved on it: then it is a move too far to measure.
  for (PhysicsRecord* p : t.riders) {
    const unsigned long chain = riderChain(*p);
    if (chain != p->farChain) {
      p->farChain = chain;
      moved.up = moved.across = std::numeric_limits<float>::max();
    }
  }
  auto read = [&](PhysicsRecord& r) {
    const unsigned long stamp = r.farParentStamp;
    readFar(r, false);
    if (r.farParentStamp != stamp) {
      moved.up = moved.across = std::numeric_limits<float>::max();
      return;
    }
    const Quat& q = r.farRot;
    const Quat& was = r.farPrevRot;
    float swing = 0.f;
    bool aboutUp = true;
    if (!(q == was)) {
      const float dw = q.w - was.w, dx = q.x - was.x, dy = q.y - was.y, dz = q.z - was.z;
      swing = 2.f * r.farReach * std::sqrt(dw * dw + dx * dx + dy * dy + dz * dz);
      aboutUp = r.farParentUpright && q.x == 0.f && q.z == 0.f && was.x == 0.f && was.z == 0.f;
    }
    const Vec3 d = r.farParentLinear * (r.farPos - r.farPrevPos);
    moved.up = std::max(moved.up, std::fabs(d.y) + (aboutUp ? 0.f : swing));
    moved.across = std::max(moved.across, std::sqrt(d.x * d.x + d.z * d.z) + swing);
  };
  read(*t.car);
  return moved;
}

float PhysicsWorld::Impl::coastMoved(const PhysicsRecord& car) const {
  // Any point of it moved at most its origin's move plus the swing of the
  // turn at its reach (as in farStep), measured from where it began to coast.
  if (car.farParentStamp != car.coastParentStamp) return std::numeric_limits<float>::infinity();
  const Vec3 d = car.farParentLinear * (car.farPos - car.coastPos);
  const Quat& q = car.farRot;
  const Quat& w = car.coastRot;
  const float dw = q.w - w.w, dx = q.x - w.x, dy = q.y - w.y, dz = q.z - w.z;
  return glm::length(d) + 2.f * car.coastReach * std::sqrt(dw * dw + dx * dx + dy * dy + dz * dz);
}

void PhysicsWorld::Impl::stopCoasting(TrafficGroup& t) {
  PhysicsRecord& car = *t.car;
  if (!car.coasting) return;
  car.coasting = false;
  const float moved = coastMoved(car);
  car.farBudget = car.coastFar - moved - static_cast<float>(closingTotal - car.coastClosing);
  t.stillBudget = car.coastStill - moved;
}

void PhysicsWorld::Impl::placeFar(TrafficGroup& t) {
  if (t.placedAt == steps) return;
  t.placedAt = steps;
  if (GameObject* g = t.car->go.get())
    if (t.car->obj) t.car->obj->setWorldTransform(bodyFrameOf(*t.car, *g));
  for (PhysicsRecord* p : t.riders) placeSingle(*p);
}

void PhysicsWorld::Impl::wakeAllTraffic() {
  if (!anyFar) return;
  if (trafficEpoch != recordsEpoch) sortTraffic();  // the lists name only records that still live
  anyFar = false;
  for (TrafficGroup& t : traffic) {
    setFar(*t.car, false);
    for (PhysicsRecord* p : t.riders) setFar(*p, false);
  }
}

void PhysicsWorld::Impl::sortTraffic() {
  // Records came, went or changed: sort them again into traffic (with the
  // volumes riding on it), what moves and what stands.
  // What a vehicle knew of the standing volumes near it is kept when it,
  // its riders and the standing volumes are the same records as before (a
  // guide volume switched off and on elsewhere changes none of it); its
  // budget toward moving things always holds (a new moving thing makes every
  // vehicle look again).
  trafficEpoch = recordsEpoch;
  std::vector<TrafficGroup> before;
  before.swap(traffic);
  std::vector<uint32_t> stillBefore;
  stillBefore.swap(stillSerials);
  movingAnchors.clear();
  stillAnchors.clear();
  stillOwners.clear();
  for (auto& up : records) {
    PhysicsRecord& r = *up;
    r.trafficGroup = -1;
    if (isTraffic(r)) {
      r.trafficGroup = static_cast<int>(traffic.size());
      traffic.emplace_back();
      traffic.back().car = &r;
      traffic.back().serials.push_back(r.serial);
      r.movingAnchor = false;
    }
  }
  auto anchor = [&](PhysicsRecord& r) {
    movingAnchors.push_back(&r);
    if (!r.movingAnchor) r.anchorSeenValid = false;  // new: its bounds of the last step are not known
    r.movingAnchor = true;
  };
  for (auto& up : records) {
    PhysicsRecord& r = *up;
    if (!r.obj || r.trafficGroup >= 0) continue;
    if (r.kind == PhysicsRecord::Trigger && r.attached) {
      RigidBody* c = r.carrier.get();
      PhysicsRecord* cr = c ? static_cast<PhysicsRecord*>(c->record_) : nullptr;
      if (cr && cr->rb.get() == c && cr->trafficGroup >= 0) {
        TrafficGroup& t = traffic[static_cast<size_t>(cr->trafficGroup)];
        t.riders.push_back(&r);
        t.serials.push_back(r.serial);
        r.movingAnchor = false;
        if (r.far != cr->far) setFar(r, cr->far);
        continue;
      }
    }
    setFar(r, false);  // no longer traffic or riding on it
    const bool wasAnchor = r.movingAnchor;
    r.movingAnchor = false;
    if (!r.inWorld) continue;
    if (r.kind == PhysicsRecord::Body || r.moved) {
      r.movingAnchor = wasAnchor;
      anchor(r);
    } else if (listensHere(r)) {
      // A standing volume or solid with a behaviour that takes contact or
      // trigger events: it may react to traffic passing through. Boxes and
      // spheres are met out of reach through the world's own overlap test;
      // other shapes bring the vehicle back into the world. Standing ones
      // without a listener (the ground) are not looked at.
      const btCollisionShape* shape = r.obj->getCollisionShape();
      const int type = shape->getShapeType();
      if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) {
        r.movingAnchor = wasAnchor;
        anchor(r);
        continue;
      }
      StillAnchor a;
      a.rec = &r;
      boundsOf(r, a.mn, a.mx);
      stillAnchors.push_back(a);
      stillSerials.push_back(r.serial);
      if (r.owner) stillOwners.push_back(r.owner->id);
    }
  }
  std::sort(stillOwners.begin(), stillOwners.end());
  // Records are in serial order, and so are both lists of groups.
  const bool stillSame = stillSerials == stillBefore;
  size_t k = 0;
  for (TrafficGroup& t : traffic) {
    bool kept = false;
    while (stillSame && k < before.size() && before[k].serials[0] < t.serials[0]) ++k;
    if (stillSame && k < before.size() && before[k].serials == t.serials) {
      keepLooks(t, before[k]);
      kept = true;
    }
    // A coasting vehicle's budgets are brought up to its last read; the
    // standing part of them only holds for the same group and standing volumes.
    if (t.car->coasting) {
      stopCoasting(t);
      if (!kept) t.stillBudget = 0.f;
    }
  }
}

void PhysicsWorld::Impl::keepLooks(TrafficGroup& t, TrafficGroup& old) {
  t.nearStill.swap(old.nearStill);
  t.stillBudget = old.stillBudget;
  t.limits.swap(old.limits);
  t.holding = old.holding;
  t.lookPos = old.lookPos;
  t.lookParentStamp = old.lookParentStamp;
  t.lookRot = old.lookRot;
  t.lookReach = old.lookReach;
  t.riderChains.swap(old.riderChains);
  t.held.swap(old.held);
}

// The group's bounds (the vehicle and the volumes riding on it).
void PhysicsWorld::Impl::groupBounds(const TrafficGroup& t, btVector3& mn, btVector3& mx) const {
  boundsOf(*t.car, mn, mx);
  for (const PhysicsRecord* p : t.riders) {
    if (!p->obj) continue;
    btVector3 a, b;
    boundsOf(*p, a, b);
    mn.setMin(a);
    mx.setMax(b);
  }
}

namespace {

// A far car's move since the last look: the move of its origin in world
// axes, and the swing of its turn at its reach (for unit quaternions q and p,
// a point at distance r moves at most 2 r |q - p|), which is across alone
// when both turn about up only. None when its parent moved since the look.
struct MoveSinceLook {
  btVector3 d;
  float swing = 0.f;
  bool aboutUp = true;
};

bool moveSinceLook(const PhysicsWorld::Impl::TrafficGroup& t, MoveSinceLook& m) {
  const PhysicsRecord& car = *t.car;
  if (car.farParentStamp != t.lookParentStamp) return false;
  const Quat& q = car.farRot;
  const Quat& w = t.lookRot;
  if (!(q == w)) {
    const float dw = q.w - w.w, dx = q.x - w.x, dy = q.y - w.y, dz = q.z - w.z;
    m.swing = 2.f * t.lookReach * std::sqrt(dw * dw + dx * dx + dy * dy + dz * dz);
    m.aboutUp = car.farParentUpright && q.x == 0.f && q.z == 0.f && w.x == 0.f && w.z == 0.f;
  }
  m.d = toBt(car.farParentLinear * (car.farPos - t.lookPos));
  return true;
}

}  // namespace

float PhysicsWorld::Impl::limitSlack(const TrafficGroup& t) const {
  // How much further any point of it may move before a limit of the last
  // look could be reached (its moves since the look measured as in
  // holdsSinceLook; a move of m beyond that adds at most m to each).
  MoveSinceLook m;
  if (!moveSinceLook(t, m)) return 0.f;
  const btVector3& d = m.d;
  const float swing = m.swing;
  const bool aboutUp = m.aboutUp;
  const float length = d.length();
  float slack = std::numeric_limits<float>::infinity();
  for (const MoveLimit& l : t.limits) {
    const float most =
        l.anyWay ? length + swing : std::fabs(d.dot(l.e)) + swing * (aboutUp ? l.swingUpright : l.swingAny);
    slack = std::min(slack, l.m - most);
  }
  return slack;
}

bool PhysicsWorld::Impl::holdsSinceLook(const TrafficGroup& t) const {
  // Every limit of the last look still has room for its move since then
  // (moveSinceLook). Riders that moved on it make it look again.
  for (size_t k = 0; k < t.riders.size(); ++k)
    if (k >= t.riderChains.size() || t.riders[k]->farChain != t.riderChains[k]) return false;
  MoveSinceLook m;
  if (!moveSinceLook(t, m)) return false;  // its parent moved
  const btVector3& d = m.d;
  const float swing = m.swing;
  const bool aboutUp = m.aboutUp;
  float length = -1.f;
  for (const MoveLimit& l : t.limits) {
    float most;
    if (l.anyWay) {
      if (length < 0.f) length = d.length();
      most = length + swing;
    } else {
      most = std::fabs(d.dot(l.e)) + swing * (aboutUp ? l.swingUpright : l.swingAny);
    }
    if (most >= l.m) return false;
  }
  return true;
}

void PhysicsWorld::Impl::meetStill(TrafficGroup& t, const FarMove& moved) {
  t.stillBudget -= moved.length();
  if (t.stillBudget <= 0.f) {
    // Which standing volumes are near, and how far it may go before another one could be.
    placeFar(t);
    btVector3 mn, mx;
    groupBounds(t, mn, mx);
    t.nearStill.clear();
    float rest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < stillAnchors.size(); ++i) {
      const float gap = gapBetween(mn, mx, stillAnchors[i].mn, stillAnchors[i].mx);
      if (gap <= kTrafficStillNear) t.nearStill.push_back(static_cast<int>(i));
      else rest = std::min(rest, gap);
    }
    t.stillBudget = rest - kTrafficJoin;
    t.holding = false;  // the near ones are looked at now
  }
  if (t.nearStill.empty()) {
    t.held.clear();
    t.holding = false;
    return;
  }
  if (t.holding && holdsSinceLook(t)) {
    farPairs.insert(farPairs.end(), t.held.begin(), t.held.end());
    return;
  }
  // The pairs with them, as the world would find them: the vehicle's pieces
  // meet standing trigger volumes, its riding volumes meet standing solids.
  // The pieces and their bounds are worked out once for all the volumes.
  placeFar(t);
  t.held.clear();
  t.limits.clear();
  t.holding = true;
  auto& pieces = farPieces;
  pieces.clear();
  auto collect = [&](const PhysicsRecord& mover, int index) {
    if (!mover.obj) return;
    forEachPiece(mover, [&](const btCollisionShape* ms, const btTransform& mp) {
      FarPiece p{index, ms, mp, {}, {}};
      ms->getAabb(mp, p.mn, p.mx);
      pieces.push_back(p);
    });
  };
  collect(*t.car, -1);
  for (size_t k = 0; k < t.riders.size(); ++k) collect(*t.riders[k], static_cast<int>(k));
  // The pose the limits are measured from: the vehicle's object now, with
  // the reach of every piece from its origin and where the riders sit.
  GameObject* carGo = t.car->go.get();
  t.lookPos = t.car->farPos;
  t.lookRot = t.car->farRot;
  t.lookParentStamp = t.car->farParentStamp;
  t.lookReach = 0.f;
  const btVector3 o = carGo ? toBt(carGo->transform().position()) : btVector3(0, 0, 0);
  for (const FarPiece& p : pieces) {
    btVector3 r = (p.mx - o).absolute();
    r.setMax((p.mn - o).absolute());
    t.lookReach = std::max(t.lookReach, r.length());
  }
  t.riderChains.clear();
  for (PhysicsRecord* p : t.riders) {
    p->farChain = riderChain(*p);
    t.riderChains.push_back(p->farChain);
  }
  const btVector3 heading = carGo ? toBt(carGo->transform().forward()) : btVector3(0, 0, 1);
  std::vector<MoveLimit>& limits = t.limits;
  for (int i : t.nearStill) {
    const StillAnchor& a = stillAnchors[static_cast<size_t>(i)];
    const PhysicsRecord& still = *a.rec;
    const btCollisionShape* ss = still.obj->getCollisionShape();
    const btTransform& sp = still.obj->getWorldTransform();
    auto meet = [&](const PhysicsRecord& mover, int index) {
      if (!mover.obj || !mover.owner || !still.owner || mover.owner == still.owner) return;
      if (!(physicsMaskFor(mover.group) & still.group)) return;
      // Apart, every piece must stay apart; touching, the pair holds while
      // the piece that overlaps deepest keeps touching.
      const size_t apartFrom = limits.size();
      int points = 0;
      MoveLimit deep[4];
      int deepCount = 0;
      float deepLeast = -1.f;
      for (const FarPiece& p : pieces) {
        if (p.mover != index || !overlapTested(p.shape, ss)) continue;
        if (!boundsOverlap(p.mn, p.mx, a.mn, a.mx) || !shapesTouch(p.shape, p.pose, ss, sp)) {
          if (points == 0) limits.push_back(apartLimit(p.shape, p.pose, p.mn, p.mx, ss, sp, a.mn, a.mx, heading));
          continue;
        }
        ++points;
        MoveLimit mine[4];
        const int n = touchLimits(p.shape, p.pose, ss, sp, mine);
        float least = std::numeric_limits<float>::max();
        for (int k = 0; k < n; ++k) least = std::min(least, mine[k].m);
        if (least > deepLeast) {
          deepLeast = least;
          deepCount = n;
          std::copy(mine, mine + n, deep);
        }
      }
      if (points == 0) return;
      limits.resize(apartFrom);  // touching: no longer bounded by the pieces apart
      limits.insert(limits.end(), deep, deep + deepCount);
      PairNow x;
      x.oa = mover.owner;
      x.ob = still.owner;
      if (x.oa->id > x.ob->id) std::swap(x.oa, x.ob);
      x.key.a = x.oa->id;
      x.key.b = x.ob->id;
      x.key.trigger = true;
      x.points = points;
      x.point = fromBt((mover.obj->getWorldTransform().getOrigin() + sp.getOrigin()) * 0.5f);
      t.held.push_back(x);
    };
    meet(*t.car, -1);
    for (size_t k = 0; k < t.riders.size(); ++k) meet(*t.riders[k], static_cast<int>(k));
  }
  farPairs.insert(farPairs.end(), t.held.begin(), t.held.end());
}

void PhysicsWorld::Impl::updateTraffic(float) {
  farPairs.clear();
  if (!trafficOn) {
    wakeAllTraffic();
    return;
  }
  if (trafficEpoch != recordsEpoch) sortTraffic();
  if (traffic.empty()) return;
  // How far anything that moves came toward the traffic since the last step:
  // the largest change of a moving anchor's bounds (a bus jumping to a new place too).
  float closing = 0.f;
  for (PhysicsRecord* a : movingAnchors) {
    if (!a->inWorld) continue;
    btVector3 mn, mx;
    boundsOf(*a, mn, mx);
    if (a->anchorSeenValid)
      for (int i = 0; i < 3; ++i)
        closing = std::max(closing, std::max(std::fabs(mn[i] - a->anchorMin[i]), std::fabs(mx[i] - a->anchorMax[i])));
    else closing = std::numeric_limits<float>::max();  // new: every vehicle out of reach looks again
    a->anchorMin = mn;
    a->anchorMax = mx;
    a->anchorSeenValid = true;
  }
  const bool allLook = closing == std::numeric_limits<float>::max();
  if (!allLook) closingTotal += closing;
  // Out of reach with nothing standing near and no riders, a vehicle coasts:
  // its pose is still read every step (so a move of any kind is seen, and
  // it joins with its speed), but it spends nothing until it may have come
  // near anything since it began.
  auto coast = [&](TrafficGroup& t) {
    PhysicsRecord& car = *t.car;
    if (!car.far || !t.riders.empty() || (!t.nearStill.empty() && !t.holding)) return;
    if (!(car.farBudget > 0.f) || !(t.stillBudget > 0.f)) return;
    const float slack = t.nearStill.empty() ? std::numeric_limits<float>::infinity() : limitSlack(t);
    if (!(slack > 0.f)) return;
    car.coasting = true;
    car.coastSlack = slack;
    car.coastPos = car.farPos;
    car.coastReach = std::max(car.farReach, t.lookReach);
    car.coastRot = car.farRot;
    car.coastParentStamp = car.farParentStamp;
    car.coastClosing = closingTotal;
    car.coastFar = car.farBudget;
    car.coastStill = t.stillBudget;
  };
  // Each vehicle out of reach keeps a budget: how much nearer moving things
  // may come before it must look again. It is spent by its own moves (read
  // from its objects here, the only place that follows them out of reach)
  // and by the closing moves of the rest.
  for (TrafficGroup& t : traffic) {
    PhysicsRecord& car = *t.car;
    FarMove own;
    if (car.coasting) {
      readFar(car, false);
      const float moved = coastMoved(car);
      if (!allLook && moved < car.coastStill && moved < car.coastSlack &&
          static_cast<double>(moved) + (closingTotal - car.coastClosing) < car.coastFar) {
        farPairs.insert(farPairs.end(), t.held.begin(), t.held.end());  // the pairs of the last look hold
        continue;
      }
      stopCoasting(t);  // its moves and the closing up to now are spent
      if (allLook) car.farBudget = 0.f;
      if (car.farBudget > 0.f) {
        meetStill(t, own);
        coast(t);
        continue;
      }
      placeFar(t);
    } else if (car.far) {
      own = farStep(t);
      car.farBudget -= own.length() + closing;
      if (car.farBudget > 0.f) {
        meetStill(t, own);
        coast(t);
        continue;
      }
      placeFar(t);  // looked at where it is
    }
    btVector3 mn, mx;
    groupBounds(t, mn, mx);
    // The reach of each member: from its object's origin to the far corner of the group's bounds.
    auto reachOf = [&](PhysicsRecord& r) {
      GameObject* g = r.go.get();
      if (!r.obj || !g) return;
      const btVector3 o = toBt(g->transform().position());
      btVector3 reach = (mx - o).absolute();
      reach.setMax((mn - o).absolute());
      r.farReach = reach.length();
    };
    reachOf(car);
    for (PhysicsRecord* p : t.riders) reachOf(*p);
    float gap = std::numeric_limits<float>::max();
    for (PhysicsRecord* a : movingAnchors)
      if (a->inWorld && a->anchorSeenValid) gap = std::min(gap, gapBetween(mn, mx, a->anchorMin, a->anchorMax));
    if (car.far) {
      if (gap <= kTrafficJoin) {
        setFar(car, false);
        for (PhysicsRecord* p : t.riders) setFar(*p, false);
        t.held.clear();
      } else {
        car.farBudget = gap - kTrafficJoin;
        meetStill(t, own);
        coast(t);
      }
      continue;
    }
    if (gap <= kTrafficLeave || hasPairs(car)) continue;
    bool touching = false;
    for (PhysicsRecord* p : t.riders) touching = touching || hasPairs(*p);
    if (touching) continue;
    setFar(car, true);
    for (PhysicsRecord* p : t.riders) setFar(*p, true);
    car.farBudget = gap - kTrafficJoin;
    t.stillBudget = 0.f;
    t.holding = false;
    meetStill(t, FarMove{});
    coast(t);
  }
}

}  // namespace eng
