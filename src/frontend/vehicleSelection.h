// vehicleSelection: the bus selection screen ("selection"). One bus model of
// Vehicles is shown at a time; next and Previous step through them in a ring
// and save the index in "VehicleNo"; Select goes on to "ModeSelection"; Back
// (also the back key) returns to "mainMenu". getmorecoins adds 100 to
// "TotalCoins", the balance that pays for fuel, which txtCoins shows.
// The models are the bodies of BusDefinition in ring order: Select makes the
// body on display the one driven ("BusDriven") when the player owns it (a
// garage bus of that body is bought); a body not owned yet shows its lock
// and Select opens lockedDia, which leads to the garage.
// Sits on the selection screen's canvas.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace frontend {

class vehicleSelection : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::GameObject>> Vehicles;
  eng::Handle<eng::GameObject> loading;          // overlay shown on Select
  eng::Handle<eng::GameObject> insufficientDia;  // coins dialog
  eng::Handle<eng::GameObject> Canvas1, Canvas2, Canvas3;
  eng::Handle<eng::Text> txtCoins;
  eng::Handle<eng::Text> busName;          // the body on display, and whether it is locked
  eng::Handle<eng::GameObject> lockedDia;  // "buy it in the garage" dialog
  int vehicle = 0;
  int selectedVehicleNo = 0;
  int TotalCoins = 0;
  int Bike1Price = 0, Bike2Price = 0, Bike3Price = 0;

  void onStart() override;
  void onFrame() override;
  void next();
  void Previous();
  void Select();
  void Back();
  void close();
  void getmorecoins();
  // The coin bar's "+": opens the coins dialog.
  void openCoins();
  // The paint screen.
  void openPaint();
  // The locked dialog: close it, or go to the garage.
  void closeLocked();
  void openGarage();

 private:
  void show(int k, bool on);
  void chosen();
  void showName();
};

}  // namespace frontend
