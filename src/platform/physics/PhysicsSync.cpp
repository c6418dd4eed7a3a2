// Keeping the Bullet world in step with the scene: reconciling records with the
// components in play (a full rescan or the changes noted since), moving Bullet
// objects to where their scene objects were put (sync in), and writing the
// simulated bodies back into their transforms after the step (sync out).
//
// Sections:
//   reconciling      reconcile, the moves noted (poseStale, watchRecord,
//                    unwatchRecord, markMoved), rescanScene, noteChange
//   records          findRecord, destroyRecord, updateBody, updateCollider,
//                    refreshBody, applyChanges
//   sync in          syncIn, syncOne, prepareQuery
//   sync out         syncOut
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

bool PhysicsWorld::Impl::reconcile(bool place) {
  // The records whose objects' poses went stale since the last step (and
  // those polled) are listed with those whose fields were written; only they
  // are looked at, in record order (the order the world meets them in):
  // - edits: shapes (a changed part rebuilds its record in the scan below),
  //   body flags and masses;
  // - for a moved record: a part moved on its body or a new scale rebuilds
  //   it (static shapes are rescaled in syncOne); when placing, a record that
  //   stays is moved to its transform on the way (when only looking, between
  //   steps, it stays listed for the step).
  markMoved();
  if (listedRecords.size() > 1)
    std::sort(listedRecords.begin(), listedRecords.end(),
              [](const PhysicsRecord* a, const PhysicsRecord* b) { return a->serial < b->serial; });
  for (PhysicsRecord* rp : listedRecords) {
    PhysicsRecord& r = *rp;
    if (r.edited) {
      r.edited = false;
      for (size_t k = 0; k < r.parts.size() && !r.stale; ++k) {
        Collider* c = r.parts[k].collider.get();
        if (!c || changed(r.parts[k], *c)) r.stale = true;
      }
      if (r.kind == PhysicsRecord::Body && !r.rb.get()) r.stale = true;  // its body was destroyed
      if (r.kind == PhysicsRecord::Body) applyBodyState(r, false);
    }
    if (r.queued) {
      r.queued = !place;  // kept for the step when only looking
      GameObject* g = r.go.get();
      const unsigned long v = g ? worldStamp(g) : 0;
      if (r.kind == PhysicsRecord::Body && g) {
        const bool checkScale = v != r.scaleVersion;
        r.scaleVersion = v;
        for (size_t k = 0; k < r.parts.size() && !r.stale; ++k) {
          const PhysicsPart& p = r.parts[k];
          const Collider* c = p.collider.get();
          if (!c) continue;
          const unsigned long lv = chainVersion(c->gameObject(), g);
          if (lv != p.localVersion) r.stale = true;  // a part moved on its body
          else if (checkScale &&
                   (c->gameObject() == g ? absScaleOf(r, *g) : absScale(c->gameObject()->transform())) != p.scale)
            r.stale = true;
        }
      }
      if (place && !r.stale && g && r.obj) syncOne(r, *g, v, false);
    }
    if (r.stale) dirty = true;
  }
  // Those kept for the step stay listed.
  size_t kept = 0;
  for (PhysicsRecord* rp : listedRecords) {
    if (rp->queued || rp->edited) listedRecords[kept++] = rp;
    else rp->listed = false;
  }
  listedRecords.resize(kept);
  if (!dirty) return false;
  dirty = false;
  // A few changes are applied one by one; a scene's worth is read in one walk.
  if (rescan || changes.size() > std::max<size_t>(64, records.size() / 2)) {
    rescan = false;
    changes.clear();
    rescanScene();
  } else {
    applyChanges();
  }
  return true;
}

void PhysicsWorld::Impl::poseStale(uint32_t key) {
  PhysicsWatch* w = key < watches.size() ? watches[key].get() : nullptr;
  if (!w || w->stale) return;
  w->stale = true;
  staleWatches.push_back(key);
}

void PhysicsWorld::Impl::watchRecord(PhysicsRecord& r) {
  unwatchRecord(r);
  auto watchOn = [&](GameObject* g) {
    if (!g) return;
    Transform& t = g->transform();
    uint32_t key = 0;
    if (t.watcher() == this) {
      key = t.watchKey();
    } else if (t.watcher()) {
      r.polled = true;  // another world follows this object: looked at every step
      return;
    } else {
      if (!freeWatches.empty()) {
        key = freeWatches.back();
        freeWatches.pop_back();
      } else {
        key = static_cast<uint32_t>(watches.size());
        watches.emplace_back();
      }
      auto w = std::make_unique<PhysicsWatch>();
      w->go = g;
      w->life = g->life();
      watches[key] = std::move(w);
      t.setWatcher(this, key);
    }
    if (std::find(r.watchKeys.begin(), r.watchKeys.end(), key) != r.watchKeys.end()) return;
    r.watchKeys.push_back(key);
    watches[key]->records.push_back(&r);
    poseStale(key);  // looked at in the next step, as a record just made is
  };
  watchOn(r.go.get());
  for (const PhysicsPart& p : r.parts)
    if (const Collider* c = p.collider.get()) watchOn(c->gameObject());
  if (r.polled) polledRecords.push_back(&r);
}

void PhysicsWorld::Impl::unwatchRecord(PhysicsRecord& r) {
  for (uint32_t key : r.watchKeys) {
    PhysicsWatch* w = key < watches.size() ? watches[key].get() : nullptr;
    if (!w) continue;
    w->records.erase(std::remove(w->records.begin(), w->records.end(), &r), w->records.end());
    if (!w->records.empty()) continue;
    if (!w->life->deleted) {
      Transform& t = w->go->transform();
      if (t.watcher() == this && t.watchKey() == key) t.setWatcher(nullptr, 0);
    }
    watches[key].reset();
    freeWatches.push_back(key);
  }
  r.watchKeys.clear();
  if (r.polled) {
    polledRecords.erase(std::remove(polledRecords.begin(), polledRecords.end(), &r), polledRecords.end());
    r.polled = false;
  }
}

void PhysicsWorld::Impl::markMoved() {
  for (uint32_t key : staleWatches) {
    PhysicsWatch* w = key < watches.size() ? watches[key].get() : nullptr;
    if (!w) continue;  // its records went since
    w->stale = false;
    bool near = false;
    for (PhysicsRecord* r : w->records) {
      if (r->far) continue;  // out of reach: the traffic pass reads its pose
      near = true;
      r->queued = true;
      list(*r);
    }
    // Read now, so that the next change is heard again. An object whose
    // records are all out of reach is left unread (nothing needs its world
    // pose, and its moves need not be heard): it is read when one comes back.
    if (near && w->life->alive) w->go->transform().worldVersion();
  }
  staleWatches.clear();
  for (PhysicsRecord* r : polledRecords) {
    if (r->far) continue;
    r->queued = true;
    list(*r);
  }
}

void PhysicsWorld::Impl::fieldWritten(const Component& c) {
  auto it = byComponent.find(&c);
  if (it == byComponent.end()) return;  // not in the world: read whole when it joins
  it->second->edited = true;
  list(*it->second);
}

void PhysicsWorld::Impl::rescanScene() {
  std::vector<RigidBody*> bodies;
  std::vector<Collider*> colliders;
  for (GameObject* root : World::roots()) {
    root->getComponentsInChildren<RigidBody>(bodies);
    root->getComponentsInChildren<Collider>(colliders);
  }
  bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](RigidBody* b) { return !b->enabled(); }), bodies.end());
  colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [](Collider* c) { return !c->enabled(); }),
                  colliders.end());
  for (auto& r : records) r->touched = false;

  auto find = [&](const Component* c) -> PhysicsRecord* {
    auto it = byComponent.find(c);
    return it == byComponent.end() ? nullptr : it->second;
  };
  // Bodies first, in scene order.
  std::vector<std::pair<PhysicsRecord*, std::vector<Collider*>>> solids;
  for (RigidBody* rb : bodies) {
    PhysicsRecord* r = find(rb);
    if (r && (r->kind != PhysicsRecord::Body || r->rb.get() != rb)) r = nullptr;
    if (!r) {
      r = newRecord(PhysicsRecord::Body, rb->gameObject(), rb->gameObject());
      r->rb = Handle<RigidBody>(rb);
      byComponent[rb] = r;
    }
    r->touched = true;
    solids.push_back({r, {}});
  }
  auto solidsOf = [&](RigidBody* rb) -> std::vector<Collider*>* {
    for (auto& s : solids)
      if (s.first->rb.get() == rb) return &s.second;
    return nullptr;
  };
  for (Collider* c : colliders) {
    RigidBody* rb = ownerBody(c);
    if (rb && !c->isTrigger) {
      if (auto* list = solidsOf(rb)) list->push_back(c);
      continue;
    }
    const PhysicsRecord::Kind kind = c->isTrigger ? PhysicsRecord::Trigger : PhysicsRecord::Static;
    const bool attached = rb != nullptr;
    PhysicsRecord* r = find(c);
    if (r && (r->kind != kind || r->attached != attached || r->parts.empty() || r->parts[0].collider.get() != c))
      r = nullptr;
    if (!r) r = newColliderRecord(c, kind, attached);
    r->touched = true;
    if (r->stale) {
      r->stale = false;
      rebuildSingle(*r, c);
    }
  }
  for (auto& [r, list] : solids) {
    bool same = r->obj && !r->stale && r->parts.size() == list.size();
    for (size_t i = 0; same && i < list.size(); ++i) same = r->parts[i].collider.get() == list[i];
    r->stale = false;
    if (!same) rebuildBody(*r, list);
  }
  // Records nobody wants any more, newest first so that indices hold.
  for (size_t i = records.size(); i-- > 0;)
    if (!records[i]->touched) destroyRecord(i);
}

namespace {

bool wanted(const Behaviour* b) { return b && b->alive() && b->enabled() && b->gameObject()->activeInHierarchy(); }

}  // namespace

void PhysicsWorld::Impl::noteChange(Component& c) {
  dirty = true;
  if (rescan) return;  // the whole scene is read anyway
  changes.push_back({Handle<GameObject>(c.gameObject()), dynamic_cast<RigidBody*>(&c) != nullptr});
}

PhysicsRecord* PhysicsWorld::Impl::findRecord(const Component* c) {
  auto it = byComponent.find(c);
  return it == byComponent.end() ? nullptr : it->second;
}

void PhysicsWorld::Impl::destroyRecord(PhysicsRecord* r) {
  for (size_t i = records.size(); i-- > 0;)
    if (records[i].get() == r) {
      destroyRecord(i);
      return;
    }
}

void PhysicsWorld::Impl::updateBody(RigidBody* rb, std::vector<PhysicsRecord*>& refresh) {
  PhysicsRecord* r = findRecord(rb);
  if (r && (r->kind != PhysicsRecord::Body || r->rb.get() != rb)) r = nullptr;
  if (!wanted(rb)) {
    if (r) destroyRecord(r);
    return;
  }
  if (!r) {
    r = newRecord(PhysicsRecord::Body, rb->gameObject(), rb->gameObject());
    r->rb = Handle<RigidBody>(rb);
    byComponent[rb] = r;
  }
  if (std::find(refresh.begin(), refresh.end(), r) == refresh.end()) refresh.push_back(r);
}

void PhysicsWorld::Impl::updateCollider(Collider* c, std::vector<PhysicsRecord*>& refresh) {
  auto mark = [&](PhysicsRecord* r) {
    if (r && std::find(refresh.begin(), refresh.end(), r) == refresh.end()) refresh.push_back(r);
  };
  PhysicsRecord* r = findRecord(c);
  if (r && r->kind == PhysicsRecord::Body) {
    // It was (or its address was) a part of a body: that body reads its parts again.
    for (auto& p : r->parts)
      if (p.collider.get() == c) mark(r);
    r = nullptr;
  }
  if (r && (r->parts.empty() || r->parts[0].collider.get() != c)) r = nullptr;  // a record of a collider gone before
  if (!wanted(c)) {
    if (r) destroyRecord(r);
    return;
  }
  RigidBody* rb = ownerBody(c);
  if (rb && !c->isTrigger) {
    if (r) destroyRecord(r);  // a static or trigger record from before the body came
    PhysicsRecord* br = findRecord(rb);
    if (br && br->kind == PhysicsRecord::Body && br->rb.get() == rb) mark(br);
    else updateBody(rb, refresh);
    return;
  }
  const PhysicsRecord::Kind kind = c->isTrigger ? PhysicsRecord::Trigger : PhysicsRecord::Static;
  const bool attached = rb != nullptr;
  if (r && (r->kind != kind || r->attached != attached)) {
    destroyRecord(r);
    r = nullptr;
  }
  if (!r) r = newColliderRecord(c, kind, attached);
  if (r->stale) {
    r->stale = false;
    rebuildSingle(*r, c);
  }
}

void PhysicsWorld::Impl::refreshBody(PhysicsRecord& r) {
  RigidBody* rb = r.rb.get();
  GameObject* g = r.go.get();
  if (!wanted(rb) || !g) {
    destroyRecord(&r);
    return;
  }
  std::vector<Collider*> below, solids;
  g->getComponentsInChildren<Collider>(below);
  for (Collider* c : below)
    if (c->enabled() && !c->isTrigger && ownerBody(c) == rb) solids.push_back(c);
  bool same = r.obj && !r.stale && r.parts.size() == solids.size();
  for (size_t i = 0; same && i < solids.size(); ++i) same = r.parts[i].collider.get() == solids[i];
  r.stale = false;
  if (!same) rebuildBody(r, solids);
}

void PhysicsWorld::Impl::applyChanges() {
  std::vector<PhysicsRecord*> refresh;
  std::vector<Collider*> cols;
  std::vector<Change> todo;
  todo.swap(changes);
  for (const Change& ch : todo) {
    GameObject* g = ch.go.get();
    if (!g) continue;  // destroyed: its records have lost their components and are stale
    cols.clear();
    if (ch.body) {
      for (auto& c : g->components())
        if (auto* rb = dynamic_cast<RigidBody*>(c.get())) updateBody(rb, refresh);
      g->getComponentsInChildren<Collider>(cols, true);  // their owner may have changed
    } else {
      for (auto& c : g->components())
        if (auto* col = dynamic_cast<Collider*>(c.get())) cols.push_back(col);
    }
    for (Collider* c : cols) updateCollider(c, refresh);
  }
  // Records whose components were edited or destroyed.
  std::vector<PhysicsRecord*> stale;
  for (auto& up : records)
    if (up->stale) stale.push_back(up.get());
  for (PhysicsRecord* r : stale) {
    if (std::find(refresh.begin(), refresh.end(), r) != refresh.end()) continue;
    if (r->kind == PhysicsRecord::Body) {
      refresh.push_back(r);
      continue;
    }
    Collider* c = r->parts.empty() ? nullptr : r->parts[0].collider.get();
    if (!c) destroyRecord(r);
    else updateCollider(c, refresh);
  }
  for (size_t i = 0; i < refresh.size(); ++i) {
    PhysicsRecord* r = refresh[i];
    bool alive = false;  // a record destroyed since it was marked is gone from the list
    for (auto& up : records) alive = alive || up.get() == r;
    if (alive) refreshBody(*r);
  }
}

void PhysicsWorld::Impl::syncIn(bool outsideStep) {
  for (auto& up : records) {
    PhysicsRecord& r = *up;
    GameObject* g = r.go.get();
    if (g && r.obj) syncOne(r, *g, worldStamp(g), outsideStep);
  }
}

void PhysicsWorld::Impl::syncOne(PhysicsRecord& r, GameObject& g, unsigned long v, bool outsideStep) {
  if (r.far) return;  // out of reach: the traffic pass follows it and places it when it comes back
  if (v == r.chainVersion && g.parent() == r.parentAtSync) return;
  r.chainVersion = v;
  r.parentAtSync = g.parent();
  if (r.kind == PhysicsRecord::Body) {
    const btTransform t = bodyFrameOf(r, g);
    r.obj->setWorldTransform(t);
    if (!r.kinematic) {
      r.obj->setInterpolationWorldTransform(t);
      r.obj->activate(true);
    }
  } else {
    Collider* c = r.parts.empty() ? nullptr : r.parts[0].collider.get();
    if (c && absScaleOf(r, g) != r.parts[0].scale) {
      rebuildSingle(r, c);  // rescaled
      if (!r.obj) return;
    }
    if (!r.moved) {
      r.moved = true;
      setGroup(r, r.kind == PhysicsRecord::Trigger ? kGroupMovingTrigger : kGroupMover);
      r.obj->forceActivationState(DISABLE_DEACTIVATION);
    }
    placeSingle(r);
  }
  if (!r.inWorld) return;
  if (outsideStep) world->updateSingleAabb(r.obj.get());
  else if (r.kind != PhysicsRecord::Body || r.kinematic) world->placed(r.obj.get());
}

void PhysicsWorld::Impl::prepareQuery() {
  ensure();
  wakeAllTraffic();  // a ray meets every vehicle, near or not
  syncIn(true);      // moved objects, with their bounds
  // Bodies moved by the last step still have the bounds from before it.
  for (auto& up : records)
    if (up->kind == PhysicsRecord::Body && !up->kinematic && up->inWorld && up->obj->isActive())
      world->updateSingleAabb(up->obj.get());
}

void PhysicsWorld::Impl::syncOut() {
  // Only bodies are read back, and of them only those awake (the ones the step moved).
  if (bodiesEpoch != recordsEpoch) {
    bodiesEpoch = recordsEpoch;
    bodyRecords.clear();
    for (auto& up : records)
      if (up->kind == PhysicsRecord::Body) bodyRecords.push_back(up.get());
  }
  for (PhysicsRecord* rp : bodyRecords) {
    PhysicsRecord& r = *rp;
    if (r.kinematic || !r.obj || !r.inWorld) continue;
    if (!r.obj->isActive()) continue;
    GameObject* g = r.go.get();
    if (!g) continue;
    const btTransform& t = r.obj->getWorldTransform();
    const Quat q = fromBt(t.getRotation());
    g->transform().setRotation(q);
    g->transform().setPosition(fromBt(t.getOrigin()) - glm::normalize(q) * r.comOffset);
    r.chainVersion = worldStamp(g);
    r.parentAtSync = g->parent();
  }
}

}  // namespace eng
