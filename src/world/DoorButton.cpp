/*
 * A press is routed by which prompt is active: `door` is tried first, then `door1`, and with
 * neither shown both requests are made.
 */
#include "world/DoorButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "world/trigger.h"

namespace world {

namespace {
bool isShown(const eng::Handle<eng::GameObject>& h) {
  eng::GameObject* g = h.get();
  // A prompt under an inactive parent counts as not shown, and so does an empty handle.
  return g && g->activeInHierarchy();
}
}  // namespace

void DoorButton::press() {
  eng::GameObject* bus = eng::World::findWithTag("Player");
  trigger* t = bus ? bus->getComponent<trigger>() : nullptr;
  if (!t) {
    eng::Log::error("DoorButton: no route bus to open the door of");
    return;
  }
  if (isShown(t->door)) {
    t->doorPick();
  } else if (isShown(t->door1)) {
    t->doorDrop();
    trigger::doorClikd1 = false;  // as the alighting stop does after its door
  } else {
    t->dooor();
    t->dooor1();
  }
}

void DoorButton::bind(eng::Registry& reg) { reg.type<DoorButton>("DoorButton").method("press", &DoorButton::press); }

}  // namespace world
