#include "missions/DriveHud.h"

#include <cmath>
#include <string>

#include "missions/RouteTally.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/vehicle/VehicleController.h"
#include "state/PlayerSettings.h"

namespace mission {

std::string DriveHud::gearName(const eng::VehicleController& vc) {
  if (vc.currentGear < 0 || vc.direction < 0) return "R";
  if (vc.NGear) return "N";
  return std::to_string(vc.currentGear + 1);
}

void DriveHud::onStart() {
  auto showUnit = [this] {
    mph_ = state::settings::speedUnit() == state::settings::SpeedUnit::Mph;
    if (eng::Text* t = unitText.get()) t->text = state::settings::speedUnitLabel();
  };
  showUnit();
  if (!listener_)
    listener_ = state::settings::addListener([this, showUnit](const std::string& key) {
      if (key == state::settings::SpeedUnitKey) showUnit();
    });
}

void DriveHud::onDestroy() {
  if (listener_) state::settings::removeListener(listener_);
  listener_ = 0;
}

void DriveHud::onFrame() {
  eng::GameObject* bus = eng::World::findWithTag("Player");
  if (!bus) return;
  if (auto* vc = bus->getComponent<eng::VehicleController>()) {
    const float kmh = vc->speed();
    const float shown = mph_ ? kmh / 1.609344f : kmh;
    if (eng::Text* t = speedText.get()) t->text = std::to_string(static_cast<int>(std::lround(shown)));
    if (eng::Text* t = gearText.get()) t->text = gearName(*vc);
  }
  if (auto* tally = bus->getComponent<RouteTally>()) {
    if (eng::Text* t = stopsText.get())
      t->setText("Stops {done}/{total}",
                 {{"done", std::to_string(tally->stopsDone)}, {"total", std::to_string(tally->stops)}});
    if (eng::Text* t = passengersText.get())
      t->setText("On board {count}", {{"count", std::to_string(tally->onBoard)}});
  }
}

void DriveHud::bind(eng::Registry& reg) {
  reg.type<DriveHud>("DriveHud")
      .field("speedText", &DriveHud::speedText)
      .field("unitText", &DriveHud::unitText)
      .field("gearText", &DriveHud::gearText)
      .field("stopsText", &DriveHud::stopsText)
      .field("passengersText", &DriveHud::passengersText);
}

}  // namespace mission
