/*
 * Finds the object tagged "ai" once at start, then each frame hands it to TractorPoint's shared
 * follow step, so both marker kinds keep the same height.
 */
#include "world/TractorPointAi.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "world/TractorPoint.h"

namespace world {

void TractorPointAi::onStart() { BusAI = eng::World::findWithTag("ai"); }

void TractorPointAi::onFrame() { TractorPoint::followAtMarkerHeight(transform(), BusAI.get()); }

void TractorPointAi::bind(eng::Registry& reg) {
  reg.type<TractorPointAi>("TractorPointAi").field("BusAI", &TractorPointAi::BusAI);
}

}  // namespace world
