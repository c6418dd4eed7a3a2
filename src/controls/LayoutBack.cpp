#include "controls/LayoutBack.h"

#include "platform/core/World.h"

void LayoutBack::back() { eng::World::loadScene(scene); }
