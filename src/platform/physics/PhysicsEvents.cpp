// Contact and trigger events: the pairs Bullet found in a step, de-duplicated
// per pair of owners and delivered after the step (begin, end, enter, exit),
// and the exit events of a component that leaves play.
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

void PhysicsWorld::Impl::collectAndDeliver() {
  std::vector<PairNow>& now = pairsNow;  // kept between steps for its room
  now.clear();
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    if (np == 0) continue;
    PhysicsRecord* ra = recordOf(m->getBody0());
    PhysicsRecord* rb = recordOf(m->getBody1());
    if (!ra || !rb || !ra->owner || !rb->owner || ra->owner == rb->owner) continue;
    PairNow x;
    x.oa = ra->owner;
    x.ob = rb->owner;
    btVector3 point(0, 0, 0), normal(0, 0, 0);
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kPhysicsTouchDistance) continue;
      point += (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
      normal += p.m_normalWorldOnB;
      x.impulse += p.getAppliedImpulse();
      ++x.points;
    }
    if (x.points == 0) continue;
    x.point = fromBt(point / static_cast<float>(x.points));
    x.normalOnB = fromBt(normal);
    x.key.trigger = ra->kind == PhysicsRecord::Trigger || rb->kind == PhysicsRecord::Trigger;
    if (x.oa->id > x.ob->id) {
      std::swap(x.oa, x.ob);
      x.normalOnB = -x.normalOnB;
    }
    x.key.a = x.oa->id;
    x.key.b = x.ob->id;
    now.push_back(x);
  }
  // Traffic out of reach meets standing volumes through the same test, outside the world.
  now.insert(now.end(), farPairs.begin(), farPairs.end());
  std::stable_sort(now.begin(), now.end(), [](const PairNow& l, const PairNow& r) { return l.key < r.key; });
  // One entry per pair of objects (Bullet keeps a manifold per pair of shapes).
  size_t w = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    if (w > 0 && now[w - 1].key == now[i].key) {
      PairNow& d = now[w - 1];
      const float total = static_cast<float>(d.points + now[i].points);
      d.point = (d.point * static_cast<float>(d.points) + now[i].point * static_cast<float>(now[i].points)) / total;
      d.normalOnB += now[i].normalOnB;
      d.impulse += now[i].impulse;
      d.points += now[i].points;
    } else {
      now[w++] = now[i];
    }
  }
  now.resize(w);

  struct Event {
    Handle<GameObject> a, b;
    bool trigger, begin;
    Vec3 point, normalOnB;
    float impulse;
  };
  // Both lists are sorted by key: one walk finds the pairs that ended (ends
  // and exits, delivered first), those that go on (kept as they are) and the
  // new ones (begins and enters, after them).
  std::vector<Event> events, begins;
  std::vector<PairEntry>& next = pairsNext;
  next.clear();
  next.reserve(now.size());
  size_t j = 0;
  auto ended = [&](PairEntry& e) {
    events.push_back({std::move(e.a), std::move(e.b), e.key.trigger, false, Vec3(0.f), Vec3(0.f), 0.f});
  };
  for (const PairNow& x : now) {
    for (; j < pairs.size() && pairs[j].key < x.key; ++j) ended(pairs[j]);
    if (j < pairs.size() && pairs[j].key == x.key) {
      next.push_back(std::move(pairs[j++]));
      continue;
    }
    next.push_back({x.key, x.oa->go, x.ob->go});
    Vec3 nrm = x.normalOnB;
    const float len = glm::length(nrm);
    if (len > 1e-6f) nrm /= len;
    begins.push_back({x.oa->go, x.ob->go, x.key.trigger, true, x.point, nrm, x.impulse});
  }
  for (; j < pairs.size(); ++j) ended(pairs[j]);
  pairs.swap(next);
  next.clear();
  for (Event& e : begins) events.push_back(std::move(e));

  for (const Event& e : events) {
    for (int side = 0; side < 2; ++side) {
      GameObject* self = side == 0 ? e.a.get() : e.b.get();
      GameObject* other = side == 0 ? e.b.get() : e.a.get();
      if (!self || !other) break;  // a handler destroyed one of them
      if (e.trigger) {
        if (e.begin) self->sendTriggerEnter(*other);
        else self->sendTriggerExit(*other);
      } else if (e.begin) {
        Contact c;
        c.other = other;
        c.point = e.point;
        c.normal = side == 0 ? e.normalOnB : -e.normalOnB;
        c.impulse = e.impulse;
        self->sendContactBegin(c);
      } else {
        self->sendContactEnd(*other);
      }
    }
  }
}

void PhysicsWorld::Impl::componentBack(const Component& c) {
  leaving.erase(
      std::remove_if(leaving.begin(), leaving.end(), [&](const Handle<Component>& h) { return !h || h.get() == &c; }),
      leaving.end());
}

void PhysicsWorld::Impl::componentLeaving(const Component& c) {
  leaving.erase(std::remove_if(leaving.begin(), leaving.end(), [](const Handle<Component>& h) { return !h; }),
                leaving.end());
  leaving.emplace_back(const_cast<Component*>(&c));
  auto it = byComponent.find(&c);
  if (it == byComponent.end() || !it->second->owner) return;  // never joined the world
  PhysicsOwner* owner = it->second->owner;
  auto out = [&](const Component* x) {
    if (!x || !x->alive()) return true;
    for (auto& h : leaving)
      if (h.get() == x) return true;
    const auto* b = dynamic_cast<const Behaviour*>(x);
    return b && !b->isActiveAndEnabled();
  };
  // Does anything of this owner stay in play?
  for (auto& up : records) {
    const PhysicsRecord& r = *up;
    if (r.owner != owner) continue;
    // A body stays with at least one of its colliders (without any it touches nothing).
    if (r.kind == PhysicsRecord::Body && out(r.rb.get())) continue;
    for (const PhysicsPart& p : r.parts)
      if (!out(p.collider.get())) return;
  }
  std::vector<PairEntry> gone;
  for (auto& e : pairs)
    if (e.key.a == owner->id || e.key.b == owner->id) gone.push_back(e);
  if (gone.empty()) return;
  dropPairs(owner->id);
  GameObject* self = owner->go.get();
  if (!self) return;
  for (const PairEntry& e : gone) {
    GameObject* other = e.key.a == owner->id ? e.b.get() : e.a.get();
    if (!other || !other->alive() || !self->alive()) continue;
    if (e.key.trigger) other->sendTriggerExit(*self);
    else other->sendContactEnd(*self);
  }
}

}  // namespace eng
