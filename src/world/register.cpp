// The route world scripts, in registration order: the bus's stop and door
// script, the walkers, the fuel tank. Each binds itself (its scene-set fields,
// public operations and routines) in its own file.
#include "platform/core/Registry.h"
#include "world/DoorButton.h"
#include "world/DoorLeaves.h"
#include "world/FigurePose.h"
#include "world/FuelStation.h"
#include "world/LevelContent.h"
#include "world/OilTankScript.h"
#include "world/RouteSign.h"
#include "world/charcterMove.h"
#include "world/charcterMove1.h"
#include "world/charcterMove2.h"
#include "world/charcterStop.h"
#include "world/charcterStop1.h"
#include "world/trigger.h"

void registerWorldPropTypes(eng::Registry& reg);  // world/registerProps.cpp

void registerWorldTypes(eng::Registry& reg) {
  registerWorldPropTypes(reg);
  reg.bind({
      &world::LevelContent::bind,
      &world::trigger::bind,
      &world::RouteSign::bind,
      &world::FigurePose::bind,
      &world::DoorLeaves::bind,
      &world::DoorButton::bind,
      &world::charcterMove::bind,
      &world::charcterMove1::bind,
      &world::charcterMove2::bind,
      &world::charcterStop::bind,
      &world::charcterStop1::bind,
      &world::OilTankScript::bind,
      &world::FuelStation::bind,
  });
}
