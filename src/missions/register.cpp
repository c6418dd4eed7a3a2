// Registrations of the route and parking mission scripts: component types with their
// scene-set fields, public operations and routines.
#include "missions/AddTime.h"
#include "missions/AddTime1.h"
#include "missions/BusBody.h"
#include "missions/GameControl.h"
#include "missions/HealthBar.h"
#include "missions/DriveHud.h"
#include "missions/FailReason.h"
#include "missions/HealthParking.h"
#include "missions/HitCue.h"
#include "missions/Objective.h"
#include "missions/RouteTally.h"
#include "missions/LevelResult.h"
#include "missions/Player.h"
#include "missions/ResultNames.h"
#include "missions/uiButtons.h"
#include "platform/core/Registry.h"

void registerMissionsStatics(eng::Registry& reg);  // missions/Statics.cpp
void registerCameraTypes(eng::Registry& reg);      // missions/registerCameras.cpp

void registerMissionsTypes(eng::Registry& reg) {
  registerMissionsStatics(reg);
  registerCameraTypes(reg);
  reg.type<BusBody>("BusBody").field("body", &BusBody::body).field("built", &BusBody::built);
  reg.type<LevelResult>("LevelResult")
      .field("timeText", &LevelResult::timeText)
      .field("hitsText", &LevelResult::hitsText)
      .field("coinsText", &LevelResult::coinsText)
      .field("stars", &LevelResult::stars)
      .field("paid", &LevelResult::paid)
      .field("hits", &LevelResult::hits)
      .field("secondsLeft", &LevelResult::secondsLeft)
      .field("starCount", &LevelResult::starCount)
      .field("coins", &LevelResult::coins);
  reg.type<RouteTally>("RouteTally")
      .field("stops", &RouteTally::stops)
      .field("stopsDone", &RouteTally::stopsDone)
      .field("onBoard", &RouteTally::onBoard);
  reg.type<Objective>("Objective")
      .field("banner", &Objective::banner)
      .field("titleText", &Objective::titleText)
      .field("bodyText", &Objective::bodyText)
      .field("factsText", &Objective::factsText)
      .field("seconds", &Objective::seconds)
      .field("left", &Objective::left)
      .method("show", &Objective::show)
      .method("hide", &Objective::hide);
  reg.type<FailReason>("FailReason")
      .field("label", &FailReason::label)
      .field("reason", &FailReason::reason)
      .method("set", &FailReason::set);
  reg.type<HitCue>("HitCue")
      .field("flash", &HitCue::flash)
      .field("knock", &HitCue::knock)
      .field("lostLife", &HitCue::lostLife)
      .field("flashSeconds", &HitCue::flashSeconds)
      .field("shrinkSeconds", &HitCue::shrinkSeconds)
      .field("flashAlpha", &HitCue::flashAlpha)
      .field("flashLeft", &HitCue::flashLeft)
      .field("shrinkLeft", &HitCue::shrinkLeft)
      .field("hits", &HitCue::hits);
  reg.type<DriveHud>("DriveHud")
      .field("speedText", &DriveHud::speedText)
      .field("unitText", &DriveHud::unitText)
      .field("gearText", &DriveHud::gearText)
      .field("stopsText", &DriveHud::stopsText)
      .field("passengersText", &DriveHud::passengersText);
  using G = GameControl;
  reg.type<G>("GameControl")
      .field("texVehicle1", &G::texVehicle1)
      .field("texVehicle2", &G::texVehicle2)
      .field("texVehicle3", &G::texVehicle3)
      .field("texVehicle4", &G::texVehicle4)
      .field("texVehicle5", &G::texVehicle5)
      .field("mat1", &G::mat1)
      .field("Levels", &G::Levels)
      .field("position", &G::position)
      .field("job", &G::job)
      .field("lvlLoading", &G::lvlLoading)
      .field("AdLoadingSprite", &G::AdLoadingSprite)
      .field("btnNext", &G::btnNext)
      .field("pauseDia", &G::pauseDia)
      .field("buttons", &G::buttons)
      .field("streeng", &G::streeng)
      .field("m_MyAudioSource", &G::m_MyAudioSource)
      .field("timerText", &G::timerText)
      .field("addTime", &G::addTime)
      .field("controlsCanvas", &G::controlsCanvas)
      .field("bus", &G::bus)
      .field("miniPubUrl", &G::miniPubUrl)
      .field("truckGameUrl", &G::truckGameUrl)
      .field("busAGameUrl", &G::busAGameUrl)
      .field("truckParkingUrl", &G::truckParkingUrl)
      .field("timer", &G::timer)
      .method("okButon", &G::okButon)
      .method("restart", &G::restart)
      .method("restart1", &G::restart1)
      .method("AdsAddTim", &G::AdsAddTim)
      .method("AddTimer", &G::AddTimer)
      .method("pause", &G::pause)
      .method("resume", &G::resume)
      .method("next", &G::next)
      .method("level", &G::level)
      .method("home", &G::home)
      .method("AdsLoading", &G::AdsLoading)
      .method("btns", &G::btns)
      .method("strng", &G::strng)
      .method("miniPub", &G::miniPub)
      .method("truckGame", &G::truckGame)
      .method("busAGame", &G::busAGame)
      .method("truckParking", &G::truckParking)
      .routine("pauseLater", &G::pauseLater)
      .routine("loadNext", &G::loadNext)
      .routine("AdsLoadingoff", &G::AdsLoadingoff);

  reg.type<AddTime1>("AddTime1")
      .field("timetText", &AddTime1::timetText)
      .field("uiButtons", &AddTime1::uiButtons)
      .field("fsil", &AddTime1::fsil)
      .field("timer", &AddTime1::timer)
      .method("AdsTime", &AddTime1::AdsTime)
      .method("close", &AddTime1::close);

  reg.type<HealthBar>("HealthBar")
      .field("HealthBarslider", &HealthBar::HealthBarslider)
      .field("fillarea", &HealthBar::fillarea);

  using U = uiButtons;
  reg.type<U>("uiButtons")
      .field("texVehicle1", &U::texVehicle1)
      .field("texVehicle2", &U::texVehicle2)
      .field("texVehicle3", &U::texVehicle3)
      .field("texVehicle4", &U::texVehicle4)
      .field("texVehicle5", &U::texVehicle5)
      .field("mat1", &U::mat1)
      .field("Levels", &U::Levels)
      .field("position", &U::position)
      .field("parking", &U::parking)
      .field("pauseDia", &U::pauseDia)
      .field("compDia", &U::compDia)
      .field("buttons", &U::buttons)
      .field("streeng", &U::streeng)
      .field("advertisementpannel", &U::advertisementpannel)
      .field("lodo", &U::lodo)
      .field("btnNext", &U::btnNext)
      .field("audioSour", &U::audioSour)
      .field("audioClick", &U::audioClick)
      .field("timerText", &U::timerText)
      .field("addTime", &U::addTime)
      .field("m_MyAudioSource", &U::m_MyAudioSource)
      .field("soundBg", &U::soundBg)
      .field("failedDia", &U::failedDia)
      .field("carGameUrl", &U::carGameUrl)
      .field("armyGameUrl", &U::armyGameUrl)
      .field("busAGameUrl", &U::busAGameUrl)
      .field("truckParkingUrl", &U::truckParkingUrl)
      .field("timer", &U::timer)
      .method("restart", &U::restart)
      .method("restart1", &U::restart1)
      .method("AdsAddTim", &U::AdsAddTim)
      .method("AddTimer", &U::AddTimer)
      .method("pause", &U::pause)
      .method("resume", &U::resume)
      .method("next", &U::next)
      .method("nextlevel", &U::nextlevel)
      .method("main", &U::main)
      .method("btns", &U::btns)
      .method("strng", &U::strng)
      .method("beepUp", &U::beepUp)
      .method("beepDown", &U::beepDown)
      .method("carGame", &U::carGame)
      .method("armyGame", &U::armyGame)
      .method("busAGame", &U::busAGame)
      .method("truckParking", &U::truckParking)
      .routine("pauseLater", &U::pauseLater)
      .routine("loadNext", &U::loadNext);

  reg.type<Player>("Player")
      .field("complete", &Player::complete)
      .field("fail", &Player::fail)
      .field("controlsCanvas", &Player::controlsCanvas)
      .field("AdLoadingSprite", &Player::AdLoadingSprite)
      .field("pauseDia", &Player::pauseDia)
      .field("hurt", &Player::hurt)
      .field("m_MyAudioSource", &Player::m_MyAudioSource)
      .field("bus", &Player::bus)
      .field("hitCue", &Player::hitCue)
      .field("collisionDect", &Player::collisionDect)
      .method("pause", &Player::pause)
      .method("AdsLoading", &Player::AdsLoading)
      .routine("debounce", &Player::debounce)
      .routine("AdsLoadingoff", &Player::AdsLoadingoff)
      .routine("pauseLater", &Player::pauseLater);

  reg.type<AddTime>("AddTime")
      .field("timetText", &AddTime::timetText)
      .field("uiButtons", &AddTime::uiButtons)
      .field("fsil", &AddTime::fsil)
      .field("timer", &AddTime::timer)
      .method("AdsTime", &AddTime::AdsTime)
      .method("close", &AddTime::close);

  reg.type<HealthParking>("HealthParking")
      .field("HealthBarslider", &HealthParking::HealthBarslider)
      .field("fillarea", &HealthParking::fillarea);

  reg.type<CompleteNames>("CompleteNames");
  reg.type<FailNames>("FailNames");
}
