/*
 * Enter and exit events from the player's bus switch one PathMover off and on; the mover is looked
 * up afresh at each event.
 */
#include "world/DistCal.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/PathMover.h"

namespace world {

void DistCal::setMover(bool on) {
  eng::GameObject* bus = trafficbus.get();
  eng::PathMover* m = bus ? bus->getComponent<eng::PathMover>() : nullptr;
  // An empty handle and an object without the component end here alike: logged, with nothing
  // switched.
  if (!m) {
    eng::Log::error("DistCal on " + gameObject()->path() + ": trafficbus has no PathMover");
    return;
  }
  m->setEnabled(on);
}

void DistCal::onTriggerEnter(eng::GameObject& other) {
  if (other.compareTag("Player")) setMover(false);
}

void DistCal::onTriggerExit(eng::GameObject& other) {
  if (other.compareTag("Player")) setMover(true);
}

void DistCal::bind(eng::Registry& reg) { reg.type<DistCal>("DistCal").field("trafficbus", &DistCal::trafficbus); }

}  // namespace world
