/*
 * Defines the storage of the two static switches, both on at start, and gives the registry their
 * addresses under their qualified names.
 */
#include "platform/vehicle/VehicleSettings.h"

#include "platform/core/Registry.h"

namespace eng {

bool VehicleSettings::useSteeringWheelForSteering = true;
bool VehicleSettings::useKeyboard = true;

void VehicleSettings::bind(Registry& reg) {
  reg.staticField("VehicleSettings.useSteeringWheelForSteering", &VehicleSettings::useSteeringWheelForSteering);
  reg.staticField("VehicleSettings.useKeyboard", &VehicleSettings::useKeyboard);
}

}  // namespace eng
