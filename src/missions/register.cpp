// Registrations of the route mission scripts: component types with their
// scene-set fields, public operations and routines.
#include "missions/AddTime1.h"
#include "missions/GameControl.h"
#include "missions/HealthBar.h"
#include "platform/core/Registry.h"

void registerMissionsStatics(eng::Registry& reg);  // missions/Statics.cpp
void registerCameraTypes(eng::Registry& reg);      // missions/registerCameras.cpp

void registerMissionsTypes(eng::Registry& reg) {
  registerMissionsStatics(reg);
  registerCameraTypes(reg);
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
}
