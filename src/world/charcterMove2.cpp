/*
 * The frame step walks to whichever "des" object the search returns, and the trigger step switches
 * that object off on contact, so the next search can find another.
 */
#include "world/charcterMove2.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace world {

void charcterMove2::onFrame() {
  if (CharAnim) CharAnim->CrossFade("walking", 0.3f);
  eng::GameObject* target = eng::World::findWithTag("des");
  // With no target left the figure stays in place, its walking clip still playing.
  if (!target) return;
  transform().lookAt(target->transform().position());
  transform().translate(eng::Vec3(0, 0, speed));  // per frame
}

void charcterMove2::onTriggerEnter(eng::GameObject& other) {
  if (other.compareTag("des")) other.setActive(false);
}

void charcterMove2::bind(eng::Registry& reg) {
  reg.type<charcterMove2>("charcterMove2")
      .field("speed", &charcterMove2::speed)
      .field("CharAnim", &charcterMove2::CharAnim);
}

}  // namespace world
