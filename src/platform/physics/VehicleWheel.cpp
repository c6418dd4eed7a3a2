/*
 * Derives wheel readings; rpm uses 60/2π, so 10 rad/s reads 95.5.
 */
#include "platform/physics/VehicleWheel.h"

namespace eng {

float VehicleWheel::rpm() const { return omega_ * 9.5492966f; }
bool VehicleWheel::working() const { return isActiveAndEnabled(); }

}  // namespace eng
