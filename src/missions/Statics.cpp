// The static fields of the mission controllers, with their values at program
// start (each class registers its own as "Class.field" in its bind, for
// automation and tests). The countdown switches the ad panels turn off are in
// state/SharedStatics.h.
#include "missions/GameControl.h"
#include "missions/Player.h"
#include "missions/uiButtons.h"

namespace mission {

float GameControl::addtime = 0.f;
float uiButtons::addtime = 0.f;
int Player::count = 0;

}  // namespace mission
