/*
 * Turns a press into one of three actions, chosen by which door prompt of the bus is visible, with
 * `door` tested before `door1`.
 */
#include "world/DoorButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
// An empty handle counts as hidden, and so does an object under an inactive parent.
bool shown(const eng::Handle<eng::GameObject>& h) {
  eng::GameObject* g = h.get();
  return g && g->activeInHierarchy();
}
}  // namespace

void DoorButton::press() {
  trigger* t = bus.get();
  if (!t) {
    eng::Log::error("DoorButton: no bus to open the door of");
    return;
  }
  if (shown(t->door)) {
    t->doorPick();
  } else if (shown(t->door1)) {
    t->doorDrop();
    trigger::doorClikd1 = false;  // as the alighting stop does after its door
  } else {
    t->dooor();
    t->dooor1();
  }
}
