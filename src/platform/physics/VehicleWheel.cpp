/*
 * Turns a wheel's stored spin and enabled state into values callers can read, and registers its
 * settings and two of its readings by name.
 */
#include "platform/physics/VehicleWheel.h"

#include "platform/core/Registry.h"

namespace eng {

// Radians per second times 60 / (2π): 10 rad/s gives about 95.5 rpm, and a wheel rolling backward
// gives a negative figure.
float VehicleWheel::rpm() const { return omega_ * 9.5492966f; }
bool VehicleWheel::working() const { return isActiveAndEnabled(); }

// The quoted names are separate from the C++ members, so changing a string breaks whatever looks
// the field up by its old name.
void VehicleWheel::bind(eng::Registry& reg) {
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
