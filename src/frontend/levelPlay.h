// levelPlay: the route level list ("LevelPlay"). Opening it marks
// "LevelOpens", shows which levels are open ("level" + n opens level n + 1),
// and asks for a banner and an interstitial. Levels(num) starts route level
// num: the level number goes to LevelNo1 and "CurrentLevels", the loading
// overlay shows and "GamePlayScene" loads 1 s later. Unlock(num) opens a
// locked level after a completed rewarded video. Back returns to the bus
// selection. Sits on the list's canvas.
#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "state/SharedStatics.h"

namespace frontend {

// LevelNo1 (the route level in play) lives in state/SharedStatics.h.
class levelPlay : public eng::Behaviour, public state::shared::levelPlay {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::GameObject>> LockImages;  // n: the lock of level n + 1
  eng::Handle<eng::GameObject> Loading;                  // loading overlay
  eng::Handle<eng::AudioSource> audioClick;
  std::string shotingGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.shooter";
  std::string carGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.carracer";
  std::string armyGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.armytransport";
  std::string truckParkingUrl = "https://play.google.com/store/apps/details?id=com.citybus.truckparking";

  void onStart() override;
  void Levels(int num);
  void Unlock(int num);
  void Backbtn();
  void shotingGame();
  void carGame();
  void armyGame();
  void truckParking();
  void refreshLocks();
  eng::Routine startLevel();
};

}  // namespace frontend
