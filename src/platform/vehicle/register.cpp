#include "platform/core/Registry.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistration.h"

namespace eng {

void registerVehicleTypes(Registry& reg) { reg.bind({&VehicleController::bind}); }

}  // namespace eng
