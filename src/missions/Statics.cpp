// The static fields of the mission controllers, with their values at program
// start, and their registrations as "Class.field" for automation and tests.
// (The countdown switches the ad panels turn off are in state/SharedStatics.h.)
#include "missions/GameControl.h"
#include "missions/Player.h"
#include "missions/uiButtons.h"
#include "platform/core/Registry.h"

float GameControl::addtime = 0.f;
float uiButtons::addtime = 0.f;
int Player::count = 0;

void registerMissionsStatics(eng::Registry& reg) {
  reg.staticField("GameControl.addtime", &GameControl::addtime);
  reg.staticField("uiButtons.addtime", &uiButtons::addtime);
  reg.staticField("Player.count", &Player::count);
}
