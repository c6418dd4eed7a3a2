// Where the physics world reads a scene object: its transform chain's version,
// its scale, the Bullet pose of a body (at its centre of mass) and of a single
// collider, and the body a collider belongs to. Shared by the files of the
// physics world (records, syncing); internal to the physics folder.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace eng::physics_detail {

// How far (in halves of its size) a moving object's broadphase bounds lead it.
inline constexpr float kBoundsLead = 0.5f;

inline unsigned long chainVersion(const GameObject* go, const GameObject* stopAt = nullptr) {
  unsigned long v = 0;
  for (const GameObject* g = go; g && g != stopAt; g = g->parent()) v += g->transform().version() + 1;
  return v;
}

inline RigidBody* enabledBodyOn(const GameObject* g) {
  for (auto& c : g->components())
    if (auto* rb = dynamic_cast<RigidBody*>(c.get()))
      if (rb->alive() && rb->enabled()) return rb;
  return nullptr;
}

inline RigidBody* ownerBody(const Collider* c) {
  for (const GameObject* g = c->gameObject(); g; g = g->parent())
    if (RigidBody* rb = enabledBodyOn(g)) return rb;
  return nullptr;
}

inline Vec3 absScale(const Transform& t) {
  Vec3 s = t.lossyScale();
  return Vec3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

inline btTransform poseOf(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

inline btTransform bodyFrame(const GameObject& g, const Vec3& comOffset) {
  const Quat r = g.transform().rotation();
  return poseOf(g.transform().position() + r * comOffset, r);
}

// Pose of a single collider: its object's pose with the shape centre moved in.
inline btTransform colliderPose(const Collider& c) {
  const Transform& t = c.gameObject()->transform();
  return poseOf(t.transformPoint(c.center), t.rotation());
}

// Where a record's object is: the transform keeps its world pose between
// reads, so these are the plain world values.
inline unsigned long worldStamp(const GameObject* g) { return g->transform().worldVersion(); }
inline Vec3 absScaleOf(PhysicsRecord&, const GameObject& g) { return absScale(g.transform()); }
inline btTransform bodyFrameOf(PhysicsRecord& r, const GameObject& g) { return bodyFrame(g, r.comOffset); }
inline btTransform colliderPoseOf(PhysicsRecord&, const Collider& c) { return colliderPose(c); }

}  // namespace eng::physics_detail
