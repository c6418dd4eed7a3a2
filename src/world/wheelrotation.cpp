#include "world/wheelrotation.h"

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
  if (dist >= 10.f) transform().rotate(eng::Vec3(rotVal, 0, 0));                                  // per frame
}

void wheelrotation::bind(eng::Registry& reg) {
  reg.type<wheelrotation>("wheelrotation").field("rotVal", &wheelrotation::rotVal).field("dist", &wheelrotation::dist);
}

}  // namespace world
