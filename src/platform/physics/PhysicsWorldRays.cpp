// PhysicsWorld's ray queries: rays from the scene's side (origin, direction,
// distance) turned into Bullet segments and the hits turned back into objects,
// bodies and colliders.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/internal/PhysicsPoses.h"
#include "platform/physics/internal/PhysicsRay.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"
#include "platform/physics/internal/TriggerOverlap.h"

namespace eng {

using namespace physics_detail;

namespace {

PhysicsRayFilter rayFilter(bool triggers) {
  // Objects without a record never count as hits. Triggers are dropped unless asked for, while
  // bodies and other kinds always pass.
  return [triggers](const btCollisionObject* o) {
    PhysicsRecord* r = PhysicsWorld::Impl::recordOf(o);
    return r && (triggers || r->kind != PhysicsRecord::Trigger);
  };
}

// Turns a Bullet hit into scene terms through the object's record. Without a record the result
// keeps its defaults: null pointers and distance 0.
RaycastHit makeHit(const btCollisionObject* o, int child, const btVector3& point, const btVector3& normal,
                   const Vec3& origin) {
  RaycastHit h;
  PhysicsRecord* r = PhysicsWorld::Impl::recordOf(o);
  if (!r) return h;
  h.object = r->owner ? r->owner->go.get() : nullptr;
  if (r->kind == PhysicsRecord::Body) {
    h.rigidBody = r->rb.get();
    // Children of the compound are the parts that built a shape, in order.
    int k = 0;
    // Parts without a shape have no child in the compound, so k counts only the parts that have
    // one. With parts A (no shape), B and C, child 1 skips A, passes B at k = 0 and picks C at k =
    // 1. A negative child means none was reported, and the first part with a shape, B, is taken.
    for (auto& p : r->parts) {
      if (!p.shape) continue;
      if (k == child || (child < 0 && k == 0)) {
        h.collider = p.collider.get();
        break;
      }
      ++k;
    }
  } else if (!r->parts.empty()) {
    h.collider = r->parts[0].collider.get();
  }
  h.point = fromBt(point);
  btVector3 nn = normal;
  // A zero normal stays zero, since normalizing it would divide by zero.
  if (nn.length2() > 0) nn.normalize();
  h.normal = fromBt(nn);
  h.distance = glm::length(h.point - origin);
  return h;
}

// The direction need not be unit length: (0, 0, 2) with maxDistance 10 ends the segment 10 units
// along z, not 20.
bool rayArgs(const Vec3& origin, const Vec3& direction, float maxDistance, btVector3& from, btVector3& to) {
  const float len = glm::length(direction);
  // The negated comparisons also turn away NaN, which a plain "len <= 1e-9f" would let through.
  if (!(len > 1e-9f) || !(maxDistance > 0) || !std::isfinite(len) || !std::isfinite(origin.x + origin.y + origin.z))
    return false;
  // An infinite distance is accepted but cut to 1e5, because Bullet needs a finite end point.
  const float dist = std::isfinite(maxDistance) ? maxDistance : 1e5f;
  from = toBt(origin);
  to = toBt(origin + direction / len * dist);
  return true;
}

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                           bool hitTriggers) {
  btVector3 from, to;
  // Refused while Bullet is advancing. Whenever the result is false, *hit is left as the caller
  // had it.
  if (!rayArgs(origin, direction, maxDistance, from, to) || impl_->inStep) return false;
  impl_->prepareQuery();
  PhysicsRayHit h;
  if (!impl_->world) return false;  // nothing was ever in the world
  if (!physicsRayClosest(*impl_->world, from, to, rayFilter(hitTriggers), h)) return false;
  if (hit) *hit = makeHit(h.object, h.child, h.point, h.normal, origin);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 bool hitTriggers) {
  std::vector<RaycastHit> out;
  btVector3 from, to;
  if (!rayArgs(origin, direction, maxDistance, from, to) || impl_->inStep) return out;
  impl_->prepareQuery();
  if (!impl_->world) return out;
  // Nothing is sorted here: the order of the result is the order physicsRayAll returns.
  for (const PhysicsRayHit& h : physicsRayAll(*impl_->world, from, to, rayFilter(hitTriggers)))
    out.push_back(makeHit(h.object, h.child, h.point, h.normal, origin));
  return out;
}

}  // namespace eng
