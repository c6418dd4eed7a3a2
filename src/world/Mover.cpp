#include "world/Mover.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "world/trigger.h"

namespace world {

void Mover::onFrame() {
  if (!trigger::isMove) return;
  for (size_t i = 0; i < waypoint.size() && i < 4; ++i) {
    eng::GameObject* w = waypoint[i].get();
    if (!w || !w->activeInHierarchy()) continue;
    eng::Transform& t = transform();
    t.lookAt(w->transform().position());
    t.translate(eng::Vec3(0, 0, speed));  // per frame, not per second
    return;
  }
}

void Mover::onTriggerEnter(eng::GameObject& other) {
  const size_t n = std::min<size_t>(waypoint.size(), 4);
  for (size_t i = 0; i < n; ++i) {
    if (waypoint[i].get() != &other) continue;
    // The waypoint reached gives way to the next one, so exactly one stays lit
    // and the loop goes round: 0 -> 1 -> 2 -> 3 -> 0.
    other.setActive(false);
    eng::setActive(waypoint[(i + 1) % n], true);
    return;
  }
}

void Mover::bind(eng::Registry& reg) {
  reg.type<Mover>("Mover").field("speed", &Mover::speed).field("waypoint", &Mover::waypoint);
}

}  // namespace world
