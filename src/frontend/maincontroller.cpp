/*
 * Serves the main menu's buttons, which load scenes, open pages or toggle dialogs. The sound state
 * sits in three places that the two music handlers change together: the saved key, the pair of
 * buttons and the listener volume. At start the buttons are set from the saved key, after a
 * once-per-run reset guarded by the static dmusic.
 */
#include "frontend/maincontroller.h"

#include "ads/MineSDKManager.h"
#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "state/SaveKeys.h"
#include "state/SoundSwitch.h"

void maincontroller::onStart() {
  applySoundSwitch();
  // The flag is static and outlives the scene, so a later return to the menu keeps a sound-off
  // choice made in this run.
  if (!dmusic) {
    eng::Prefs::setInt(keys::Sound, 1);
    dmusic = true;
  }
  // The button that is not shown stands for the state sound is in.
  const bool on = eng::Prefs::getInt(keys::Sound) == 1;
  eng::setActive(musicoff, on);
  eng::setActive(musicon, !on);
  MineSDKManager::Instance()->ShowBanner("0");
}

void maincontroller::play() { eng::World::loadScene("selection"); }
// The application's own identifier completes the address, so the field must end where the id
// begins.
void maincontroller::rate() { eng::Application::openURL(storeDetailsUrl + eng::Application::identifier()); }
void maincontroller::privacy() { eng::Application::openURL(privacyUrl); }
void maincontroller::moreApp() { eng::Application::openURL(moreAppUrl); }
void maincontroller::miniPub() { eng::Application::openURL(miniPubUrl); }
void maincontroller::truckGame() { eng::Application::openURL(truckGameUrl); }
void maincontroller::carGame() { eng::Application::openURL(carGameUrl); }
void maincontroller::armyGame() { eng::Application::openURL(armyGameUrl); }
void maincontroller::busAGame() { eng::Application::openURL(busAGameUrl); }
void maincontroller::truckParking() { eng::Application::openURL(truckParkingUrl); }
void maincontroller::settings() { eng::setActive(settingDia, true); }
void maincontroller::settingclose() { eng::setActive(settingDia, false); }

// The key keeps the choice for later, while the volume changes what is heard now.
void maincontroller::musicOnn() {
  eng::Prefs::setInt(keys::Sound, 1);
  eng::setActive(musicoff, true);
  eng::setActive(musicon, false);
  eng::AudioListener::setVolume(1.f);
}

void maincontroller::musicOfff() {
  eng::Prefs::setInt(keys::Sound, 0);
  eng::setActive(musicoff, false);
  eng::setActive(musicon, true);
  eng::AudioListener::setVolume(0.f);
}

// This only asks: yes quits, and no closes the dialog again.
void maincontroller::exit() { eng::setActive(exitDia, true); }
void maincontroller::no() { eng::setActive(exitDia, false); }
void maincontroller::yes() { eng::Application::quit(); }
void maincontroller::openGarage() { eng::World::loadScene("garage"); }
void maincontroller::openControls() { eng::World::loadScene("controlLayout"); }

void GameAdsLinks::CarStunt_GameLink() { eng::Application::openURL(url); }
