// The physics types, in registration order; each binds itself in its own file.
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleWheel.h"

namespace eng {

void registerPhysicsTypes(Registry& reg) {
  reg.bind({
      &RigidBody::bind,
      &Collider::bind,
      &BoxCollider::bind,
      &SphereCollider::bind,
      &CapsuleCollider::bind,
      &MeshCollider::bind,
      &PathMover::bind,
      &VehicleWheel::bind,
  });
}

}  // namespace eng
