// Registrations of the front end's screens: boot, loading, menus, bus
// selection and garage, paint, mode and level lists, lobby, and the sound
// keepers.
#include "frontend/AppPaused.h"
#include "frontend/AudioSystem.h"
#include "frontend/CarTexture.h"
#include "frontend/Loading.h"
#include "frontend/LoadingBarFill.h"
#include "frontend/SettingsChoices.h"
#include "frontend/LevelSelection.h"
#include "frontend/OnlinePlayerSelection.h"
#include "frontend/SoundController.h"
#include "frontend/ausiosoundscript.h"
#include "frontend/colorSelection1.h"
#include "frontend/fistScene.h"
#include "frontend/garage.h"
#include "frontend/levelPlay.h"
#include "frontend/loadingON.h"
#include "frontend/maincontroller.h"
#include "frontend/modeSelection.h"
#include "frontend/selcScne.h"
#include "frontend/ShowroomBus.h"
#include "frontend/Turntable.h"
#include "frontend/vehicleRotate.h"
#include "frontend/vehicleSelection.h"
#include "platform/core/Registry.h"

void registerFrontendStatics(eng::Registry& reg);  // frontend/Statics.cpp

void registerFrontendTypes(eng::Registry& reg) {
  registerFrontendStatics(reg);
  reg.type<fistScene>("fistScene")
      .field("permissionpannel", &fistScene::permissionpannel)
      .field("fillbar", &fistScene::fillbar)
      .field("privacyUrl", &fistScene::privacyUrl)
      .method("acceptpermission", &fistScene::acceptpermission)
      .method("viewpermissions", &fistScene::viewpermissions)
      .routine("boot", &fistScene::boot);
  reg.type<LoadingBarFill>("LoadingBarFill")
      .field("seconds", &LoadingBarFill::seconds)
      .field("realTime", &LoadingBarFill::realTime);
  reg.type<loadingON>("loadingON").routine("loading", &loadingON::loading);
  reg.type<Loading>("Loading").field("SceneName", &Loading::SceneName).routine("wait", &Loading::wait);
  reg.type<selcScne>("selcScne").method("selet", &selcScne::selet).method("back", &selcScne::back);
  reg.type<ausiosoundscript>("ausiosoundscript");
  reg.type<SoundController>("SoundController");
  reg.type<AudioSystem>("AudioSystem")
      .field("Music", &AudioSystem::Music)
      .field("Sound", &AudioSystem::Sound)
      .field("MusicClip", &AudioSystem::MusicClip)
      .field("SoundClip", &AudioSystem::SoundClip)
      .field("S", &AudioSystem::S)
      .field("volumessss", &AudioSystem::volumessss)
      .method("Button", &AudioSystem::Button);
  reg.type<AudioSystemSet>("AudioSystemSet")
      .field("MusicClip", &AudioSystemSet::MusicClip)
      .field("SoundClip", &AudioSystemSet::SoundClip)
      .field("SoundClipS", &AudioSystemSet::SoundClipS)
      .field("Gameplay", &AudioSystemSet::Gameplay);
  reg.type<AppPaused>("AppPaused").field("isPaused", &AppPaused::isPaused);

  reg.type<SettingsChoices>("SettingsChoices")
      .field("steeringButtons", &SettingsChoices::steeringButtons)
      .field("tiltButton", &SettingsChoices::tiltButton)
      .field("calibrateButton", &SettingsChoices::calibrateButton)
      .field("sensitivitySlider", &SettingsChoices::sensitivitySlider)
      .field("sensitivityText", &SettingsChoices::sensitivityText)
      .field("speedButtons", &SettingsChoices::speedButtons)
      .field("viewButtons", &SettingsChoices::viewButtons)
      .field("languageButtons", &SettingsChoices::languageButtons)
      .field("chosenColor", &SettingsChoices::chosenColor)
      .field("otherColor", &SettingsChoices::otherColor)
      .method("SetSteering", &SettingsChoices::SetSteering)
      .method("Calibrate", &SettingsChoices::Calibrate)
      .method("SetSensitivity", &SettingsChoices::SetSensitivity)
      .method("SetSpeedUnit", &SettingsChoices::SetSpeedUnit)
      .method("SetView", &SettingsChoices::SetView)
      .method("SetLanguage", &SettingsChoices::SetLanguage);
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
  reg.type<GameAdsLinks>("GameAdsLinks")
      .field("url", &GameAdsLinks::url)
      .method("CarStunt_GameLink", &GameAdsLinks::CarStunt_GameLink);

  reg.type<vehicleSelection>("vehicleSelection")
      .field("Vehicles", &vehicleSelection::Vehicles)
      .field("loading", &vehicleSelection::loading)
      .field("insufficientDia", &vehicleSelection::insufficientDia)
      .field("Canvas1", &vehicleSelection::Canvas1)
      .field("Canvas2", &vehicleSelection::Canvas2)
      .field("Canvas3", &vehicleSelection::Canvas3)
      .field("txtCoins", &vehicleSelection::txtCoins)
      .field("busName", &vehicleSelection::busName)
      .field("lockedDia", &vehicleSelection::lockedDia)
      .field("vehicle", &vehicleSelection::vehicle)
      .field("selectedVehicleNo", &vehicleSelection::selectedVehicleNo)
      .field("TotalCoins", &vehicleSelection::TotalCoins)
      .field("Bike1Price", &vehicleSelection::Bike1Price)
      .field("Bike2Price", &vehicleSelection::Bike2Price)
      .field("Bike3Price", &vehicleSelection::Bike3Price)
      .method("next", &vehicleSelection::next)
      .method("Previous", &vehicleSelection::Previous)
      .method("Select", &vehicleSelection::Select)
      .method("Back", &vehicleSelection::Back)
      .method("close", &vehicleSelection::close)
      .method("getmorecoins", &vehicleSelection::getmorecoins)
      .method("openCoins", &vehicleSelection::openCoins)
      .method("openPaint", &vehicleSelection::openPaint)
      .method("closeLocked", &vehicleSelection::closeLocked)
      .method("openGarage", &vehicleSelection::openGarage);
  reg.type<garage>("garage")
      .field("Panels", &garage::Panels)
      .field("Buses", &garage::Buses)
      .field("cameras", &garage::cameras)
      .field("LockBtns", &garage::LockBtns)
      .field("MainCam", &garage::MainCam)
      .field("loadingpanel", &garage::loadingpanel)
      .field("coinbar", &garage::coinbar)
      .field("i", &garage::i)
      .field("TotalCoins", &garage::TotalCoins)
      .field("VideoCoins", &garage::VideoCoins)
      .method("StoreFunction", &garage::StoreFunction)
      .method("freeCoinsVideo", &garage::freeCoinsVideo)
      .routine("loading", &garage::loading);
  reg.type<vehicleRotate>("vehicleRotate");
  reg.type<ShowroomBus>("ShowroomBus")
      .field("body", &ShowroomBus::body)
      .field("garageBus", &ShowroomBus::garageBus)
      .field("built", &ShowroomBus::built);
  reg.type<Turntable>("Turntable").field("degreesPerSecond", &Turntable::degreesPerSecond).field("axis", &Turntable::axis);

  reg.type<colorSelection1>("colorSelection1")
      .field("mat", &colorSelection1::mat)
      .field("sond", &colorSelection1::sond)
      .field("bTick", &colorSelection1::bTick)
      .field("rTick", &colorSelection1::rTick)
      .field("gTick", &colorSelection1::gTick)
      .field("yTick", &colorSelection1::yTick)
      .field("cTick", &colorSelection1::cTick)
      .field("texVehicle1", &colorSelection1::texVehicle1)
      .field("texVehicle2", &colorSelection1::texVehicle2)
      .field("texVehicle3", &colorSelection1::texVehicle3)
      .field("texVehicle4", &colorSelection1::texVehicle4)
      .field("texVehicle5", &colorSelection1::texVehicle5)
      .field("numInters", &colorSelection1::numInters)
      .method("colRed", &colorSelection1::colRed)
      .method("colgren", &colorSelection1::colgren)
      .method("colpurpal", &colorSelection1::colpurpal)
      .method("colyellow", &colorSelection1::colyellow)
      .method("colblue", &colorSelection1::colblue)
      .method("back", &colorSelection1::back);
  reg.type<colorSelection>("colorSelection")
      .field("mat", &colorSelection::mat)
      .field("sond", &colorSelection::sond)
      .method("colRed", &colorSelection::colRed)
      .method("colgren", &colorSelection::colgren)
      .method("colpurpal", &colorSelection::colpurpal)
      .method("colyellow", &colorSelection::colyellow)
      .method("colblue", &colorSelection::colblue)
      .method("sondONff", &colorSelection::sondONff)
      .method("sondOff", &colorSelection::sondOff);
  reg.type<CarTexture>("CarTexture")
      .field("mat1", &CarTexture::mat1)
      .field("mat2", &CarTexture::mat2)
      .field("mat3", &CarTexture::mat3)
      .field("mat4", &CarTexture::mat4)
      .field("col1", &CarTexture::col1)
      .field("col2", &CarTexture::col2)
      .field("col3", &CarTexture::col3)
      .field("col4", &CarTexture::col4)
      .field("endPointCar", &CarTexture::endPointCar)
      .field("fan", &CarTexture::fan)
      .method("ChangeRandomTextures", &CarTexture::ChangeRandomTextures);
  reg.type<GroundTextures>("GroundTextures")
      .field("mat1", &GroundTextures::mat1)
      .field("mat2", &GroundTextures::mat2)
      .field("mat3", &GroundTextures::mat3)
      .field("mat4", &GroundTextures::mat4)
      .field("mat5", &GroundTextures::mat5)
      .field("mat6", &GroundTextures::mat6)
      .method("ChangeRandomTextures", &GroundTextures::ChangeRandomTextures);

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
  reg.type<levelPlay>("levelPlay")
      .field("LockImages", &levelPlay::LockImages)
      .field("Loading", &levelPlay::Loading)
      .field("audioClick", &levelPlay::audioClick)
      .field("shotingGameUrl", &levelPlay::shotingGameUrl)
      .field("carGameUrl", &levelPlay::carGameUrl)
      .field("armyGameUrl", &levelPlay::armyGameUrl)
      .field("truckParkingUrl", &levelPlay::truckParkingUrl)
      .method("Levels", &levelPlay::Levels)
      .method("Unlock", &levelPlay::Unlock)
      .method("Backbtn", &levelPlay::Backbtn)
      .method("shotingGame", &levelPlay::shotingGame)
      .method("carGame", &levelPlay::carGame)
      .method("armyGame", &levelPlay::armyGame)
      .method("truckParking", &levelPlay::truckParking)
      .routine("startLevel", &levelPlay::startLevel);
  reg.type<LevelSelection>("LevelSelection")
      .field("LockImages", &LevelSelection::LockImages)
      .field("Loading", &LevelSelection::Loading)
      .field("audioClick", &LevelSelection::audioClick)
      .field("truckGameUrl", &LevelSelection::truckGameUrl)
      .field("carGameUrl", &LevelSelection::carGameUrl)
      .method("Levels", &LevelSelection::Levels)
      .method("Unlock", &LevelSelection::Unlock)
      .method("Backbtn", &LevelSelection::Backbtn)
      .method("truckGame", &LevelSelection::truckGame)
      .method("carGame", &LevelSelection::carGame)
      .routine("startLevel", &LevelSelection::startLevel);
  reg.type<LevelLockImages>("LevelLockImages").field("levels", &LevelLockImages::levels);
  reg.type<OnlinePlayerSelection>("OnlinePlayerSelection")
      .field("AiPlayers", &OnlinePlayerSelection::AiPlayers)
      .field("PlayerName", &OnlinePlayerSelection::PlayerName)
      .field("AiName", &OnlinePlayerSelection::AiName)
      .field("AiNames", &OnlinePlayerSelection::AiNames)
      .field("pick", &OnlinePlayerSelection::pick)
      .method("SelectRandomAi", &OnlinePlayerSelection::SelectRandomAi)
      .routine("cycle", &OnlinePlayerSelection::cycle);
}
