// The static fields the game's scripts share across scenes, in one place, with
// their values at program start. Loading a scene never resets them; the scripts
// that need a fresh value per level set it when they start.
#include "controls/buttonIndex.h"
#include "controls/buttonset.h"
#include "frontend/LevelSelection.h"
#include "frontend/colorSelection1.h"
#include "frontend/levelPlay.h"
#include "frontend/maincontroller.h"
#include "missions/GameControl.h"
#include "missions/Player.h"
#include "missions/uiButtons.h"
#include "world/OilTankScript.h"
#include "world/charcterMove.h"
#include "world/charcterStop1.h"
#include "world/trigger.h"

int levelPlay::LevelNo1 = 0;
int LevelSelection::LevelNo = 0;
int colorSelection1::selectedVehicleNo = 0;
bool GameControl::isTimer = true;
bool uiButtons::isTimer = true;
float GameControl::addtime = 0.f;
float uiButtons::addtime = 0.f;
int trigger::count = 0;
int Player::count = 0;
bool trigger::isMove = false;
bool trigger::doorClikd = false;
bool trigger::doorClikd1 = false;
int OilTankScript::counter = 4000;
int trigger::passengerDrop = 0;
int charcterMove::Passengers = 0;
bool charcterStop1::isMove = false;
int buttonIndex::i = 0;
bool buttonset::move = false;
bool maincontroller::dmusic = false;
