/*
 * Button handlers that request a scene by name and keep no state.
 */
#include "frontend/selcScne.h"

#include "platform/core/World.h"

void selcScne::selet() { eng::World::loadScene("LevelPlay"); }
void selcScne::back() { eng::World::loadScene("mainMenu"); }
