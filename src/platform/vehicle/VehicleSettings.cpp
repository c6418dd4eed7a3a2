#include "platform/vehicle/VehicleSettings.h"

namespace eng {

bool VehicleSettings::useSteeringWheelForSteering = true;
bool VehicleSettings::useKeyboard = true;

}  // namespace eng
