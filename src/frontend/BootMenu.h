// BootMenu: the start screen of this build, standing in for the main menu and
// the level lists until they come: one button per route level and one for the
// test track. Choosing a route level does what the route list does: it stores
// the level number, shows the loading overlay and loads "GamePlayScene" 1 s
// later. Sits on the boot scene's canvas.
#pragma once
#include "platform/core/Behaviour.h"

class BootMenu : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> loading;  // overlay shown while the level loads

  void onStart() override;
  void PlayRoute(int level);
  void TestTrack();

 private:
  eng::Routine loadAfter(std::string scene);
};
