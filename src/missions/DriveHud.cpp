/*
 * Polls the player's bus each frame and writes what it finds to the HUD texts. The speed unit is
 * handled apart from that: onStart reads it and listens for changes to the setting, and onDestroy
 * ends the listening. onFrame keeps handles to the bus's controller and tally between frames and
 * fetches them again when the bus changes. Texts are written only when their content would differ,
 * through show for speed and gear and through a Counts record for the two filled templates.
 */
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

// Reverse is tested before neutral, so a bus with direction below 0 reads "R" even while NGear is
// set. currentGear counts from 0: a value of 2 reads "3".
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
  // The listener holds `this`, so it has to be removed before the object goes. The test on
  // listener_ keeps a repeated onStart from adding a second one.
  if (!listener_)
    listener_ = state::settings::addListener([this, showUnit](const std::string& key) {
      if (key == state::settings::SpeedUnitKey) showUnit();
    });
}

void DriveHud::onDestroy() {
  if (listener_) state::settings::removeListener(listener_);
  listener_ = 0;
}

namespace {
// Writes `value` into the text only when it reads otherwise.
void show(eng::Text* t, const std::string& value) {
  if (t && t->text != value) t->text = value;
}
}  // namespace

// The current wording is compared as well as the counts, which catches a text overwritten from
// elsewhere. t is dereferenced here, so the caller checks it for null first.
bool DriveHud::Counts::unchanged(const eng::Text* t, int a, int b) const {
  return t == text && a == first && b == second && t->text == written;
}
// Call this after setText, since it reads the filled wording back from the text.
void DriveHud::Counts::wrote(const eng::Text* t, int a, int b) {
  text = t;
  first = a;
  second = b;
  written = t->text;
}

void DriveHud::onFrame() {
  static const std::string kPlayer = "Player";
  eng::GameObject* bus = eng::World::findWithTag(kPlayer);
  if (!bus) return;
  // Without this reset the HUD would go on showing the controller and tally of the previous bus
  // for as long as they exist.
  if (bus != bus_.get()) {
    bus_ = bus;
    vc_ = nullptr;
    tally_ = nullptr;
  }
  // Looked up again while missing (added later) or gone.
  if (!vc_.get()) vc_ = bus->getComponent<eng::VehicleController>();
  if (!tally_.get()) tally_ = bus->getComponent<RouteTally>();
  if (auto* vc = vc_.get()) {
    const float kmh = vc->speed();
    // A mile is 1.609344 km: 80 km/h gives 49.7, which is rounded to "50".
    const float shown = mph_ ? kmh / 1.609344f : kmh;
    show(speedText.get(), std::to_string(static_cast<int>(std::lround(shown))));
    show(gearText.get(), gearName(*vc));
  }
  if (auto* tally = tally_.get()) {
    // The templates are filled again only when a count changed (or someone
    // else wrote the text since).
    eng::Text* t = stopsText.get();
    if (t && !stops_.unchanged(t, tally->stopsDone, tally->stops)) {
      t->setText("Stops {done}/{total}",
                 {{"done", std::to_string(tally->stopsDone)}, {"total", std::to_string(tally->stops)}});
      stops_.wrote(t, tally->stopsDone, tally->stops);
    }
    t = passengersText.get();
    // This line has a single count, so the second one is held at 0 in both calls.
    if (t && !onBoard_.unchanged(t, tally->onBoard, 0)) {
      t->setText("On board {count}", {{"count", std::to_string(tally->onBoard)}});
      onBoard_.wrote(t, tally->onBoard, 0);
    }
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
