// Registrations of the route world scripts: the bus's stop and door script, the
// walkers, the fuel tank; component types with their scene-set fields, public
// operations and routines.
#include "platform/core/Registry.h"
#include "world/DoorButton.h"
#include "world/DoorLeaves.h"
#include "world/FigurePose.h"
#include "world/RouteSign.h"
#include "world/FuelStation.h"
#include "world/LevelContent.h"
#include "world/OilTankScript.h"
#include "world/charcterMove.h"
#include "world/charcterMove1.h"
#include "world/charcterMove2.h"
#include "world/charcterStop.h"
#include "world/charcterStop1.h"
#include "world/trigger.h"

void registerWorldStatics(eng::Registry& reg);   // world/Statics.cpp
void registerWorldPropTypes(eng::Registry& reg);  // world/registerProps.cpp

void registerWorldTypes(eng::Registry& reg) {
  registerWorldStatics(reg);
  registerWorldPropTypes(reg);
  reg.type<world::LevelContent>("LevelContent")
      .field("builder", &world::LevelContent::builder)
      .field("params", &world::LevelContent::params)
      .field("built", &world::LevelContent::built);

  using T = trigger;
  reg.type<T>("trigger")
      .field("AdLoadingSprite", &T::AdLoadingSprite)
      .field("fail", &T::fail)
      .field("complete", &T::complete)
      .field("controlsCanvas", &T::controlsCanvas)
      .field("DoorAnim", &T::DoorAnim)
      .field("ParkCam", &T::ParkCam)
      .field("wheel", &T::wheel)
      .field("hurt", &T::hurt)
      .field("desCube", &T::desCube)
      .field("sittingCharlvl2", &T::sittingCharlvl2)
      .field("sittingCharlvl3", &T::sittingCharlvl3)
      .field("sittingCharlvl4", &T::sittingCharlvl4)
      .field("sittingCharlvl5", &T::sittingCharlvl5)
      .field("sittingCharlvl6", &T::sittingCharlvl6)
      .field("sittingCharlvl7", &T::sittingCharlvl7)
      .field("sittingCharlvl8", &T::sittingCharlvl8)
      .field("sittingCharlvl9", &T::sittingCharlvl9)
      .field("sittingCharlvl10", &T::sittingCharlvl10)
      .field("StandingCharlvl2", &T::StandingCharlvl2)
      .field("StandingCharlvl3", &T::StandingCharlvl3)
      .field("StandingCharlvl4", &T::StandingCharlvl4)
      .field("StandingCharlvl5", &T::StandingCharlvl5)
      .field("StandingCharlvl6", &T::StandingCharlvl6)
      .field("StandingCharlvl7", &T::StandingCharlvl7)
      .field("StandingCharlvl8", &T::StandingCharlvl8)
      .field("StandingCharlvl9", &T::StandingCharlvl9)
      .field("StandingCharlvl10", &T::StandingCharlvl10)
      .field("door", &T::door)
      .field("door1", &T::door1)
      .field("collisionDectn", &T::collisionDectn)
      .method("doorPick", &T::doorPick)
      .method("doorDrop", &T::doorDrop)
      .method("dooor", &T::dooor)
      .method("dooor1", &T::dooor1)
      .method("AdsLoading", &T::AdsLoading)
      .routine("AdsLoadingoff", &T::AdsLoadingoff)
      .routine("collnisi", &T::collnisi)
      .routine("Fade", &T::Fade)
      .routine("Fade1", &T::Fade1)
      .routine("Fade2", &T::Fade2);
  reg.type<world::RouteSign>("RouteSign");
  reg.type<world::FigurePose>("FigurePose").field("seated", &world::FigurePose::seated);
  reg.type<world::DoorLeaves>("DoorLeaves")
      .field("openSeconds", &world::DoorLeaves::openSeconds)
      .field("openOffset", &world::DoorLeaves::openOffset);
  reg.type<DoorButton>("DoorButton").method("press", &DoorButton::press);

  reg.type<charcterMove>("charcterMove")
      .field("speed", &charcterMove::speed)
      .field("CharAnim", &charcterMove::CharAnim)
      .field("sittingChar", &charcterMove::sittingChar);
  reg.type<charcterMove1>("charcterMove1")
      .field("speed", &charcterMove1::speed)
      .field("CharAnim", &charcterMove1::CharAnim);
  reg.type<charcterMove2>("charcterMove2")
      .field("speed", &charcterMove2::speed)
      .field("CharAnim", &charcterMove2::CharAnim);
  reg.type<charcterStop>("charcterStop")
      .field("char1", &charcterStop::char1)
      .field("char2", &charcterStop::char2);
  reg.type<charcterStop1>("charcterStop1")
      .field("char1", &charcterStop1::char1)
      .field("char2", &charcterStop1::char2)
      .field("char3", &charcterStop1::char3)
      .field("char4", &charcterStop1::char4)
      .routine("letWalk", &charcterStop1::letWalk);

  using O = OilTankScript;
  reg.type<O>("OilTankScript")
      .field("OilTankSlider", &O::OilTankSlider)
      .field("OilFillSlider", &O::OilFillSlider)
      .field("OilFillSlidervalue", &O::OilFillSlidervalue)
      .field("fuleincrement", &O::fuleincrement)
      .field("gas", &O::gas)
      .field("brak", &O::brak)
      .field("waring", &O::waring)
      .field("waringLst", &O::waringLst)
      .field("oilDia", &O::oilDia)
      .field("filDai", &O::filDai)
      .field("oilWar", &O::oilWar)
      .field("inter", &O::inter)
      .field("failDial", &O::failDial)
      .field("m_MyAudioSource", &O::m_MyAudioSource)
      .method("PetrolFill", &O::PetrolFill)
      .method("Rewardedbutton", &O::Rewardedbutton)
      .method("skipFail", &O::skipFail)
      .method("okb", &O::okb)
      .method("oilfil", &O::oilfil)
      .method("delayinfule", &O::delayinfule)
      .routine("oiloff", &O::oiloff)
      .routine("refillLater", &O::refillLater);

  reg.type<FuelStation>("FuelStation")
      .field("dialog", &FuelStation::dialog)
      .field("stopSpeed", &FuelStation::stopSpeed)
      .field("stopSeconds", &FuelStation::stopSeconds);
}
