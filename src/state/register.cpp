// Registrations of the shared game state: the static fields scripts hand each
// other across scenes, reachable by "Class.field" for automation and tests.
#include "controls/buttonIndex.h"
#include "controls/buttonset.h"
#include "frontend/LevelSelection.h"
#include "frontend/colorSelection1.h"
#include "frontend/levelPlay.h"
#include "frontend/maincontroller.h"
#include "missions/GameControl.h"
#include "missions/Player.h"
#include "missions/uiButtons.h"
#include "platform/core/Registry.h"
#include "world/OilTankScript.h"
#include "world/charcterMove.h"
#include "world/charcterStop1.h"
#include "world/trigger.h"

void registerStateTypes(eng::Registry& reg) {
  reg.staticField("levelPlay.LevelNo1", &levelPlay::LevelNo1);
  reg.staticField("LevelSelection.LevelNo", &LevelSelection::LevelNo);
  reg.staticField("colorSelection1.selectedVehicleNo", &colorSelection1::selectedVehicleNo);
  reg.staticField("GameControl.isTimer", &GameControl::isTimer);
  reg.staticField("uiButtons.isTimer", &uiButtons::isTimer);
  reg.staticField("GameControl.addtime", &GameControl::addtime);
  reg.staticField("uiButtons.addtime", &uiButtons::addtime);
  reg.staticField("trigger.count", &trigger::count);
  reg.staticField("Player.count", &Player::count);
  reg.staticField("trigger.isMove", &trigger::isMove);
  reg.staticField("trigger.doorClikd", &trigger::doorClikd);
  reg.staticField("trigger.doorClikd1", &trigger::doorClikd1);
  reg.staticField("OilTankScript.counter", &OilTankScript::counter);
  reg.staticField("trigger.passengerDrop", &trigger::passengerDrop);
  reg.staticField("charcterMove.Passengers", &charcterMove::Passengers);
  reg.staticField("charcterStop1.isMove", &charcterStop1::isMove);
  reg.staticField("buttonIndex.i", &buttonIndex::i);
  reg.staticField("buttonset.move", &buttonset::move);
  reg.staticField("maincontroller.dmusic", &maincontroller::dmusic);
}
