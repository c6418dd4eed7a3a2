/*
 * Passes a body component's calls on to its Bullet body in the current physics world. Velocity and
 * force calls look the Bullet body up afresh each time and do nothing, or return zero, when there
 * is none. Enabling and disabling only notify the world, whereas setKinematic applies the change
 * to an existing record at once.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Registry.h"
#include "platform/physics/internal/PhysicsFieldBind.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace eng {

namespace {
// Null without a current world or while the component is disabled or its object inactive, so
// callers must check the result.
btRigidBody* bodyOf(const RigidBody& rb) {
  PhysicsWorld* w = PhysicsWorld::current();
  if (!w || !rb.isActiveAndEnabled()) return nullptr;
  return w->impl().bulletBody(rb);
}
}  // namespace

void RigidBody::onEnable() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->componentBack(*this);
}
void RigidBody::onDisable() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->componentLeaving(*this);
}

bool RigidBody::inWorld() const {
  // A traffic vehicle out of reach still takes part: it joins when something comes near.
  PhysicsWorld* w = PhysicsWorld::current();
  if (!w || !isActiveAndEnabled()) return false;
  PhysicsRecord* r = w->impl().recordOf(*this);
  // A record alone is not enough: it must hold a Bullet object too.
  return r && r->obj && (r->inWorld || r->far);
}

void RigidBody::setKinematic(bool on) {
  // The field is written before any check, so the flag is kept even when there is no world or the
  // body is disabled.
  isKinematic = on;
  PhysicsWorld* w = PhysicsWorld::current();
  if (!w || !isActiveAndEnabled()) return;
  if (auto* r = w->impl().recordOf(*this)) w->impl().applyBodyState(*r, false);
}

Vec3 RigidBody::velocity() const {
  btRigidBody* b = bodyOf(*this);
  return b ? fromBt(b->getLinearVelocity()) : Vec3(0.f);
}
void RigidBody::setVelocity(const Vec3& v) {
  if (btRigidBody* b = bodyOf(*this)) {
    // A kinematic body follows its transform, so a velocity set by hand is ignored.
    if (b->isKinematicObject()) return;
    b->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so it is woken or the new velocity would have no
    // effect.
    b->activate(true);
  }
}
Vec3 RigidBody::angularVelocity() const {
  btRigidBody* b = bodyOf(*this);
  return b ? fromBt(b->getAngularVelocity()) : Vec3(0.f);
}
void RigidBody::setAngularVelocity(const Vec3& w) {
  if (btRigidBody* b = bodyOf(*this)) {
    if (b->isKinematicObject()) return;
    b->setAngularVelocity(toBt(w));
    b->activate(true);
  }
}
void RigidBody::addForce(const Vec3& f) {
  if (btRigidBody* b = bodyOf(*this)) {
    b->applyCentralForce(toBt(f));
    b->activate(true);
  }
}
void RigidBody::addForceAtPosition(const Vec3& f, const Vec3& p) {
  if (btRigidBody* b = bodyOf(*this)) {
    // Bullet wants the point as an offset from the centre of mass. With the centre at (1, 0, 0)
    // and p at (2, 0, 0), the offset is (1, 0, 0), and a force of (0, 10, 0) adds a torque of (0,
    // 0, 10).
    b->applyForce(toBt(f), toBt(p) - b->getCenterOfMassPosition());
    b->activate(true);
  }
}
void RigidBody::addTorque(const Vec3& t) {
  if (btRigidBody* b = bodyOf(*this)) {
    b->applyTorque(toBt(t));
    b->activate(true);
  }
}
void RigidBody::addImpulse(const Vec3& i) {
  if (btRigidBody* b = bodyOf(*this)) {
    // The velocity changes by impulse over mass: (0, 6, 0) on a dynamic body of mass 2 adds 3 m/s
    // upwards.
    b->applyCentralImpulse(toBt(i));
    b->activate(true);
  }
}
Vec3 RigidBody::worldCenterOfMass() const {
  if (btRigidBody* b = bodyOf(*this)) return fromBt(b->getCenterOfMassPosition());
  // Without a Bullet body the point comes from the transform; with no object either, the local
  // offset is returned unchanged.
  return gameObject() ? transform().transformPoint(centerOfMass) : centerOfMass;
}

void RigidBody::bind(eng::Registry& reg) {
  auto t = reg.type<RigidBody>("RigidBody");
  bindPhysicsField(t, "mass", &RigidBody::mass);
  bindPhysicsField(t, "isKinematic", &RigidBody::isKinematic);
  bindPhysicsField(t, "useGravity", &RigidBody::useGravity);
  bindPhysicsField(t, "drag", &RigidBody::drag);
  bindPhysicsField(t, "angularDrag", &RigidBody::angularDrag);
  bindPhysicsField(t, "centerOfMass", &RigidBody::centerOfMass);
  // Velocity and force calls are not registered here, only these two methods.
  t.method("setKinematic", &RigidBody::setKinematic).method("inWorld", &RigidBody::inWorld);
}

}  // namespace eng
