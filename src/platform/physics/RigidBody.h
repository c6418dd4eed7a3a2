// RigidBody: makes its object a moving body of the physics world. Scene files
// and scripts add it (with colliders on the object or its children, which form
// the body's shape); the object owns it; the PhysicsWorld simulates it in each
// fixed step while it is enabled and its object is active.
//
// What it does: mass, gravity, damping, the centre of mass, forces and
// velocities, and the kinematic flag. A dynamic body writes its pose back into
// its object's transform after every step; a script that sets the transform of
// a dynamic body teleports it (velocities kept). A kinematic body does not move
// by itself: it follows its transform (and pushes dynamic bodies it meets).
// Making a body kinematic stops it dead where it is (velocities zeroed);
// making it dynamic again lets it go from rest. Setting the `isKinematic`
// field directly has the same effect at the next step; setKinematic() acts at
// once. What it does not do: shapes (see Collider).
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsField.h"

namespace eng {

class PhysicsWorld;
struct PhysicsRecord;

class RigidBody : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // Scene-set fields.
  // A write tells the physics world, which applies it at the next step.
  PhysicsField<float> mass{this, 1.f};          // kilograms, > 0
  PhysicsField<bool> isKinematic{this, false};  // moved only by its transform
  PhysicsField<bool> useGravity{this, true};
  PhysicsField<float> drag{this, 0.f};               // linear damping, 0..1
  PhysicsField<float> angularDrag{this, 0.05f};      // angular damping, 0..1
  PhysicsField<Vec3> centerOfMass{this, Vec3(0.f)};  // in the object's local space

  // Sets the kinematic flag at once: a body made kinematic stops where it is;
  // one made dynamic starts from rest.
  void setKinematic(bool on);

  // Velocities in world space (m/s, rad/s). Zero while not in a world.
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);
  // Forces act during the next step; impulses change the velocity at once.
  void addForce(const Vec3& force);
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint);
  void addTorque(const Vec3& torque);
  void addImpulse(const Vec3& impulse);
  // World position of the centre of mass.
  Vec3 worldCenterOfMass() const;
  // The body exists in the physics world now (enabled, active, world present).
  bool inWorld() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsRecord;
  void* record_ = nullptr;  // the world's record of this body, while in the world
};

}  // namespace eng
