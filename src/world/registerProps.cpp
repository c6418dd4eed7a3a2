// The world's props, in registration order (each binds itself in its own file): barriers and signals, lamps, street
// lamps, arrows, volumes, traffic halts, the looping mover, the opponent bus, the minimap markers, the spinners and the
// small UI picture script.
#include "platform/core/Registry.h"
#include "world/AIBus.h"
#include "world/DistCal.h"
#include "world/Mover.h"
#include "world/MovingArrows.h"
#include "world/RedBlue.h"
#include "world/StatePose.h"
#include "world/StreetLamps.h"
#include "world/TractorPoint.h"
#include "world/TractorPointAi.h"
#include "world/barrierUpDown.h"
#include "world/pickTrigger.h"
#include "world/rotObject.h"
#include "world/temp.h"
#include "world/wheelrotation.h"
#include "world/wheelrotator.h"

void registerWorldPropTypes(eng::Registry& reg) {
  reg.bind({
      &world::barrierUpDown::bind,
      &world::RedBlue::bind,
      &world::MovingArrows::bind,
      &world::pickTrigger::bind,
      &world::DistCal::bind,
      &world::StatePose::bind,
      &world::StreetLamps::bind,
      &world::Mover::bind,
      &world::AIBus::bind,
      &world::TractorPoint::bind,
      &world::TractorPointAi::bind,
      &world::wheelrotator::bind,
      &world::wheelrotation::bind,
      &world::rotObject::bind,
      &world::temp::bind,
  });
}
