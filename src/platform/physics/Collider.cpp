#include "platform/physics/Collider.h"

#include <algorithm>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace eng {

void Collider::onEnable() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->componentBack(*this);
}
void Collider::onDisable() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->componentLeaving(*this);
}

RigidBody* Collider::attachedRigidBody() const {
  for (const GameObject* g = gameObject(); g; g = g->parent())
    for (auto& c : g->components())
      if (auto* rb = dynamic_cast<RigidBody*>(c.get()))
        if (rb->alive() && rb->enabled()) return rb;
  return nullptr;
}

int Collider::signature(float* out) const {
  const float v[] = {isTrigger ? 1.f : 0.f, center.x, center.y, center.z, friction, bounciness};
  std::copy(std::begin(v), std::end(v), out);
  return 6;
}
int BoxCollider::signature(float* out) const {
  const int n = Collider::signature(out);
  out[n] = size.x;
  out[n + 1] = size.y;
  out[n + 2] = size.z;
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
  out[n + 2] = static_cast<float>(direction);
  return n + 3;
}
int MeshCollider::signature(float* out) const {
  // The data itself is compared by length; refresh() marks other edits.
  const int n = Collider::signature(out);
  out[n] = static_cast<float>(vertices.size());
  out[n + 1] = static_cast<float>(indices.size());
  return n + 2;
}

void Collider::bind(eng::Registry& reg) {
  // The shared base first: the shapes inherit its fields, and "Collider" finds every shape.
  reg.type<Collider>("Collider")
      .field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness)
      .method("refresh", &Collider::refresh);
}

void BoxCollider::bind(eng::Registry& reg) {
  reg.type<BoxCollider>("BoxCollider").base<Collider>().field("size", &BoxCollider::size);
}

void SphereCollider::bind(eng::Registry& reg) {
  reg.type<SphereCollider>("SphereCollider").base<Collider>().field("radius", &SphereCollider::radius);
}

void CapsuleCollider::bind(eng::Registry& reg) {
  reg.type<CapsuleCollider>("CapsuleCollider")
      .base<Collider>()
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

void MeshCollider::bind(eng::Registry& reg) {
  reg.type<MeshCollider>("MeshCollider")
      .base<Collider>()
      .field("vertices", &MeshCollider::vertices)
      .field("indices", &MeshCollider::indices);
}

}  // namespace eng
