// Collider and its shapes: BoxCollider, SphereCollider, CapsuleCollider and
// MeshCollider. Scene files and scripts add them; the object owns them; the
// PhysicsWorld turns every enabled collider of an active object into collision
// geometry before each fixed step.
//
// Where a collider belongs: to the nearest RigidBody on its object or above it
// (the colliders of one body, on the body's object and its children, form one
// compound shape); a collider with no RigidBody above it is static. A static
// collider whose transform changes (a mover, a walking figure) follows it and
// still meets trigger volumes. The object's scale scales the shape.
//
// Triggers (`isTrigger`) have no physical response: they report enter and exit
// (onTriggerEnter / onTriggerExit, to the behaviours of both objects) instead
// of contacts. Solid pairs report onContactBegin / onContactEnd. Events go to
// the object of the RigidBody for body colliders and to the collider's own
// object otherwise (trigger colliders always report on their own object), once
// per pair of objects, after the step. Static-static pairs are only reported
// when one of them has moved by its transform.
//
// Changing a shape field (size, radius, center, isTrigger...) or the object's
// scale takes effect at the next step. The shape fields are PhysicsFields: a
// write tells the world, which rebuilds only what was written to. A MeshCollider is for static geometry
// only; on a body it is left out with an error line. Its vertex and index
// lists are rebuilt when set (or edited through edit()); refresh() rebuilds
// them too.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsField.h"

namespace eng {

class RigidBody;

class Collider : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  enum class Shape { Box, Sphere, Capsule, Mesh };

  // Scene-set fields shared by every shape.
  PhysicsField<bool> isTrigger{this, false};
  PhysicsField<Vec3> center{this, Vec3(0.f)};  // shape centre in the object's local space
  PhysicsField<float> friction{this, 0.6f};    // surface friction, 0..
  PhysicsField<float> bounciness{this, 0.f};   // restitution, 0..1

  virtual Shape shape() const = 0;
  // The body this collider is part of (nullptr: static), as the world sees it.
  RigidBody* attachedRigidBody() const;
  // Forces a rebuild of the geometry at the next step (after editing mesh data).
  void refresh() {
    ++revision_;
    physicsFieldWritten(*this);
  }

  void onEnable() override;
  void onDisable() override;

  // Numbers that describe the shape (at most kMaxSignature); a change
  // rebuilds the geometry. Returns how many were written.
  static constexpr int kMaxSignature = 12;
  virtual int signature(float* out) const;

 private:
  friend class PhysicsWorld;
  unsigned revision_ = 0;
};

class BoxCollider : public Collider {
 public:
  static void bind(eng::Registry& reg);

  PhysicsField<Vec3> size{this, Vec3(1.f)};  // full extents in local units
  Shape shape() const override { return Shape::Box; }
  int signature(float* out) const override;
};

class SphereCollider : public Collider {
 public:
  static void bind(eng::Registry& reg);

  PhysicsField<float> radius{this, 0.5f};
  Shape shape() const override { return Shape::Sphere; }
  int signature(float* out) const override;
};

class CapsuleCollider : public Collider {
 public:
  static void bind(eng::Registry& reg);

  PhysicsField<float> radius{this, 0.5f};
  PhysicsField<float> height{this, 2.f};  // end to end, caps included
  PhysicsField<int> direction{this, 1};   // axis: 0 = x, 1 = y, 2 = z
  Shape shape() const override { return Shape::Capsule; }
  int signature(float* out) const override;
};

// A triangle mesh: vertices in local space and three indices per triangle.
class MeshCollider : public Collider {
 public:
  static void bind(eng::Registry& reg);

  PhysicsField<std::vector<Vec3>> vertices{this, {}};
  PhysicsField<std::vector<int>> indices{this, {}};
  Shape shape() const override { return Shape::Mesh; }
  int signature(float* out) const override;
};

}  // namespace eng
