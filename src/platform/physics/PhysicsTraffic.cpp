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
    r.farMoved = 0.f;
    anyFar = true;
  } else {
    r.far = false;
    addToWorld(r);
  }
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
  trafficEpoch = recordsEpoch;
  traffic.clear();
  movingAnchors.clear();
  stillAnchors.clear();
  stillOwners.clear();
  for (auto& up : records) {
    PhysicsRecord& r = *up;
    r.trafficGroup = -1;
    if (isTraffic(r)) {
      r.trafficGroup = static_cast<int>(traffic.size());
      traffic.push_back({&r, {}, {}, 0.f, 0.f});
      r.farBudget = 0.f;  // looked at in this step
    }
  }
  for (auto& up : records) {
    PhysicsRecord& r = *up;
    if (!r.obj || r.trafficGroup >= 0) continue;
    if (r.kind == PhysicsRecord::Trigger && r.attached) {
      RigidBody* c = r.carrier.get();
      PhysicsRecord* cr = c ? static_cast<PhysicsRecord*>(c->record_) : nullptr;
      if (cr && cr->rb.get() == c && cr->trafficGroup >= 0) {
        traffic[static_cast<size_t>(cr->trafficGroup)].riders.push_back(&r);
        if (r.far != cr->far) setFar(r, cr->far);
        continue;
      }
    }
    setFar(r, false);  // no longer traffic or riding on it
    if (!r.inWorld) continue;
    if (r.kind == PhysicsRecord::Body || r.moved) {
      movingAnchors.push_back(&r);
      r.anchorSeenValid = false;
    } else if (listensHere(r)) {
      // A standing volume or solid with a behaviour that takes contact or
      // trigger events: it may react to traffic passing through. Boxes and
      // spheres are met out of reach through the world's own overlap test;
      // other shapes bring the vehicle back into the world. Standing ones
      // without a listener (the ground) are not looked at.
      const btCollisionShape* shape = r.obj->getCollisionShape();
      const int type = shape->getShapeType();
      if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) {
        movingAnchors.push_back(&r);
        r.anchorSeenValid = false;
        continue;
      }
      StillAnchor a;
      a.rec = &r;
      boundsOf(r, a.mn, a.mx);
      stillAnchors.push_back(a);
      if (r.owner) stillOwners.push_back(r.owner->id);
    }
  }
  std::sort(stillOwners.begin(), stillOwners.end());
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

void PhysicsWorld::Impl::meetStill(TrafficGroup& t, float moved) {
  t.stillBudget -= moved;
  if (t.stillBudget <= 0.f) {
    // Which standing volumes are near, and how far it may go before another one could be.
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
    t.touchBudget = 0.f;  // the near ones are looked at now
  }
  if (t.nearStill.empty()) return;
  // While its bounds stay apart from those of every near volume no pair can
  // be: how far apart they were is spent by its own moves, as the budgets above.
  t.touchBudget -= moved;
  if (t.touchBudget > 0.f) return;
  {
    btVector3 mn, mx;
    groupBounds(t, mn, mx);
    float gap = std::numeric_limits<float>::max();
    for (int i : t.nearStill) {
      const StillAnchor& a = stillAnchors[static_cast<size_t>(i)];
      gap = std::min(gap, gapBetween(mn, mx, a.mn, a.mx));
    }
    t.touchBudget = gap;
    if (gap > 0.f) return;
  }
  // The pairs with them, as the world would find them: the vehicle's pieces
  // meet standing trigger volumes, its riding volumes meet standing solids.
  // The pieces and their bounds are worked out once for all the volumes.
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
  for (int i : t.nearStill) {
    const StillAnchor& a = stillAnchors[static_cast<size_t>(i)];
    const PhysicsRecord& still = *a.rec;
    const btCollisionShape* ss = still.obj->getCollisionShape();
    const btTransform& sp = still.obj->getWorldTransform();
    auto meet = [&](const PhysicsRecord& mover, int index) {
      if (!mover.obj || !mover.owner || !still.owner || mover.owner == still.owner) return;
      if (!(physicsMaskFor(mover.group) & still.group)) return;
      int points = 0;
      for (const FarPiece& p : pieces) {
        if (p.mover != index) continue;
        if (!boundsOverlap(p.mn, p.mx, a.mn, a.mx) || !overlapTested(p.shape, ss)) continue;
        if (shapesTouch(p.shape, p.pose, ss, sp)) ++points;
      }
      if (points == 0) return;
      PairNow x;
      x.oa = mover.owner;
      x.ob = still.owner;
      if (x.oa->id > x.ob->id) std::swap(x.oa, x.ob);
      x.key.a = x.oa->id;
      x.key.b = x.ob->id;
      x.key.trigger = true;
      x.points = points;
      x.point = fromBt((mover.obj->getWorldTransform().getOrigin() + sp.getOrigin()) * 0.5f);
      farPairs.push_back(x);
    };
    meet(*t.car, -1);
    for (size_t k = 0; k < t.riders.size(); ++k) meet(*t.riders[k], static_cast<int>(k));
  }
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
  // Each vehicle out of reach keeps a budget: how much nearer moving things
  // may come before it must look again. It is spent by its own moves (added
  // up in the sync) and by the closing moves of the rest.
  for (TrafficGroup& t : traffic) {
    PhysicsRecord& car = *t.car;
    const float own = car.farMoved;
    car.farMoved = 0.f;
    if (car.far) {
      car.farBudget -= own + closing;
      if (car.farBudget > 0.f) {
        meetStill(t, own);
        continue;
      }
    }
    btVector3 mn, mx;
    groupBounds(t, mn, mx);
    const btVector3 o = car.obj->getWorldTransform().getOrigin();
    btVector3 reach = (mx - o).absolute();
    reach.setMax((mn - o).absolute());
    car.farReach = reach.length();
    float gap = std::numeric_limits<float>::max();
    for (PhysicsRecord* a : movingAnchors)
      if (a->inWorld && a->anchorSeenValid) gap = std::min(gap, gapBetween(mn, mx, a->anchorMin, a->anchorMax));
    if (car.far) {
      if (gap <= kTrafficJoin) {
        setFar(car, false);
        for (PhysicsRecord* p : t.riders) setFar(*p, false);
      } else {
        car.farBudget = gap - kTrafficJoin;
        meetStill(t, own);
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
    t.touchBudget = 0.f;
    meetStill(t, 0.f);
  }
}

}  // namespace eng
