/*
 * Measures the rounded distance to the player and, when it is large enough, turns the wheel about
 * local x by a fixed step per frame, whatever the frame rate.
 */
#include "world/wheelrotation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace world {

void wheelrotation::onFrame() {
  eng::GameObject* p = player_.get();
  if (!p || !p->activeInHierarchy() || !p->compareTag("Player")) {
    p = eng::World::findWithTag("Player");
    player_ = p;
  }
  // A distance of 9.5 rounds to 10 and already spins the wheel; with no player found, dist keeps
  // its last value.
  if (p) dist = std::nearbyint(glm::length(p->transform().position() - transform().position()));  // halves to even
  if (dist >= 10.f) {                                                                             // rotVal per frame
    eng::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * turn_.about(0, rotVal));  // as Transform::rotate
  }
}

void wheelrotation::bind(eng::Registry& reg) {
  reg.type<wheelrotation>("wheelrotation").field("rotVal", &wheelrotation::rotVal).field("dist", &wheelrotation::dist);
}

}  // namespace world
