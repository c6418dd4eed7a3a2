#include "missions/DrivingSettings.h"

#include "missions/GameControl.h"
#include "missions/MissionControl.h"
#include "missions/uiButtons.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/vehicle/VehicleInput.h"
#include "state/PlayerSettings.h"

namespace mission {

void applyDrivingSettings() {
  if (eng::GameObject* bus = eng::World::findWithTag("Player"))
    if (auto* in = bus->getComponent<eng::VehicleInput>())
      in->steerSensitivity = state::settings::steeringSensitivity();
  // Tilt steers without either on-screen control; until the phone's tilt
  // reaches the bus the wheel stays the way to steer.
  const bool buttons = state::settings::steeringMode() == state::settings::SteeringMode::Buttons;
  for (mission::GameControl* gc : eng::World::findObjectsOfType<mission::GameControl>())
    showControls(gc->buttons, gc->streeng, !buttons, false);
  for (mission::uiButtons* ui : eng::World::findObjectsOfType<mission::uiButtons>())
    showControls(ui->buttons, ui->streeng, !buttons, false);
}

}  // namespace mission
