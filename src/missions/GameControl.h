// GameControl: the controller of the route mission scene "GamePlayScene".
// The scene file puts one on a controller object and owns it; it ends with the
// scene. At creation it builds the route level in play (level root, instruction
// panel, bus at the start point, paint); at start it releases the bus and starts
// the countdown; every frame it counts down; its public operations serve the
// buttons of the driving screen, the pause panel and the result panels.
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

class GameControl : public eng::Behaviour, public state::shared::GameControl {
 public:
  static void bind(eng::Registry& reg);

  // Shared across scenes for the whole run (isTimer, which the ad panels turn
  // off, is in state/SharedStatics.h; addtime is defined in missions/Statics.cpp).
  static float addtime;  // seconds added to the countdown at the next start

  // --- scene-set fields ---
  // Bus textures (names) for paint schemes 0 to 4.
  std::string texVehicle1, texVehicle2, texVehicle3, texVehicle4, texVehicle5;
  std::vector<eng::MaterialRef> mat1;                  // [0] is the bus body material
  std::vector<eng::Handle<eng::GameObject>> Levels;    // level roots, [n-1] for route level n
  std::vector<eng::Handle<eng::GameObject>> position;  // start points
  std::vector<eng::Handle<eng::GameObject>> job;       // instruction panels
  eng::Handle<eng::GameObject> lvlLoading;             // loading overlay
  eng::Handle<eng::GameObject> AdLoadingSprite;        // shown during the second before the pause panel
  eng::Handle<eng::GameObject> btnNext;                // next button of the complete panel
  eng::Handle<eng::GameObject> pauseDia;               // pause panel
  eng::Handle<eng::GameObject> buttons;                // button driving controls
  eng::Handle<eng::GameObject> streeng;                // steering wheel driving controls
  eng::Handle<eng::AudioSource> m_MyAudioSource;       // click of the instruction panel's OK
  eng::Handle<eng::Text> timerText;                    // countdown display
  eng::Handle<eng::GameObject> addTime;                // time-up panel
  eng::Handle<eng::GameObject> controlsCanvas;         // present in the scene, not used here
  eng::Handle<eng::GameObject> bus;                    // present in the scene, not used here
  // Store pages of the maker's other games, opened by the link buttons.
  std::string miniPubUrl = "https://play.google.com/store/apps/details?id=com.citybus.minipub";
  std::string truckGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.truckdriver";
  std::string busAGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.busadventure";
  std::string truckParkingUrl = "https://play.google.com/store/apps/details?id=com.citybus.truckparking";

  // Seconds left on the countdown; 90 when the controller is made.
  float timer = 90.f;

  // --- public operations (buttons) ---
  void okButon();
  void restart();
  void restart1();
  void AdsAddTim();
  void AddTimer(int seconds);
  void pause();
  void resume();
  void next();
  void level();
  void home();
  void AdsLoading();
  void btns();
  void strng();
  void miniPub();
  void truckGame();
  void busAGame();
  void truckParking();

  // --- routines (scaled time) ---
  eng::Routine pauseLater();     // 1 s, then the pause panel over a frozen game
  eng::Routine loadNext();       // 2 s, then the next level of the chain
  eng::Routine AdsLoadingoff();  // 1.5 s, then hides AdLoadingSprite

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  void buildLevel();
  void paintBus();
};

}  // namespace mission
