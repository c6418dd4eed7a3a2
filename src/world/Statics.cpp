// The static fields of the route world scripts, with their values at program
// start, and their registrations as "Class.field" for automation and tests.
// Loading a scene never resets them; the scripts that need a fresh value per
// level set it when they start.
#include "platform/core/Registry.h"
#include "world/OilTankScript.h"
#include "world/charcterMove.h"
#include "world/charcterStop1.h"
#include "world/trigger.h"

int trigger::count = 0;
bool trigger::isMove = false;
bool trigger::doorClikd = false;
bool trigger::doorClikd1 = false;
int trigger::passengerDrop = 0;
int OilTankScript::counter = 4000;
int charcterMove::Passengers = 0;
bool charcterStop1::isMove = false;

void registerWorldStatics(eng::Registry& reg) {
  reg.staticField("trigger.count", &trigger::count);
  reg.staticField("trigger.isMove", &trigger::isMove);
  reg.staticField("trigger.doorClikd", &trigger::doorClikd);
  reg.staticField("trigger.doorClikd1", &trigger::doorClikd1);
  reg.staticField("trigger.passengerDrop", &trigger::passengerDrop);
  reg.staticField("OilTankScript.counter", &OilTankScript::counter);
  reg.staticField("charcterMove.Passengers", &charcterMove::Passengers);
  reg.staticField("charcterStop1.isMove", &charcterStop1::isMove);
}
