/*
 * Drives the main menu, where most handlers are a single action: load a scene, open a page or
 * toggle a dialog. The sound switch is the part with state: the saved value, the two buttons and
 * the listener volume have to change together, and the start code brings the buttons in line with
 * the saved value. A static flag, which outlives the scene, tells the first menu visit of a run
 * from later ones.
 */
#include "frontend/maincontroller.h"

#include "ads/MineSDKManager.h"
#include "platform/core/Application.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "state/SaveKeys.h"
#include "state/SoundSwitch.h"

namespace frontend {

void maincontroller::onStart() {
  applySoundSwitch();
  // On later visits the flag is already set, so a mute chosen earlier in the run is kept.
  if (!dmusic) {
    eng::Prefs::setInt(state::keys::Sound, 1);
    dmusic = true;
  }
  // The button that is not shown stands for the state sound is in.
  const bool on = eng::Prefs::getInt(state::keys::Sound) == 1;
  // Exactly one of the two buttons is switched on: a saved 1 shows musicoff, and any other value
  // counts as off and shows musicon.
  eng::setActive(musicoff, on);
  eng::setActive(musicon, !on);
  ads::MineSDKManager::Instance()->ShowBanner("0");
}

void maincontroller::play() { eng::World::loadScene("selection"); }
// The application's identifier is appended directly, so storeDetailsUrl has to end right after
// "id=".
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

void maincontroller::musicOnn() {
  // The saved value carries the choice to later scenes, while the volume call below makes it heard
  // now; without that call the change would wait for the next applySoundSwitch().
  eng::Prefs::setInt(state::keys::Sound, 1);
  eng::setActive(musicoff, true);
  eng::setActive(musicon, false);
  eng::AudioListener::setVolume(1.f);
}

void maincontroller::musicOfff() {
  // This 0 lasts through later menu visits of the same run, because dmusic is set by then; the
  // boot scene turns it back into 1 at the next start.
  eng::Prefs::setInt(state::keys::Sound, 0);
  eng::setActive(musicoff, false);
  eng::setActive(musicon, true);
  eng::AudioListener::setVolume(0.f);
}

// Only opens the dialog: yes() does the quitting and no() closes the dialog again.
void maincontroller::exit() { eng::setActive(exitDia, true); }
void maincontroller::no() { eng::setActive(exitDia, false); }
void maincontroller::yes() { eng::Application::quit(); }
void maincontroller::openGarage() { eng::World::loadScene("garage"); }
void maincontroller::openControls() { eng::World::loadScene("controlLayout"); }

void maincontroller::bind(eng::Registry& reg) {
  // Scene buttons and scene-set fields are bound through these names, so a changed string has to
  // change in the scene data too.
  reg.type<maincontroller>("maincontroller")
      .field("car", &maincontroller::car)
      .field("mini", &maincontroller::mini)
      .field("truckpark", &maincontroller::truckpark)
      .field("armytruck", &maincontroller::armytruck)
      .field("settingDia", &maincontroller::settingDia)
      .field("musicoff", &maincontroller::musicoff)
      .field("musicon", &maincontroller::musicon)
      .field("lvlLoading", &maincontroller::lvlLoading)
      .field("exitDia", &maincontroller::exitDia)
      .field("storeDetailsUrl", &maincontroller::storeDetailsUrl)
      .field("privacyUrl", &maincontroller::privacyUrl)
      .field("moreAppUrl", &maincontroller::moreAppUrl)
      .field("miniPubUrl", &maincontroller::miniPubUrl)
      .field("truckGameUrl", &maincontroller::truckGameUrl)
      .field("carGameUrl", &maincontroller::carGameUrl)
      .field("armyGameUrl", &maincontroller::armyGameUrl)
      .field("busAGameUrl", &maincontroller::busAGameUrl)
      .field("truckParkingUrl", &maincontroller::truckParkingUrl)
      .method("play", &maincontroller::play)
      .method("rate", &maincontroller::rate)
      .method("privacy", &maincontroller::privacy)
      .method("moreApp", &maincontroller::moreApp)
      .method("miniPub", &maincontroller::miniPub)
      .method("truckGame", &maincontroller::truckGame)
      .method("carGame", &maincontroller::carGame)
      .method("armyGame", &maincontroller::armyGame)
      .method("busAGame", &maincontroller::busAGame)
      .method("truckParking", &maincontroller::truckParking)
      .method("settings", &maincontroller::settings)
      .method("settingclose", &maincontroller::settingclose)
      .method("musicOnn", &maincontroller::musicOnn)
      .method("musicOfff", &maincontroller::musicOfff)
      .method("exit", &maincontroller::exit)
      .method("no", &maincontroller::no)
      .method("yes", &maincontroller::yes)
      .method("openGarage", &maincontroller::openGarage)
      .method("openControls", &maincontroller::openControls);
  // dmusic belongs to the class and not to one menu object, so it is registered under its
  // qualified name, apart from the fields above.
  reg.staticField("maincontroller.dmusic", &maincontroller::dmusic);
}

}  // namespace frontend
