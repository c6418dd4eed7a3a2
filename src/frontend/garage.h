// garage: the garage screen. Five buses stand in a row and camera views move
// between them ("Right", "Left": camera k for a move right from bus k, camera
// 8 - k for a move left from bus k; no wrap at the ends). Bus 0 is free; buses
// 1 to 4 are bought with the garage's coins ("coins") for 5000, 7000, 10000 and
// 12000, which sets "Bus" + n. Every button calls StoreFunction with its name;
// an unknown name does nothing. The coin text shows "coins" every frame.
// Completed levels pay into "coins" (LevelResult); the coins-short panel also
// offers a rewarded video worth VideoCoins (freeCoinsVideo).
// "select" makes the bus on display (or, when it is not bought, the last
// bought one shown) the bus driven: its body ("BusDriven") and its paint.
// Sits on the garage scene's canvas.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace frontend {

class garage : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static int BusIndex;  // the last bought (or free) bus put on display

  // 0 shown again on purchaseOK, 2 purchase confirmation, 3 coins short,
  // 4 transition shown on select; 1 unused.
  std::vector<eng::Handle<eng::GameObject>> Panels;
  std::vector<eng::Handle<eng::GameObject>> Buses;
  std::vector<eng::Handle<eng::GameObject>> cameras;   // 8 views
  std::vector<eng::Handle<eng::GameObject>> LockBtns;  // 0: bus 0 marker; 1..4 buy buttons
  eng::Handle<eng::GameObject> MainCam, loadingpanel, coinbar;
  int i = 0;  // the bus on display, 0 to 4
  eng::Handle<eng::Text> TotalCoins;
  int VideoCoins = 2500;

  void onStart() override;
  void onFrame() override;
  void StoreFunction(const std::string& Button);
  eng::Routine loading();
  void freeCoinsVideo();

  // Price of garage bus n (1 to 4) in "coins"; 0 for any other n.
  static int price(int n);

 private:
  void show(std::vector<eng::Handle<eng::GameObject>>& list, int k, bool on);
  void right();
  void left();
  void buy(int n);
  void drive();
};

}  // namespace frontend
