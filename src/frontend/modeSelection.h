// modeSelection: the mode list ("ModeSelection"): route missions open the
// route list "LevelPlay", parking missions the parking list "LevelSelection",
// back the bus selection; each shows the loading overlay. Three buttons open
// store pages of other games. The scene also holds the opponent lobby.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace frontend {

class modeSelection : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> load;  // loading overlay
  std::string miniPubUrl = "https://play.google.com/store/apps/details?id=com.citybus.minipub";
  std::string carGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.carracer";
  std::string bikeGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.bikerider";

  void onStart() override;
  void gamePlay();
  void gameParking();
  void back();
  void miniPub();
  void carGame();
  void bikeGame();
};

}  // namespace frontend
