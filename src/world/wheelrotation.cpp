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
  if (p) dist = std::nearbyint(glm::length(p->transform().position() - transform().position()));  // halves to even
  if (dist >= 10.f) {  // rotVal per frame; the turn's rotation is made again only when rotVal changed
    if (!turnMade_ || rotVal != turnAngle_ || std::signbit(rotVal) != std::signbit(turnAngle_)) {
      turn_ = eng::quatFromEuler(eng::Vec3(rotVal, 0, 0));
      turnAngle_ = rotVal;
      turnMade_ = true;
    }
    eng::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * turn_);  // as Transform::rotate
  }
}

void wheelrotation::bind(eng::Registry& reg) {
  reg.type<wheelrotation>("wheelrotation").field("rotVal", &wheelrotation::rotVal).field("dist", &wheelrotation::dist);
}

}  // namespace world
