#include "missions/DriveHud.h"

#include <cmath>

#include "missions/RouteTally.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/VehicleController.h"

std::string DriveHud::gearName(const eng::VehicleController& vc) {
  if (vc.currentGear < 0 || vc.direction < 0) return "R";
  if (vc.NGear) return "N";
  return std::to_string(vc.currentGear + 1);
}

void DriveHud::onFrame() {
  eng::GameObject* bus = eng::World::findWithTag("Player");
  if (!bus) return;
  if (auto* vc = bus->getComponent<eng::VehicleController>()) {
    if (eng::Text* t = speedText.get()) t->text = std::to_string(static_cast<int>(std::lround(vc->speed())));
    if (eng::Text* t = gearText.get()) t->text = gearName(*vc);
  }
  if (auto* tally = bus->getComponent<RouteTally>()) {
    if (eng::Text* t = stopsText.get()) t->text = "Stops " + std::to_string(tally->stopsDone) + "/" + std::to_string(tally->stops);
    if (eng::Text* t = passengersText.get()) t->text = "On board " + std::to_string(tally->onBoard);
  }
}
