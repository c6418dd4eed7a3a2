/*
 * Each frame a marker copies its target's x and z and keeps a fixed y; the target is looked up by
 * tag once, at start.
 */
#include "world/TractorPoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace world {

void TractorPoint::followAtMarkerHeight(eng::Transform& t, const eng::GameObject* target) {
  if (!target) return;
  const eng::Vec3 p = target->transform().position();
  t.setPosition(eng::Vec3(p.x, kHeight, p.z));
}

// With no tagged object at this moment, the marker stays where it is.
void TractorPoint::onStart() { Bus = eng::World::findWithTag("Player"); }

void TractorPoint::onFrame() { followAtMarkerHeight(transform(), Bus.get()); }

void TractorPoint::bind(eng::Registry& reg) { reg.type<TractorPoint>("TractorPoint").field("Bus", &TractorPoint::Bus); }

}  // namespace world
