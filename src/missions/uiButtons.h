// uiButtons: the controller of the parking mission scene "GameParking". The
// scene file puts one on a controller object and owns it; it ends with the
// scene. At creation it paints the bus, switches on the parking level in play
// (its level root and its bay set) and puts the bus at the level's start point;
// at start it runs the countdown; its public operations serve the buttons of
// the driving screen, the pause panel and the result panels.
#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Text.h"
#include "state/SharedStatics.h"

namespace mission {

class uiButtons : public eng::Behaviour, public state::shared::uiButtons {
 public:
  static void bind(eng::Registry& reg);

  // Shared across scenes for the whole run (isTimer, which the ad panels turn
  // off, is in state/SharedStatics.h; addtime is defined in missions/Statics.cpp).
  static float addtime;  // seconds added to the parking countdown at the next start

  // --- scene-set fields ---
  std::string texVehicle1, texVehicle2, texVehicle3, texVehicle4, texVehicle5;  // bus textures, schemes 0..4
  std::vector<eng::MaterialRef> mat1;                                           // [0] is the bus body material
  std::vector<eng::Handle<eng::GameObject>> Levels;    // level roots, [n-1] for parking level n
  std::vector<eng::Handle<eng::GameObject>> position;  // start points
  std::vector<eng::Handle<eng::GameObject>> parking;   // the five bay sets; level n uses [(n-1) mod 5]
  eng::Handle<eng::GameObject> pauseDia;               // pause panel
  eng::Handle<eng::GameObject> compDia;                // level-complete panel
  eng::Handle<eng::GameObject> buttons;                // button driving controls
  eng::Handle<eng::GameObject> streeng;                // steering wheel driving controls
  eng::Handle<eng::GameObject> advertisementpannel;    // shown during the second before the pause panel
  eng::Handle<eng::GameObject> lodo;                   // loading overlay
  eng::Handle<eng::GameObject> btnNext;                // next button of the complete panel
  eng::Handle<eng::GameObject> audioSour;              // horn sound object, active while the horn is held
  eng::Handle<eng::AudioSource> audioClick;            // click sound
  eng::Handle<eng::Text> timerText;                    // countdown display
  eng::Handle<eng::GameObject> addTime;                // time-up panel
  eng::Handle<eng::AudioSource> m_MyAudioSource;       // present in the scene, not used here
  eng::Handle<eng::AudioSource> soundBg;               // present in the scene, not used here
  eng::Handle<eng::GameObject> failedDia;              // present in the scene, not used here
  // Store pages of the maker's other games, opened by the link buttons.
  std::string carGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.cardriver";
  std::string armyGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.armytruck";
  std::string busAGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.busadventure";
  std::string truckParkingUrl = "https://play.google.com/store/apps/details?id=com.citybus.truckparking";

  // Seconds left on the countdown; 90 when the controller is made.
  float timer = 90.f;

  // --- public operations (buttons) ---
  void restart();
  void restart1();
  void AdsAddTim();
  void AddTimer(int seconds);
  void pause();
  void resume();
  void next();
  void nextlevel();
  void main();
  void btns();
  void strng();
  void beepUp();
  void beepDown();
  void carGame();
  void armyGame();
  void busAGame();
  void truckParking();

  // --- routines (scaled time) ---
  eng::Routine pauseLater();  // 1 s, then the pause panel over a frozen game
  eng::Routine loadNext();    // 2 s, then the route level that follows

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

  // The index of the bay set parking level n uses (its car park, LevelChain::carParkOf, less one), or -1 for no parking
  // level.
  static int baySetOf(int n);

 private:
  void click();
  void paintBus();
  void buildLevel();
};

}  // namespace mission
