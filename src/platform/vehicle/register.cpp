// The vehicle types and switches, in registration order; each binds itself in its own file.
#include "platform/core/Registry.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleRegistration.h"
#include "platform/vehicle/VehicleSettings.h"

namespace eng {

void registerVehicleTypes(Registry& reg) {
  reg.bind({
      &VehicleController::bind,
      &VehicleInput::bind,
      &VehicleSettings::bind,
  });
}

}  // namespace eng
