// OilTankScript: the route bus's fuel tank and the fuel station dialogs. The
// scene file puts it on the driving screen of "GamePlayScene" and owns it.
// Every frame (whatever the time scale) it burns one unit of fuel, shows the
// gauge and the low-fuel warning, and freezes the bus (the object tagged
// "Player") while the tank is empty; its public operations serve the purchase,
// free refill, give-up and close buttons. The fuel dialogs are modal panels;
// one that opened over a pause panel keeps the game frozen while it is up,
// its buttons' waits run in real time then, and the game goes on once the
// last dialog closes.
#pragma once
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace world {

class OilTankScript : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // Fuel units; static, so fuel left at the end of one route level carries into
  // the next level of the same run. 4000 at program start.
  static int counter;

  // --- scene-set fields ---
  eng::Handle<eng::Slider> OilTankSlider;          // fuel gauge (a full tank is 8000)
  eng::Handle<eng::Slider> OilFillSlider;          // amount to buy
  eng::Handle<eng::Text> OilFillSlidervalue;       // price of that amount in coins
  int fuleincrement = 0;                           // the amount to buy, from OilFillSlider every frame
  std::vector<eng::Handle<eng::GameObject>> gas;   // [0] with fuel, [1] when empty
  std::vector<eng::Handle<eng::GameObject>> brak;  // same rule
  eng::Handle<eng::GameObject> waring;             // low-fuel warning
  eng::Handle<eng::GameObject> waringLst;          // empty-tank dialog
  eng::Handle<eng::GameObject> oilDia;             // fuel purchase dialog
  eng::Handle<eng::GameObject> filDai;             // a further fuel dialog
  eng::Handle<eng::GameObject> oilWar;             // "not enough coins"
  eng::Handle<eng::GameObject> inter;              // "no internet"
  eng::Handle<eng::GameObject> failDial;           // level-failed dialog of giving up
  eng::Handle<eng::AudioSource> m_MyAudioSource;   // button sound

  // --- public operations (buttons) ---
  void PetrolFill();      // buy fuleincrement units for fuleincrement / 8 coins
  void Rewardedbutton();  // free refill of 4000 units 2 s later, when online
  void skipFail();        // give up the level
  void okb();             // close every fuel dialog, release the bus
  void oilfil();          // "not enough coins" for 1.5 s
  void delayinfule();     // the refill itself (2 s after Rewardedbutton)

  // The waits the dialog buttons start: in scaled time, or in real time when
  // the button was pressed with the game frozen.
  eng::Routine refillLater();  // 2 s, then delayinfule
  eng::Routine oiloff();       // 1.5 s, hides oilWar

  void onFrame() override;

 private:
  void click();
  void backToPlay();
  void setPedals(bool hasFuel);
};

}  // namespace world
