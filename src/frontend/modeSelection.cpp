/*
 * Sends the player from the mode choice to one of two level lists or back to the bus selection,
 * showing an overlay with each change of scene; the remaining buttons open web pages.
 */
#include "frontend/modeSelection.h"

#include "platform/core/Application.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "state/SoundSwitch.h"

namespace frontend {

void modeSelection::onStart() { applySoundSwitch(); }

void modeSelection::gamePlay() {
  eng::World::loadScene("LevelPlay");
  // The overlay is switched on after the load request, so it can be seen only while the old scene
  // is still there once that call returns.
  eng::setActive(load, true);
}
void modeSelection::gameParking() {
  // The parking mode has its own list scene; the route levels are listed in "LevelPlay".
  eng::World::loadScene("LevelSelection");
  eng::setActive(load, true);
}
void modeSelection::back() {
  eng::World::loadScene("selection");
  eng::setActive(load, true);
}
void modeSelection::miniPub() { eng::Application::openURL(miniPubUrl); }
void modeSelection::carGame() { eng::Application::openURL(carGameUrl); }
void modeSelection::bikeGame() { eng::Application::openURL(bikeGameUrl); }

void modeSelection::bind(eng::Registry& reg) {
  reg.type<modeSelection>("modeSelection")
      .field("load", &modeSelection::load)
      .field("miniPubUrl", &modeSelection::miniPubUrl)
      .field("carGameUrl", &modeSelection::carGameUrl)
      .field("bikeGameUrl", &modeSelection::bikeGameUrl)
      .method("gamePlay", &modeSelection::gamePlay)
      .method("gameParking", &modeSelection::gameParking)
      .method("back", &modeSelection::back)
      .method("miniPub", &modeSelection::miniPub)
      .method("carGame", &modeSelection::carGame)
      .method("bikeGame", &modeSelection::bikeGame);
}

}  // namespace frontend
