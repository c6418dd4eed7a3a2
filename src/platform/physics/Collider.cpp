/*
 * Ties colliders to the current physics world and boils each shape down to a short row of floats.
 * Enabling and disabling are passed on to the world, while attachedRigidBody() looks up the body
 * afresh on each call. The signature() overrides build on one another: the base writes the shared
 * fields, then the shape appends its own from the returned index. The bind() functions register
 * those same fields by name.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/internal/PhysicsFieldBind.h"

namespace eng {

void Collider::onEnable() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->componentBack(*this);
}
void Collider::onDisable() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->componentLeaving(*this);
}

RigidBody* Collider::attachedRigidBody() const {
  // The search starts at the collider's own object and the nearest body wins. A disabled body is
  // passed over, so with one on the child and an enabled one on its parent, the parent's is
  // returned.
  for (const GameObject* g = gameObject(); g; g = g->parent())
    for (auto& c : g->components())
      if (auto* rb = dynamic_cast<RigidBody*>(c.get()))
        if (rb->alive() && rb->enabled()) return rb;
  return nullptr;
}

// The caller provides room for kMaxSignature floats. A default box gives 0, 0, 0, 0, 0.6, 0, then
// 1, 1, 1, and returns 9.
int Collider::signature(float* out) const {
  const Vec3& c = center;
  const float v[] = {isTrigger ? 1.f : 0.f, c.x, c.y, c.z, friction, bounciness};
  std::copy(std::begin(v), std::end(v), out);
  // Must equal the length of v: shapes write from this index, so a smaller count would let them
  // overwrite shared values.
  return 6;
}
int BoxCollider::signature(float* out) const {
  const int n = Collider::signature(out);
  const Vec3& s = size;
  out[n] = s.x;
  out[n + 1] = s.y;
  out[n + 2] = s.z;
  return n + 3;
}
int SphereCollider::signature(float* out) const {
  const int n = Collider::signature(out);
  out[n] = radius;
  return n + 1;
}
int CapsuleCollider::signature(float* out) const {
  const int n = Collider::signature(out);
  out[n] = radius;
  out[n + 1] = height;
  out[n + 2] = static_cast<float>(direction.get());
  return n + 3;
}
int MeshCollider::signature(float* out) const {
  // The data itself is compared by length; a write or refresh() marks other edits.
  const int n = Collider::signature(out);
  out[n] = static_cast<float>(vertices->size());
  out[n + 1] = static_cast<float>(indices->size());
  return n + 2;
}

void Collider::bind(eng::Registry& reg) {
  // The shared base first: the shapes inherit its fields, and "Collider" finds every shape.
  auto t = reg.type<Collider>("Collider");
  bindPhysicsField(t, "isTrigger", &Collider::isTrigger);
  bindPhysicsField(t, "center", &Collider::center);
  bindPhysicsField(t, "friction", &Collider::friction);
  bindPhysicsField(t, "bounciness", &Collider::bounciness);
  // Raises revision_, which signature() does not include.
  t.method("refresh", &Collider::refresh);
}

void BoxCollider::bind(eng::Registry& reg) {
  auto t = reg.type<BoxCollider>("BoxCollider");
  t.base<Collider>();
  bindPhysicsField(t, "size", &BoxCollider::size);
}

void SphereCollider::bind(eng::Registry& reg) {
  auto t = reg.type<SphereCollider>("SphereCollider");
  t.base<Collider>();
  bindPhysicsField(t, "radius", &SphereCollider::radius);
}

void CapsuleCollider::bind(eng::Registry& reg) {
  auto t = reg.type<CapsuleCollider>("CapsuleCollider");
  t.base<Collider>();
  bindPhysicsField(t, "radius", &CapsuleCollider::radius);
  bindPhysicsField(t, "height", &CapsuleCollider::height);
  bindPhysicsField(t, "direction", &CapsuleCollider::direction);
}

void MeshCollider::bind(eng::Registry& reg) {
  auto t = reg.type<MeshCollider>("MeshCollider");
  t.base<Collider>();
  // Assigning a list reports the write even when its length, and so the signature, stays equal.
  bindPhysicsField(t, "vertices", &MeshCollider::vertices);
  bindPhysicsField(t, "indices", &MeshCollider::indices);
}

}  // namespace eng
