// PhysicsWorld itself: the current world, gravity, the component notices, the
// fixed step (reconcile and sync in, traffic, the Bullet step, sync out, events)
// and the counts tests and benchmarks read. The rest of the world is split by
// concern: PhysicsRecords.cpp (the Bullet objects and their records),
// PhysicsSync.cpp (scene to Bullet and back), PhysicsEvents.cpp (contacts and
// triggers), PhysicsTraffic.cpp (traffic out of reach), PhysicsWorldRays.cpp
// (ray queries).
#include "platform/physics/PhysicsWorld.h"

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

namespace {

PhysicsWorld* g_current = nullptr;
std::vector<PhysicsWorld*> g_worlds;  // every live world (a test may step two on one scene)

}  // namespace

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
  g_current = this;
  g_worlds.push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
  // A runtime that outlives its physics must not call it any more.
  if (Runtime* rt = Runtime::current()) rt->removeSubsystem(this);
  impl_.reset();
  g_worlds.erase(std::remove(g_worlds.begin(), g_worlds.end(), this), g_worlds.end());
  if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return g_current; }

void physicsFieldWritten(Component& c) {
  for (PhysicsWorld* w : g_worlds) w->impl().fieldWritten(c);
}

Vec3 PhysicsWorld::gravity() const { return fromBt(impl_->gravityVec); }
void PhysicsWorld::setGravity(const Vec3& g) {
  impl_->gravityVec = toBt(g);
  if (impl_->world) impl_->world->setGravity(impl_->gravityVec);
}

void PhysicsWorld::componentChanged() {
  impl_->dirty = true;
  impl_->rescan = true;
}
void PhysicsWorld::componentLeaving(Component& c) {
  impl_->noteChange(c);
  physicsFieldWritten(c);  // its records are looked at (a destroyed one's are gone by then)
  impl_->componentLeaving(c);
}
void PhysicsWorld::componentBack(Component& c) {
  impl_->noteChange(c);
  impl_->componentBack(c);
}

void PhysicsWorld::step(float dt) {
  if (!(dt > 0) || impl_->inStep) return;
  Impl& I = *impl_;
  // Placed while reconciled; what the changes made (or rebuilt) is placed after.
  if (I.reconcile(true)) I.syncIn(false);
  I.updateTraffic(dt);
  ++I.steps;
  // No Bullet world yet: nothing ever joined, so there is nothing to move or touch.
  if (!I.world) return;
  I.inStep = true;
  I.world->stepSimulation(dt, 0);
  I.inStep = false;
  I.syncOut();
  I.collectAndDeliver();
}

void PhysicsWorld::onPhysicsStep(float dt) { step(dt); }

void PhysicsWorld::onSceneUnloading(Scene&) { impl_->clearAll(); }

long PhysicsWorld::stepCount() const { return impl_->steps; }
bool PhysicsWorld::stepping() const { return impl_->inStep; }
int PhysicsWorld::objectCount() const { return impl_->world ? impl_->world->getNumCollisionObjects() : 0; }
int PhysicsWorld::pairCount() const { return static_cast<int>(impl_->pairs.size()); }
void PhysicsWorld::setTrafficOutOfReach(bool on) { impl_->trafficOn = on; }
int PhysicsWorld::trafficOutOfReach() const {
  int n = 0;
  for (const auto& r : impl_->records) n += r->kind == PhysicsRecord::Body && r->far ? 1 : 0;
  return n;
}

}  // namespace eng
