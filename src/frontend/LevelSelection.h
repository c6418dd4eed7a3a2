// LevelSelection: the parking level list ("LevelSelection"). Opening it shows
// which levels are open ("NewLevel" + n opens level n + 1). Levels(num) starts
// parking level num: the loading overlay shows, the number goes to LevelNo and
// "GameParking" loads 1 s later. Unlock(num) opens a locked level after a
// completed rewarded video. Back returns to the mode list. Sits on the list's
// canvas.
#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "state/SharedStatics.h"

namespace frontend {

// LevelNo (the parking level in play) lives in state/SharedStatics.h.
class LevelSelection : public eng::Behaviour, public state::shared::LevelSelection {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::GameObject>> LockImages;
  eng::Handle<eng::GameObject> Loading;
  eng::Handle<eng::AudioSource> audioClick;
  std::string truckGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.truckdriver";
  std::string carGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.carracer";

  void onStart() override;
  void Levels(int num);
  void Unlock(int num);
  void Backbtn();
  void truckGame();
  void carGame();
  void refreshLocks();
  eng::Routine startLevel();
};

}  // namespace frontend
