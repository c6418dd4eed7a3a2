#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleWheel.h"

namespace eng {

void registerPhysicsTypes(Registry& reg) {
  reg.type<RigidBody>("RigidBody")
      .field("mass", &RigidBody::mass)
      .field("isKinematic", &RigidBody::isKinematic)
      .field("useGravity", &RigidBody::useGravity)
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag)
      .field("centerOfMass", &RigidBody::centerOfMass)
      .method("setKinematic", &RigidBody::setKinematic)
      .method("inWorld", &RigidBody::inWorld);

  // The shared base first: the shapes inherit its fields, and "Collider" finds every shape.
  reg.type<Collider>("Collider")
      .field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness)
      .method("refresh", &Collider::refresh);
  reg.type<BoxCollider>("BoxCollider").base<Collider>().field("size", &BoxCollider::size);
  reg.type<SphereCollider>("SphereCollider").base<Collider>().field("radius", &SphereCollider::radius);
  reg.type<CapsuleCollider>("CapsuleCollider")
      .base<Collider>()
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
  reg.type<MeshCollider>("MeshCollider")
      .base<Collider>()
      .field("vertices", &MeshCollider::vertices)
      .field("indices", &MeshCollider::indices);

  reg.type<PathMover>("PathMover")
      .field("waypoints", &PathMover::waypoints)
      .field("speed", &PathMover::speed)
      .field("turnRate", &PathMover::turnRate)
      .field("laneOffset", &PathMover::laneOffset)
      .field("reach", &PathMover::reach)
      .field("atEnd", &PathMover::atEnd)
      .field("current", &PathMover::current)
      .method("switchOff", &PathMover::switchOff)
      .method("switchOn", &PathMover::switchOn);

  reg.type<VehicleWheel>("VehicleWheel")
      .field("radius", &VehicleWheel::radius)
      .field("suspensionDistance", &VehicleWheel::suspensionDistance)
      .field("suspensionTravel", &VehicleWheel::suspensionTravel)
      .field("suspensionSpring", &VehicleWheel::suspensionSpring)
      .field("suspensionDamper", &VehicleWheel::suspensionDamper)
      .field("friction", &VehicleWheel::friction)
      .field("corneringStiffness", &VehicleWheel::corneringStiffness)
      .field("inertia", &VehicleWheel::inertia)
      .field("steer", &VehicleWheel::steer)
      .field("powered", &VehicleWheel::powered)
      .field("handbrake", &VehicleWheel::handbrake)
      .field("rollInfluence", &VehicleWheel::rollInfluence)
      .method("grounded", &VehicleWheel::grounded)
      .method("rpm", &VehicleWheel::rpm);
}

}  // namespace eng
