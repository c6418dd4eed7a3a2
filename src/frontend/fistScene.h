// fistScene: the boot scene's script. At start it runs the game at normal
// speed, turns the sound switch on when it reads 0, hides the privacy consent
// panel and starts the boot routine: the loading bar's animator is switched on
// and, 4 s of real time later, "mainMenu" loads. Accepting the consent
// panel saves "permission" = 1 and starts a second boot routine (the first to
// finish loads the menu). It also puts the paint scheme saved in an earlier run
// back into colorSelection1.selectedVehicleNo, so the bus carries the saved
// paint without a visit to the paint screen.
// Sits on the boot scene's canvas; lives and dies with the boot scene.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace frontend {

class fistScene : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> permissionpannel;  // privacy consent panel
  eng::Handle<eng::GameObject> fillbar;           // loading bar; its Animator is switched on
  std::string privacyUrl = "https://citybus-games.example.com/privacy.html";

  void onStart() override;
  void acceptpermission();
  void viewpermissions();
  eng::Routine boot();
};

}  // namespace frontend
