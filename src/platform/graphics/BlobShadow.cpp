/*
 * Works out where an object's flat shadow patch lies, and keeps the component in its active list
 * between onEnable and onDisable.
 */
#include "platform/graphics/BlobShadow.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "platform/core/ActiveList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace eng {

glm::mat4 BlobShadow::patchMatrix() const {
  const Transform& t = gameObject()->transform();
  const Vec3 p = t.position();
  const Vec3 f = t.forward();
  // Only the heading is kept, so the patch stays level when the object pitches or rolls; forward
  // (1, 0, 0) gives 90 degrees.
  const float yaw = std::atan2(f.x, f.z);
  glm::mat4 m = glm::translate(glm::mat4(1), Vec3(p.x, p.y + lift, p.z));
  m = glm::rotate(m, yaw, Vec3(0, 1, 0));
  return glm::scale(m, Vec3(size.x, 1.f, size.y));
}

void BlobShadow::onEnable() { ActiveList<BlobShadow>::add(this); }
void BlobShadow::onDisable() { ActiveList<BlobShadow>::remove(this); }

void BlobShadow::bind(eng::Registry& reg) {
  reg.type<BlobShadow>("BlobShadow").field("size", &BlobShadow::size).field("lift", &BlobShadow::lift);
}

}  // namespace eng
