/*
 * Turns the object each frame from the mouse's sideways movement, but only between beginDrag() and
 * endDrag().
 */
#include "world/rotObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Registry.h"

namespace world {

void rotObject::onFrame() {
  if (!dragging_) return;
  const float m = eng::Input::getAxis("Mouse X");
  // The factor is minus pi/180; at the default 125, an axis reading of 1 gives about -2.18.
  transform().rotate(eng::Vec3(0, m * rotSpeed * -0.017453292f, 0));
}

void rotObject::bind(eng::Registry& reg) {
  reg.type<rotObject>("rotObject")
      .field("rotSpeed", &rotObject::rotSpeed)
      .method("beginDrag", &rotObject::beginDrag)
      .method("endDrag", &rotObject::endDrag);
}

}  // namespace world
