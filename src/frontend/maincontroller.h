// maincontroller: the main menu ("mainMenu"): play, the settings dialog with
// the sound switch, the exit dialog, and the buttons that open web pages (this
// game's store page, the privacy page, the maker's list of games and six of
// its other games), plus the ways into the garage and the control layout
// editor. At start it applies the saved sound switch, forces "Sound" = 1 on the
// first visit of a run, and asks for a banner. All operations are bound to
// buttons in the scene; the addresses are configuration (scene-set fields).
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace frontend {

class maincontroller : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static bool dmusic;  // the main menu has already forced "Sound" to 1 in this run

  eng::Handle<eng::GameObject> car, mini, truckpark, armytruck;  // promotion tiles
  eng::Handle<eng::GameObject> settingDia, musicoff, musicon, lvlLoading, exitDia;

  std::string storeDetailsUrl = "https://play.google.com/store/apps/details?id=";
  std::string privacyUrl = "https://citybus-games.example.com/privacy.html";
  std::string moreAppUrl = "https://play.google.com/store/apps/developer?id=City+Bus+Games";
  std::string miniPubUrl = "https://play.google.com/store/apps/details?id=com.citybus.minipub";
  std::string truckGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.truckdriver";
  std::string carGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.carracer";
  std::string armyGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.armytransport";
  std::string busAGameUrl = "https://play.google.com/store/apps/details?id=com.citybus.busadventure";
  std::string truckParkingUrl = "https://play.google.com/store/apps/details?id=com.citybus.truckparking";

  void onStart() override;

  void play();
  void rate();
  void privacy();
  void moreApp();
  void miniPub();
  void truckGame();
  void carGame();
  void armyGame();
  void busAGame();
  void truckParking();
  void settings();
  void settingclose();
  void musicOnn();
  void musicOfff();
  void exit();
  void no();
  void yes();
  // The garage and the control layout editor scenes.
  void openGarage();
  void openControls();
};

}  // namespace frontend
