/*
 * Steps through a list of bus models, keeps the shown index in the saved settings and turns it
 * into the driven bus on confirmation. next and Previous switch the models through show, then call
 * chosen, which saves the index and refreshes the label. Browsing reaches locked bodies too;
 * ownership is tested in Select, the one place here that changes the driven body.
 */
#include "frontend/vehicleSelection.h"

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "state/BusDefinition.h"
#include "state/SaveKeys.h"
#include "state/SoundSwitch.h"

namespace frontend {

void vehicleSelection::onStart() {
  // A time scale of zero left by an earlier scene would carry on here, so it is set back to normal
  // speed; other values stay.
  if (eng::Time::timeScale() == 0.f) eng::Time::setTimeScale(1.f);
  // Each canvas has its own saved flag, and 1 means it stays hidden.
  if (eng::Prefs::getInt("canvas1") == 1) eng::setActive(Canvas1, false);
  if (eng::Prefs::getInt("canvas2") == 1) eng::setActive(Canvas2, false);
  if (eng::Prefs::getInt("canvas3") == 1) eng::setActive(Canvas3, false);
  applySoundSwitch();
  showName();
}

void vehicleSelection::showName() {
  eng::Text* t = busName.get();
  if (!t) return;
  const state::BusDefinition& b = state::BusDefinition::body(vehicle);
  static const char* shown[] = {"City bus", "Double-decker", "Minibus"};
  // Indexes 0 to 2 take their label from the table above, others the name in the definition.
  std::string name = vehicle >= 0 && vehicle < 3 ? shown[vehicle] : b.name;
  if (state::BusDefinition::owned(vehicle)) t->setText(name);
  else t->setText("{bus}  (locked: buy it in the garage)", {{"bus", name}});
}

void vehicleSelection::onFrame() {
  if (eng::Input::getKeyDown("Escape")) Back();
  // Read from the saved balance on each frame, so getmorecoins need not refresh the label itself.
  if (eng::Text* t = txtCoins.get()) t->text = std::to_string(eng::Prefs::getInt(state::keys::TotalCoins));
}

void vehicleSelection::show(int k, bool on) {
  // An index outside the list is ignored, so callers may pass one without checking it.
  if (k >= 0 && k < static_cast<int>(Vehicles.size())) eng::setActive(Vehicles[static_cast<size_t>(k)], on);
}

// Runs after every step, once vehicle holds its new value. The index is saved even for a body that
// is not owned.
void vehicleSelection::chosen() {
  selectedVehicleNo = vehicle;
  eng::Prefs::setInt(state::keys::VehicleNo, vehicle);
  eng::Log::info("Vehicle: " + std::to_string(vehicle));
  showName();
}

void vehicleSelection::next() {
  if (Vehicles.empty()) return;
  const int last = static_cast<int>(Vehicles.size()) - 1;
  // With three models last is 2: from 2 the ring goes to 0, from 1 it goes on to 2.
  if (vehicle >= last) {
    // Hiding comes before showing: with a single model both calls hit index 0, and the reverse
    // order would leave it hidden.
    show(last, false);
    vehicle = 0;
    show(0, true);
  } else {
    show(vehicle + 1, true);
    show(vehicle, false);
    ++vehicle;
  }
  chosen();
}

void vehicleSelection::Previous() {
  if (Vehicles.empty()) return;
  const int last = static_cast<int>(Vehicles.size()) - 1;
  // The mirror of next: with three models, 0 goes to 2 and 2 goes to 1. Here too the hide comes
  // first, for a list of one.
  if (vehicle <= 0) {
    show(0, false);
    vehicle = last;
    show(last, true);
  } else {
    show(vehicle - 1, true);
    show(vehicle, false);
    --vehicle;
  }
  chosen();
}

void vehicleSelection::Select() {
  // Leaves before the driven body or the scene changes. An index outside 0 to Count - 1 passes
  // this test and also skips setDriven, so the driven body stays as it was.
  if (vehicle >= 0 && vehicle < state::BusDefinition::Count && !state::BusDefinition::owned(vehicle)) {
    eng::setActive(lockedDia, true);  // a body not bought yet is not driven
    return;
  }
  if (vehicle >= 0 && vehicle < state::BusDefinition::Count) state::BusDefinition::setDriven(vehicle);
  eng::World::loadScene("ModeSelection");
  eng::setActive(loading, true);
  // Writes the last index recorded by chosen, or the field's initial value if the player has not
  // stepped through the models.
  eng::Prefs::setInt(state::keys::VehicleNo, selectedVehicleNo);
}

void vehicleSelection::Back() { eng::World::loadScene("mainMenu"); }
void vehicleSelection::close() { eng::setActive(insufficientDia, false); }
void vehicleSelection::openPaint() { eng::World::loadScene("paint"); }
void vehicleSelection::closeLocked() { eng::setActive(lockedDia, false); }
void vehicleSelection::openGarage() { eng::World::loadScene("garage"); }
void vehicleSelection::openCoins() { eng::setActive(insufficientDia, true); }

void vehicleSelection::getmorecoins() {
  eng::Prefs::setInt(state::keys::TotalCoins, eng::Prefs::getInt(state::keys::TotalCoins) + 100);
  eng::setActive(insufficientDia, false);
}

void vehicleSelection::bind(eng::Registry& reg) {
  reg.type<vehicleSelection>("vehicleSelection")
      .field("Vehicles", &vehicleSelection::Vehicles)
      .field("loading", &vehicleSelection::loading)
      .field("insufficientDia", &vehicleSelection::insufficientDia)
      .field("Canvas1", &vehicleSelection::Canvas1)
      .field("Canvas2", &vehicleSelection::Canvas2)
      .field("Canvas3", &vehicleSelection::Canvas3)
      .field("txtCoins", &vehicleSelection::txtCoins)
      .field("busName", &vehicleSelection::busName)
      .field("lockedDia", &vehicleSelection::lockedDia)
      .field("vehicle", &vehicleSelection::vehicle)
      .field("selectedVehicleNo", &vehicleSelection::selectedVehicleNo)
      .field("TotalCoins", &vehicleSelection::TotalCoins)
      .field("Bike1Price", &vehicleSelection::Bike1Price)
      .field("Bike2Price", &vehicleSelection::Bike2Price)
      .field("Bike3Price", &vehicleSelection::Bike3Price)
      .method("next", &vehicleSelection::next)
      .method("Previous", &vehicleSelection::Previous)
      .method("Select", &vehicleSelection::Select)
      .method("Back", &vehicleSelection::Back)
      .method("close", &vehicleSelection::close)
      .method("getmorecoins", &vehicleSelection::getmorecoins)
      .method("openCoins", &vehicleSelection::openCoins)
      .method("openPaint", &vehicleSelection::openPaint)
      .method("closeLocked", &vehicleSelection::closeLocked)
      .method("openGarage", &vehicleSelection::openGarage);
}

}  // namespace frontend
