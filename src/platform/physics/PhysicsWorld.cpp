#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/PhysicsRay.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/TriggerOverlap.h"

namespace eng {

namespace {

PhysicsWorld* g_current = nullptr;

// How far (in halves of its size) a moving object's broadphase bounds lead it.
constexpr float kBoundsLead = 0.5f;

unsigned long chainVersion(const GameObject* go, const GameObject* stopAt = nullptr) {
  unsigned long v = 0;
  for (const GameObject* g = go; g && g != stopAt; g = g->parent()) v += g->transform().version() + 1;
  return v;
}

RigidBody* enabledBodyOn(const GameObject* g) {
  for (auto& c : g->components())
    if (auto* rb = dynamic_cast<RigidBody*>(c.get()))
      if (rb->alive() && rb->enabled()) return rb;
  return nullptr;
}

RigidBody* ownerBody(const Collider* c) {
  for (const GameObject* g = c->gameObject(); g; g = g->parent())
    if (RigidBody* rb = enabledBodyOn(g)) return rb;
  return nullptr;
}

Vec3 absScale(const Transform& t) {
  Vec3 s = t.lossyScale();
  return Vec3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

btTransform poseOf(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

btTransform bodyFrame(const GameObject& g, const Vec3& comOffset) {
  const Quat r = g.transform().rotation();
  return poseOf(g.transform().position() + r * comOffset, r);
}

// Pose of a single collider: its object's pose with the shape centre moved in.
btTransform colliderPose(const Collider& c) {
  const Transform& t = c.gameObject()->transform();
  return poseOf(t.transformPoint(c.center), t.rotation());
}

// Where a record's object is: the transform keeps its world pose between
// reads, so these are the plain world values.
unsigned long worldStamp(const GameObject* g) { return g->transform().worldVersion(); }
Vec3 absScaleOf(PhysicsRecord&, const GameObject& g) { return absScale(g.transform()); }
btTransform bodyFrameOf(PhysicsRecord& r, const GameObject& g) { return bodyFrame(g, r.comOffset); }
btTransform colliderPoseOf(PhysicsRecord&, const Collider& c) { return colliderPose(c); }

}  // namespace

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

PhysicsWorld::Impl::Impl(PhysicsWorld& s) : self(s) { makeBulletWorld(); }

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
  resetBulletWorld();
  dirty = true;
  rescan = true;
}

void PhysicsWorld::Impl::resetBulletWorld() {
  // The world is made once and kept: emptied, it only needs its broadphase
  // numbering and the solver's seed from the start again, so that the same
  // scene builds the same world (pairs in the same order) as a new one would.
  if (!world || world->getNumCollisionObjects() > 0 || dispatcher->getNumManifolds() > 0) {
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
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                             [id](const PairEntry& e) { return e.key.a == id || e.key.b == id; }),
              pairs.end());
}

void PhysicsWorld::Impl::releaseOwner(PhysicsOwner* o) {
  if (!o || --o->refs > 0) return;
  dropPairs(o->id);  // the pairs of an object that left go without exit events
  owners.erase(o->key);
}

PhysicsRecord* PhysicsWorld::Impl::newRecord(PhysicsRecord::Kind k, GameObject* ownerGo, GameObject* placeGo) {
  auto r = std::make_unique<PhysicsRecord>();
  r->kind = k;
  r->serial = nextSerial++;
  r->owner = acquireOwner(ownerGo);
  r->go = Handle<GameObject>(placeGo);
  PhysicsRecord* raw = r.get();
  records.push_back(std::move(r));
  ++recordsEpoch;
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
      const int axis = std::clamp(cc->direction, 0, 2);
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
      const std::string where = "MeshCollider on " + c->gameObject()->path();
      if (forBody) {
        Log::error(where + ": a triangle mesh can only be static geometry; left out of its body");
        return false;
      }
      if (mc->indices.empty() || mc->indices.size() % 3 != 0) {
        Log::error(where + ": needs three indices per triangle, got " + std::to_string(mc->indices.size()));
        return false;
      }
      const int n = static_cast<int>(mc->vertices.size());
      for (int i : mc->indices)
        if (i < 0 || i >= n) {
          Log::error(where + ": index " + std::to_string(i) + " outside the " + std::to_string(n) + " vertices");
          return false;
        }
      p.mesh = std::make_unique<btTriangleMesh>(true, false);
      for (size_t i = 0; i < mc->indices.size(); i += 3) {
        auto v = [&](size_t k) { return toBt(mc->vertices[static_cast<size_t>(mc->indices[i + k])] * s); };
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
  r.comOffset = rb->centerOfMass * s;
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
             solids[0]->center == Vec3(0.f) && r.comOffset == Vec3(0.f)) {
    // One box on the body's own object, centred there (a traffic car): the
    // box itself is the body's shape, with nothing to go through on the way
    // to it (its inertia is the same as the compound's).
    shape = r.parts[0].shape.get();
  }
  const float mass = std::max(rb->mass, 1e-3f);
  btVector3 inertia(mass, mass, mass);
  if (shape != r.empty.get()) shape->calculateLocalInertia(mass, inertia);
  if (!r.obj) {
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    ci.m_startWorldTransform = frame;
    ci.m_linearDamping = std::clamp(rb->drag, 0.f, 1.f);
    ci.m_angularDamping = std::clamp(rb->angularDrag, 0.f, 1.f);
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
  int flags = r.obj->getCollisionFlags() & ~(btCollisionObject::CF_NO_CONTACT_RESPONSE |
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
  int flags = r.obj->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  flags |= r.moved ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  r.obj->setCollisionFlags(flags);
  r.group = group;
  if (wasIn) addToWorld(r);
}

void PhysicsWorld::Impl::applyBodyState(PhysicsRecord& r, bool force) {
  RigidBody* rb = r.rb.get();
  if (!rb || !r.obj) return;
  btRigidBody& b = *r.obj;
  const float mass = std::max(rb->mass, 1e-3f);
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
    if (r.far) r.far = false;  // a traffic vehicle that stops being one is back in the world at once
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
  b.setDamping(std::clamp(rb->drag, 0.f, 1.f), std::clamp(rb->angularDrag, 0.f, 1.f));
  r.drag = rb->drag;
  r.angularDrag = rb->angularDrag;
}

bool PhysicsWorld::Impl::reconcile(bool place) {
  // Edits since the last step: shapes (a changed part rebuilds its record in
  // the scan below), body flags and masses. Static shapes are rescaled in syncIn.
  // When placing, each record that stays is also moved to its transform in
  // the same pass (one walk over the records and their objects a step).
  for (auto& up : records) {
    PhysicsRecord& r = *up;
    GameObject* g = r.go.get();
    bool checkScale = false;
    const unsigned long v = g ? worldStamp(g) : 0;
    if (r.kind == PhysicsRecord::Body && g) {
      checkScale = v != r.scaleVersion;
      r.scaleVersion = v;
    }
    for (size_t k = 0; k < r.parts.size() && !r.stale; ++k) {
      PhysicsPart& p = r.parts[k];
      Collider* c = p.collider.get();
      if (!c || changed(p, *c)) {
        r.stale = true;
        break;
      }
      if (r.kind != PhysicsRecord::Body || !g) continue;
      const unsigned long lv = chainVersion(c->gameObject(), g);
      if (lv != p.localVersion) r.stale = true;  // a part moved on its body
      else if (checkScale && (c->gameObject() == g ? absScaleOf(r, *g) : absScale(c->gameObject()->transform())) != p.scale)
        r.stale = true;
    }
    if (r.kind == PhysicsRecord::Body && !r.rb.get()) r.stale = true;  // its body was destroyed
    if (r.stale) dirty = true;
    if (r.kind == PhysicsRecord::Body) applyBodyState(r, false);
    if (place && !r.stale && g && r.obj) syncOne(r, *g, v, false);
  }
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
  if (v == r.chainVersion && g.parent() == r.parentAtSync) return;
  r.chainVersion = v;
  r.parentAtSync = g.parent();
  if (r.kind == PhysicsRecord::Body) {
    const btTransform t = bodyFrameOf(r, g);
    if (r.far) {
      // Out of reach: the move spends its budget (a turn swings its far end,
      // at most the change of its axes times its reach), and the pose before
      // it is kept as Bullet's previous pose, so that a vehicle joining the
      // world this step has its speed.
      const btTransform& was = r.obj->getWorldTransform();
      float turn = 0.f;
      for (int i = 0; i < 3; ++i) turn += (t.getBasis()[i] - was.getBasis()[i]).length2();
      r.farMoved += (t.getOrigin() - was.getOrigin()).length() + std::sqrt(turn) * r.farReach;
      r.obj->setInterpolationWorldTransform(was);
    }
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
  syncIn(true);  // moved objects, with their bounds
  // Bodies moved by the last step still have the bounds from before it.
  for (auto& up : records)
    if (up->kind == PhysicsRecord::Body && !up->kinematic && up->inWorld && up->obj->isActive())
      world->updateSingleAabb(up->obj.get());
}

void PhysicsWorld::Impl::syncOut() {
  for (auto& up : records) {
    PhysicsRecord& r = *up;
    if (r.kind != PhysicsRecord::Body || r.kinematic || !r.obj || !r.inWorld) continue;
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


// ---------------------------------------------------------------- traffic out of reach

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
  return amn.x() <= bmx.x() && amx.x() >= bmn.x() && amn.y() <= bmx.y() && amx.y() >= bmn.y() &&
         amn.z() <= bmx.z() && amx.z() >= bmn.z();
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
      traffic.push_back({&r, {}, {}, 0.f});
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
  }
  // The pairs with them, as the world would find them: the vehicle's pieces
  // meet standing trigger volumes, its riding volumes meet standing solids.
  for (int i : t.nearStill) {
    const StillAnchor& a = stillAnchors[static_cast<size_t>(i)];
    const PhysicsRecord& still = *a.rec;
    const btCollisionShape* ss = still.obj->getCollisionShape();
    const btTransform& sp = still.obj->getWorldTransform();
    auto meet = [&](const PhysicsRecord& mover) {
      if (!mover.obj || !mover.owner || !still.owner || mover.owner == still.owner) return;
      if (!(physicsMaskFor(mover.group) & still.group)) return;
      int points = 0;
      forEachPiece(mover, [&](const btCollisionShape* ms, const btTransform& mp) {
        btVector3 pmn, pmx;
        ms->getAabb(mp, pmn, pmx);
        if (!boundsOverlap(pmn, pmx, a.mn, a.mx) || !overlapTested(ms, ss)) return;
        if (shapesTouch(ms, mp, ss, sp)) ++points;
      });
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
    meet(*t.car);
    for (const PhysicsRecord* p : t.riders) meet(*p);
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
    else
      closing = std::numeric_limits<float>::max();  // new: every vehicle out of reach looks again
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
    meetStill(t, 0.f);
  }
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) { g_current = this; }

PhysicsWorld::~PhysicsWorld() {
  // A runtime that outlives its physics must not call it any more.
  if (Runtime* rt = Runtime::current()) rt->removeSubsystem(this);
  impl_.reset();
  if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return g_current; }

Vec3 PhysicsWorld::gravity() const { return fromBt(impl_->gravityVec); }
void PhysicsWorld::setGravity(const Vec3& g) {
  impl_->gravityVec = toBt(g);
  impl_->world->setGravity(impl_->gravityVec);
}

void PhysicsWorld::componentChanged() {
  impl_->dirty = true;
  impl_->rescan = true;
}
void PhysicsWorld::componentLeaving(Component& c) {
  impl_->noteChange(c);
  impl_->componentLeaving(c);
}
void PhysicsWorld::componentBack(Component& c) {
  impl_->noteChange(c);
  impl_->componentBack(c);
}

void PhysicsWorld::Impl::componentBack(const Component& c) {
  leaving.erase(std::remove_if(leaving.begin(), leaving.end(), [&](const Handle<Component>& h) { return !h || h.get() == &c; }),
                leaving.end());
}

void PhysicsWorld::Impl::componentLeaving(const Component& c) {
  leaving.erase(std::remove_if(leaving.begin(), leaving.end(), [](const Handle<Component>& h) { return !h; }), leaving.end());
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

void PhysicsWorld::step(float dt) {
  if (!(dt > 0) || impl_->inStep) return;
  Impl& I = *impl_;
  // Placed while reconciled; what the changes made (or rebuilt) is placed after.
  if (I.reconcile(true)) I.syncIn(false);
  I.updateTraffic(dt);
  I.inStep = true;
  I.world->stepSimulation(dt, 0);
  I.inStep = false;
  ++I.steps;
  I.syncOut();
  I.collectAndDeliver();
}

void PhysicsWorld::onPhysicsStep(float dt) { step(dt); }

void PhysicsWorld::onSceneUnloading(Scene&) { impl_->clearAll(); }

long PhysicsWorld::stepCount() const { return impl_->steps; }
bool PhysicsWorld::stepping() const { return impl_->inStep; }
int PhysicsWorld::objectCount() const { return impl_->world->getNumCollisionObjects(); }
int PhysicsWorld::pairCount() const { return static_cast<int>(impl_->pairs.size()); }
void PhysicsWorld::setTrafficOutOfReach(bool on) { impl_->trafficOn = on; }
int PhysicsWorld::trafficOutOfReach() const {
  int n = 0;
  for (const auto& r : impl_->records) n += r->kind == PhysicsRecord::Body && r->far ? 1 : 0;
  return n;
}

namespace {

PhysicsRayFilter rayFilter(bool triggers) {
  return [triggers](const btCollisionObject* o) {
    PhysicsRecord* r = PhysicsWorld::Impl::recordOf(o);
    return r && (triggers || r->kind != PhysicsRecord::Trigger);
  };
}

RaycastHit makeHit(const btCollisionObject* o, int child, const btVector3& point, const btVector3& normal,
                   const Vec3& origin) {
  RaycastHit h;
  PhysicsRecord* r = PhysicsWorld::Impl::recordOf(o);
  if (!r) return h;
  h.object = r->owner ? r->owner->go.get() : nullptr;
  if (r->kind == PhysicsRecord::Body) {
    h.rigidBody = r->rb.get();
    // Children of the compound are the parts that built a shape, in order.
    int k = 0;
    for (auto& p : r->parts) {
      if (!p.shape) continue;
      if (k == child || (child < 0 && k == 0)) {
        h.collider = p.collider.get();
        break;
      }
      ++k;
    }
  } else if (!r->parts.empty()) {
    h.collider = r->parts[0].collider.get();
  }
  h.point = fromBt(point);
  btVector3 nn = normal;
  if (nn.length2() > 0) nn.normalize();
  h.normal = fromBt(nn);
  h.distance = glm::length(h.point - origin);
  return h;
}

bool rayArgs(const Vec3& origin, const Vec3& direction, float maxDistance, btVector3& from, btVector3& to) {
  const float len = glm::length(direction);
  if (!(len > 1e-9f) || !(maxDistance > 0) || !std::isfinite(len) || !std::isfinite(origin.x + origin.y + origin.z))
    return false;
  const float dist = std::isfinite(maxDistance) ? maxDistance : 1e5f;
  from = toBt(origin);
  to = toBt(origin + direction / len * dist);
  return true;
}

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                           bool hitTriggers) {
  btVector3 from, to;
  if (!rayArgs(origin, direction, maxDistance, from, to) || impl_->inStep) return false;
  impl_->prepareQuery();
  PhysicsRayHit h;
  if (!physicsRayClosest(*impl_->world, from, to, rayFilter(hitTriggers), h)) return false;
  if (hit) *hit = makeHit(h.object, h.child, h.point, h.normal, origin);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 bool hitTriggers) {
  std::vector<RaycastHit> out;
  btVector3 from, to;
  if (!rayArgs(origin, direction, maxDistance, from, to) || impl_->inStep) return out;
  impl_->prepareQuery();
  for (const PhysicsRayHit& h : physicsRayAll(*impl_->world, from, to, rayFilter(hitTriggers)))
    out.push_back(makeHit(h.object, h.child, h.point, h.normal, origin));
  return out;
}

}  // namespace eng
