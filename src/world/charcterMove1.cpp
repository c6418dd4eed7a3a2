/*
 * Every figure reads the one static flag charcterStop1::isMove each frame, so all of them set off
 * together once it is raised.
 */
#include "world/charcterMove1.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "world/charcterStop1.h"

namespace world {

void charcterMove1::onFrame() {
  if (!charcterStop1::isMove) {
    // Returning here keeps an idle figure from reaching the translate step below.
    if (CharAnim) CharAnim->CrossFade("Idle_Combat_Base", 0.3f);
    return;
  }
  if (CharAnim) CharAnim->CrossFade("Talking", 0.3f);
  transform().translate(eng::Vec3(0, 0, speed));  // straight ahead, per frame
}

void charcterMove1::bind(eng::Registry& reg) {
  reg.type<charcterMove1>("charcterMove1")
      .field("speed", &charcterMove1::speed)
      .field("CharAnim", &charcterMove1::CharAnim);
}

}  // namespace world
