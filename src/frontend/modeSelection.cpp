/*
 * Applies the saved sound switch at start and sends the mode buttons to their scenes. Each scene
 * button requests its load and then shows the one shared overlay.
 */
#include "frontend/modeSelection.h"

#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "state/SoundSwitch.h"

void modeSelection::onStart() { applySoundSwitch(); }

void modeSelection::gamePlay() {
  eng::World::loadScene("LevelPlay");
  eng::setActive(load, true);
}
void modeSelection::gameParking() {
  eng::World::loadScene("LevelSelection");
  eng::setActive(load, true);
}
void modeSelection::back() {
  eng::World::loadScene("selection");
  eng::setActive(load, true);
}
// The link buttons load no scene and leave the overlay alone.
void modeSelection::miniPub() { eng::Application::openURL(miniPubUrl); }
void modeSelection::carGame() { eng::Application::openURL(carGameUrl); }
void modeSelection::bikeGame() { eng::Application::openURL(bikeGameUrl); }
