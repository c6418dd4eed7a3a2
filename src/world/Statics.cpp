// The static fields of the route world scripts, with their values at program
// start (each class registers its own as "Class.field" in its bind, for
// automation and tests). Loading a scene never resets them; the scripts that need a fresh value per
// level set it when they start.
#include "world/OilTankScript.h"
#include "world/charcterMove.h"
#include "world/charcterStop1.h"
#include "world/trigger.h"

namespace world {

int trigger::count = 0;
bool trigger::isMove = false;
bool trigger::doorClikd = false;
bool trigger::doorClikd1 = false;
int trigger::passengerDrop = 0;
int OilTankScript::counter = 4000;
int charcterMove::Passengers = 0;
bool charcterStop1::isMove = false;

}  // namespace world
