// The physics world's records: the Bullet world itself, the owners that receive
// events, one record per Bullet object, the shapes built from colliders, the
// collision groups, and a body's mass, damping and kinematic state. Lookups
// from a RigidBody to its Bullet body are here too.
//
// Sections:
//   groups and parts     physicsMaskFor, a part's remembered signature
//   PhysicsBulletWorld   bounds updates, forgetting an object
//   Impl                 the Bullet world (make, clear, reset), owners, records,
//                        adding and removing, building parts and bodies, single
//                        colliders, groups, a body's state
//   lookups              recordOf, bulletBody, bodyStamp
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

int physicsMaskFor(int group) {
  switch (group) {
    case kGroupDynamic:
      return kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupMover | kGroupTrigger | kGroupMovingTrigger;
    case kGroupKinematic: return kGroupDynamic | kGroupTrigger | kGroupMovingTrigger;
    case kGroupStatic: return kGroupDynamic | kGroupMovingTrigger;
    case kGroupMover: return kGroupDynamic | kGroupTrigger | kGroupMovingTrigger;
    case kGroupTrigger: return kGroupDynamic | kGroupKinematic | kGroupMover;
    case kGroupMovingTrigger: return kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupMover;
    default: return 0;
  }
}

void PhysicsWorld::Impl::remember(PhysicsPart& p, const Collider& c) {
  p.signatureLength = c.signature(p.signature);
  p.scale = absScale(c.gameObject()->transform());
  p.revision = c.revision_;
}

bool PhysicsWorld::Impl::changed(const PhysicsPart& p, const Collider& c) {
  float now[Collider::kMaxSignature];
  const int n = c.signature(now);
  if (n != p.signatureLength || p.revision != c.revision_) return true;
  for (int i = 0; i < n; ++i)
    if (!(now[i] == p.signature[i])) return true;
  return false;
}

PhysicsRecord::~PhysicsRecord() {
  if (RigidBody* b = rb.get())
    if (b->record_ == this) b->record_ = nullptr;
}

// ---------------------------------------------------------------- PhysicsBulletWorld

void PhysicsBulletWorld::updateAabbs() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->isStaticOrKinematicObject()) continue;  // placed by their transforms: listed when they move
    if (m_forceUpdateAllAabbs || b->isActive()) updateSingleAabb(b);
  }
  for (btCollisionObject* o : placed_)
    if (o->getBroadphaseHandle()) updateSingleAabb(o);
  placed_.clear();
}

void PhysicsBulletWorld::forget(const btCollisionObject* o) {
  placed_.erase(std::remove(placed_.begin(), placed_.end(), o), placed_.end());
}

// ---------------------------------------------------------------- Impl

// The Bullet world is made with the first record (a scene with no physics,
// the boot screen, never pays for it), then kept for the rest of the run.
PhysicsWorld::Impl::Impl(PhysicsWorld& s) : self(s) {}

PhysicsWorld::Impl::~Impl() { clearAll(); }

void PhysicsWorld::Impl::makeBulletWorld() {
  world.reset();
  solver.reset();
  broadphase.reset();
  dispatcher.reset();
  triggerPairs.clear();
  config.reset();
  // Bullet's pools of contact manifolds and pair algorithms start at 4096
  // entries each, a few megabytes written before the first step; a scene of
  // this game keeps a few hundred pairs, and past the pool Bullet allocates.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 256;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  config = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  // A box or a sphere meeting a trigger box (or a box meeting a trigger
  // sphere) only asks whether they overlap.
  const int shapes[][2] = {{BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                           {SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                           {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}};
  for (const auto& s : shapes) {
    triggerPairs.push_back(std::make_unique<TriggerAwarePairs>(config->getCollisionAlgorithmCreateFunc(s[0], s[1])));
    dispatcher->registerCollisionCreateFunc(s[0], s[1], triggerPairs.back().get());
  }
  broadphase = std::make_unique<btDbvtBroadphase>();
  // A moving object's bounds in the broadphase tree reach ahead of it by half
  // its size, so traffic re-enters the tree every few steps instead of every
  // step; the narrow phase still decides what touches.
  broadphase->setVelocityPrediction(kBoundsLead);
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<PhysicsBulletWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->setGravity(gravityVec);
  // Only moving objects need their bounds refreshed each step.
  world->setForceUpdateAllAabbs(false);
  ++generation;
}

void PhysicsWorld::Impl::clearAll() {
  traffic.clear();
  movingAnchors.clear();
  stillAnchors.clear();
  anyFar = false;
  while (!records.empty()) destroyRecord(records.size() - 1);
  byComponent.clear();
  owners.clear();
  pairs.clear();
  leaving.clear();
  changes.clear();
  staleWatches.clear();
  listedRecords.clear();
  resetBulletWorld();
  dirty = true;
  rescan = true;
}

void PhysicsWorld::Impl::resetBulletWorld() {
  // The world is made once and kept: emptied, it only needs its broadphase
  // numbering and the solver's seed from the start again, so that the same
  // scene builds the same world (pairs in the same order) as a new one would.
  if (!world) return;  // nothing was ever in it: made as it is needed
  if (world->getNumCollisionObjects() > 0 || dispatcher->getNumManifolds() > 0) {
    makeBulletWorld();
    return;
  }
  world->clearForces();
  broadphase->resetPool(dispatcher.get());
  solver->reset();
  world->setGravity(gravityVec);
  ++generation;
}

PhysicsOwner* PhysicsWorld::Impl::acquireOwner(GameObject* go) {
  auto it = owners.find(go->life().get());
  if (it != owners.end() && it->second->go.get() == go) {
    ++it->second->refs;
    return it->second.get();
  }
  auto o = std::make_unique<PhysicsOwner>();
  o->go = Handle<GameObject>(go);
  o->key = go->life().get();
  o->id = nextOwner++;
  o->refs = 1;
  PhysicsOwner* raw = o.get();
  owners[go->life().get()] = std::move(o);
  return raw;
}

void PhysicsWorld::Impl::dropPairs(uint32_t id) {
  pairs.erase(
      std::remove_if(pairs.begin(), pairs.end(), [id](const PairEntry& e) { return e.key.a == id || e.key.b == id; }),
      pairs.end());
}

void PhysicsWorld::Impl::releaseOwner(PhysicsOwner* o) {
  if (!o || --o->refs > 0) return;
  dropPairs(o->id);  // the pairs of an object that left go without exit events
  owners.erase(o->key);
}

PhysicsRecord* PhysicsWorld::Impl::newRecord(PhysicsRecord::Kind k, GameObject* ownerGo, GameObject* placeGo) {
  ensureWorld();
  auto r = std::make_unique<PhysicsRecord>();
  r->kind = k;
  r->serial = nextSerial++;
  r->owner = acquireOwner(ownerGo);
  r->go = Handle<GameObject>(placeGo);
  PhysicsRecord* raw = r.get();
  records.push_back(std::move(r));
  ++recordsEpoch;
  watchRecord(*raw);
  return raw;
}

PhysicsRecord* PhysicsWorld::Impl::newColliderRecord(Collider* c, PhysicsRecord::Kind kind, bool attached) {
  PhysicsRecord* r = newRecord(kind, c->gameObject(), c->gameObject());
  r->attached = attached;
  r->moved = attached;  // a trigger riding on a body moves from the start
  r->stale = true;
  return r;
}

void PhysicsWorld::Impl::addToWorld(PhysicsRecord& r) {
  if (r.inWorld || !r.obj || r.far) return;
  world->addRigidBody(r.obj.get(), r.group, physicsMaskFor(r.group));
  // Kinematic bodies, movers and trigger volumes never sleep: they must meet
  // whatever comes by. Static solids sleep (Bullet does that on adding them).
  const bool awake = r.kind == PhysicsRecord::Body ? r.kinematic : (r.kind == PhysicsRecord::Trigger || r.moved);
  if (awake) r.obj->forceActivationState(DISABLE_DEACTIVATION);
  r.inWorld = true;
}

void PhysicsWorld::Impl::removeFromWorld(PhysicsRecord& r) {
  if (!r.inWorld || !r.obj) return;
  world->forget(r.obj.get());
  world->removeRigidBody(r.obj.get());
  r.inWorld = false;
}

void PhysicsWorld::Impl::destroyRecord(size_t index) {
  PhysicsRecord& r = *records[index];
  removeFromWorld(r);
  unwatchRecord(r);
  // The record is filed under its body and its colliders (perhaps gone by now:
  // the raw pointers are only keys).
  auto unfile = [&](const Component* c) {
    auto it = byComponent.find(c);
    if (it != byComponent.end() && it->second == &r) byComponent.erase(it);
  };
  unfile(r.rb.rawPointer());
  for (auto& p : r.parts) unfile(p.collider.rawPointer());
  releaseOwner(r.owner);
  r.owner = nullptr;
  if (r.listed) listedRecords.erase(std::remove(listedRecords.begin(), listedRecords.end(), &r), listedRecords.end());
  records.erase(records.begin() + static_cast<long>(index));
  ++recordsEpoch;
}

// Builds a part's Bullet shape, scaled by its object. False (with an error
// line) when the collider cannot be built.
bool PhysicsWorld::Impl::buildPart(PhysicsPart& p, bool forBody) {
  Collider* c = p.collider.get();
  p.shape.reset();
  p.mesh.reset();
  if (!c) return false;
  const Vec3 s = absScale(c->gameObject()->transform());
  auto dim = [](float v) { return std::max(std::fabs(v), 1e-3f); };
  switch (c->shape()) {
    case Collider::Shape::Box: {
      const Vec3 sz = static_cast<BoxCollider*>(c)->size;
      const btVector3 half(dim(sz.x * s.x) * 0.5f, dim(sz.y * s.y) * 0.5f, dim(sz.z * s.z) * 0.5f);
      auto box = std::make_unique<btBoxShape>(half);
      // Bullet's margin lies inside the box; thin boards get a thinner one.
      const btScalar thinnest = std::min(half.x(), std::min(half.y(), half.z()));
      if (thinnest < box->getMargin() * 4) box->setMargin(thinnest * 0.25f);
      p.shape = std::move(box);
      break;
    }
    case Collider::Shape::Sphere: {
      const float r = static_cast<SphereCollider*>(c)->radius * std::max(s.x, std::max(s.y, s.z));
      p.shape = std::make_unique<btSphereShape>(dim(r));
      break;
    }
    case Collider::Shape::Capsule: {
      auto* cc = static_cast<CapsuleCollider*>(c);
      const int axis = std::clamp(cc->direction.get(), 0, 2);
      const float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
      const float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
      const float r = dim(cc->radius * across);
      const float cyl = std::max(0.f, cc->height * along - 2 * r);
      if (axis == 0) p.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (axis == 1) p.shape = std::make_unique<btCapsuleShape>(r, cyl);
      else p.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      break;
    }
    case Collider::Shape::Mesh: {
      auto* mc = static_cast<MeshCollider*>(c);
      const std::vector<Vec3>& vertices = mc->vertices;
      const std::vector<int>& indices = mc->indices;
      const std::string where = "MeshCollider on " + c->gameObject()->path();
      if (forBody) {
        Log::error(where + ": a triangle mesh can only be static geometry; left out of its body");
        return false;
      }
      if (indices.empty() || indices.size() % 3 != 0) {
        Log::error(where + ": needs three indices per triangle, got " + std::to_string(indices.size()));
        return false;
      }
      const int n = static_cast<int>(vertices.size());
      for (int i : indices)
        if (i < 0 || i >= n) {
          Log::error(where + ": index " + std::to_string(i) + " outside the " + std::to_string(n) + " vertices");
          return false;
        }
      p.mesh = std::make_unique<btTriangleMesh>(true, false);
      for (size_t i = 0; i < indices.size(); i += 3) {
        auto v = [&](size_t k) { return toBt(vertices[static_cast<size_t>(indices[i + k])] * s); };
        p.mesh->addTriangle(v(0), v(1), v(2), false);
      }
      p.shape = std::make_unique<btBvhTriangleMeshShape>(p.mesh.get(), true, true);
      break;
    }
  }
  return p.shape != nullptr;
}

void PhysicsWorld::Impl::rebuildBody(PhysicsRecord& r, std::vector<Collider*>& solids) {
  RigidBody* rb = r.rb.get();
  GameObject* g = r.go.get();
  if (!rb || !g) return;
  ++recordsEpoch;
  removeFromWorld(r);
  for (auto& p : r.parts) {
    auto it = byComponent.find(p.collider.rawPointer());
    if (it != byComponent.end() && it->second == &r) byComponent.erase(it);
  }
  r.parts.clear();
  r.compound.reset();
  r.empty.reset();

  const Vec3 s = absScale(g->transform());
  r.comOffset = rb->centerOfMass.get() * s;
  const btTransform frame = bodyFrame(*g, r.comOffset);
  const btTransform inv = frame.inverse();
  r.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
  float friction = 0.6f, bounce = 0.f;
  bool first = true;
  for (Collider* c : solids) {
    PhysicsPart p;
    p.collider = Handle<Collider>(c);
    remember(p, *c);
    p.localVersion = chainVersion(c->gameObject(), g);
    if (!buildPart(p, true)) {
      byComponent[c] = &r;              // filed all the same: an edit of it is looked at
      r.parts.push_back(std::move(p));  // kept so that the error is not repeated until it changes
      continue;
    }
    r.compound->addChildShape(inv * colliderPose(*c), p.shape.get());
    if (first) {
      friction = c->friction;
      bounce = c->bounciness;
      first = false;
    }
    byComponent[c] = &r;
    r.parts.push_back(std::move(p));
  }
  btCollisionShape* shape = r.compound.get();
  if (r.compound->getNumChildShapes() == 0) {
    // A body without solid colliders touches nothing: its pairs end without events.
    r.empty = std::make_unique<btEmptyShape>();
    shape = r.empty.get();
    if (r.owner) dropPairs(r.owner->id);
  } else if (solids.size() == 1 && r.parts.size() == 1 && r.parts[0].shape &&
             r.parts[0].shape->getShapeType() == BOX_SHAPE_PROXYTYPE && solids[0]->gameObject() == g &&
             solids[0]->center.get() == Vec3(0.f) && r.comOffset == Vec3(0.f)) {
    // One box on the body's own object, centred there (a traffic car): the
    // box itself is the body's shape, with nothing to go through on the way
    // to it (its inertia is the same as the compound's).
    shape = r.parts[0].shape.get();
  }
  const float mass = std::max(rb->mass.get(), 1e-3f);
  btVector3 inertia(mass, mass, mass);
  if (shape != r.empty.get()) shape->calculateLocalInertia(mass, inertia);
  if (!r.obj) {
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    ci.m_startWorldTransform = frame;
    ci.m_linearDamping = std::clamp(rb->drag.get(), 0.f, 1.f);
    ci.m_angularDamping = std::clamp(rb->angularDrag.get(), 0.f, 1.f);
    r.obj = std::make_unique<btRigidBody>(ci);
    r.obj->setUserPointer(&r);
    r.kinematic = false;
    r.mass = mass;
    r.group = kGroupDynamic;
    r.chainVersion = worldStamp(g);
    r.parentAtSync = g->parent();
    applyBodyState(r, true);
  } else {
    r.obj->setCollisionShape(shape);
    if (!r.kinematic) {
      r.obj->setMassProps(mass, inertia);
      r.obj->updateInertiaTensor();
    }
    r.mass = mass;
  }
  r.obj->setFriction(friction);
  r.obj->setRestitution(bounce);
  byComponent[rb] = &r;
  rb->record_ = &r;
  addToWorld(r);
  watchRecord(r);  // its parts' objects too
}

void PhysicsWorld::Impl::placeSingle(PhysicsRecord& r) {
  Collider* c = r.parts.empty() ? nullptr : r.parts[0].collider.get();
  if (!c || !r.obj) return;
  r.obj->setWorldTransform(colliderPoseOf(r, *c));
}

void PhysicsWorld::Impl::rebuildSingle(PhysicsRecord& r, Collider* c) {
  ++recordsEpoch;
  removeFromWorld(r);
  r.parts.clear();
  r.carrier = r.attached ? Handle<RigidBody>(ownerBody(c)) : Handle<RigidBody>();
  PhysicsPart p;
  p.collider = Handle<Collider>(c);
  remember(p, *c);
  const bool ok = buildPart(p, false);
  byComponent[c] = &r;
  r.parts.push_back(std::move(p));
  if (!ok) {
    r.obj.reset();
    return;
  }
  GameObject* g = c->gameObject();
  if (!r.obj) {
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, r.parts[0].shape.get(), btVector3(0, 0, 0));
    ci.m_startWorldTransform = colliderPose(*c);
    r.obj = std::make_unique<btRigidBody>(ci);
    r.obj->setUserPointer(&r);
    r.chainVersion = worldStamp(g);
    r.parentAtSync = g->parent();
  } else {
    r.obj->setCollisionShape(r.parts[0].shape.get());
    r.obj->setWorldTransform(colliderPose(*c));
  }
  r.obj->setFriction(c->friction);
  r.obj->setRestitution(c->bounciness);
  const bool trigger = r.kind == PhysicsRecord::Trigger;
  int flags =
      r.obj->getCollisionFlags() & ~(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                     btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= r.moved ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  r.obj->setCollisionFlags(flags);
  r.obj->setInterpolationWorldTransform(r.obj->getWorldTransform());
  r.group = trigger ? (r.moved ? kGroupMovingTrigger : kGroupTrigger) : (r.moved ? kGroupMover : kGroupStatic);
  addToWorld(r);
}

// A static or trigger record that moves for the first time becomes a moving
// (kinematic) one: it wakes what it meets and meets static geometry.
void PhysicsWorld::Impl::setGroup(PhysicsRecord& r, int group) {
  if (r.group == group || !r.obj) return;
  ++recordsEpoch;
  const bool wasIn = r.inWorld;
  removeFromWorld(r);
  int flags =
      r.obj->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  flags |= r.moved ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  r.obj->setCollisionFlags(flags);
  r.group = group;
  if (wasIn) addToWorld(r);
}

void PhysicsWorld::Impl::applyBodyState(PhysicsRecord& r, bool force) {
  RigidBody* rb = r.rb.get();
  if (!rb || !r.obj) return;
  btRigidBody& b = *r.obj;
  const float mass = std::max(rb->mass.get(), 1e-3f);
  // As applied last time (what every step finds for traffic): Bullet's body is left alone.
  if (!force && rb->isKinematic == r.kinematic && (r.kinematic || mass == r.mass) && rb->useGravity == r.gravity &&
      rb->drag == r.drag && rb->angularDrag == r.angularDrag)
    return;
  btVector3 inertia(mass, mass, mass);
  auto computeInertia = [&] {
    btCollisionShape* s = b.getCollisionShape();
    if (s && s != r.empty.get() && (s != r.compound.get() || r.compound->getNumChildShapes() > 0))
      s->calculateLocalInertia(mass, inertia);
  };
  if (force || rb->isKinematic != r.kinematic) {
    ++recordsEpoch;
    const bool wasIn = r.inWorld || r.far;
    if (r.far) {  // a traffic vehicle that stops being one is back in the world at once
      placeBack(r);
      r.far = false;
    }
    removeFromWorld(r);
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.clearForces();
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb->isKinematic) {
      b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      b.setMassProps(0, btVector3(0, 0, 0));
      b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                          btCollisionObject::CF_KINEMATIC_OBJECT);
      r.group = kGroupKinematic;
    } else {
      b.setCollisionFlags(flags);
      computeInertia();
      b.setMassProps(mass, inertia);
      r.group = kGroupDynamic;
    }
    b.updateInertiaTensor();
    b.setInterpolationWorldTransform(b.getWorldTransform());
    b.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    b.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    r.kinematic = rb->isKinematic;
    r.mass = mass;
    if (wasIn || force) addToWorld(r);
    if (!r.kinematic) {
      b.forceActivationState(ACTIVE_TAG);
      b.activate(true);
    }
  } else if (!r.kinematic && mass != r.mass) {
    computeInertia();
    b.setMassProps(mass, inertia);
    b.updateInertiaTensor();
    r.mass = mass;
    b.activate(true);
  }
  if (rb->useGravity != r.gravity || force) {
    r.gravity = rb->useGravity;
    if (r.gravity) {
      b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      b.setGravity(gravityVec);
    } else {
      b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      b.setGravity(btVector3(0, 0, 0));
    }
  }
  b.setDamping(std::clamp(rb->drag.get(), 0.f, 1.f), std::clamp(rb->angularDrag.get(), 0.f, 1.f));
  r.drag = rb->drag;
  r.angularDrag = rb->angularDrag;
}

PhysicsRecord* PhysicsWorld::Impl::recordOf(const RigidBody& rb) {
  ensure();
  auto* r = static_cast<PhysicsRecord*>(rb.record_);
  return r && r->rb.get() == &rb ? r : nullptr;
}

btRigidBody* PhysicsWorld::Impl::bulletBody(const RigidBody& rb) {
  PhysicsRecord* r = recordOf(rb);
  return r && r->inWorld ? r->obj.get() : nullptr;
}

uint64_t PhysicsWorld::Impl::bodyStamp(const RigidBody& rb) {
  PhysicsRecord* r = recordOf(rb);
  return r ? (generation << 32) ^ r->serial : 0;
}

}  // namespace eng
