#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace eng {

static const Transform* parentOf(const Transform* t) {
  GameObject* p = t->gameObject() ? t->gameObject()->parent() : nullptr;
  return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), pos_);
  m *= glm::mat4_cast(rot_);
  m = glm::scale(m, scale_);
  return m;
}
void Transform::markWorldDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  if (watcher_) watcher_->poseStale(watchKey_);
  if (owner_)
    for (auto& ch : owner_->children()) ch->transform().markWorldDirty();
}
void Transform::refreshWorld() const {
  // The same arithmetic as walking the parent chain every time, so cached
  // and fresh values are equal to the last bit. The matrix itself is made
  // when asked for (the renderer, a point to transform, a child's position):
  // a mover nobody draws never needs one.
  const Transform* p = parentOf(this);
  if (p) {
    if (p->worldDirty_) p->refreshWorld();
    worldPos_ = Vec3(p->matrix() * glm::vec4(pos_, 1.f));
    worldRot_ = glm::normalize(p->worldRot_ * rot_);
    worldScale_ = p->worldScale_ * scale_;
  } else {
    worldPos_ = pos_;
    worldRot_ = rot_;
    worldScale_ = scale_;
  }
  worldDirty_ = false;
  matrixDirty_ = true;
  ++worldVersion_;
}
const glm::mat4& Transform::matrix() const {
  if (matrixDirty_) {
    const Transform* p = parentOf(this);
    world_ = p ? p->matrix() * localMatrix() : localMatrix();
    matrixDirty_ = false;
  }
  return world_;
}
glm::mat4 Transform::worldMatrix() const {
  if (worldDirty_) refreshWorld();
  return matrix();
}
Vec3 Transform::position() const {
  if (worldDirty_) refreshWorld();
  return worldPos_;
}
Quat Transform::rotation() const {
  if (worldDirty_) refreshWorld();
  return worldRot_;
}
Vec3 Transform::lossyScale() const {
  if (worldDirty_) refreshWorld();
  return worldScale_;
}
void Transform::setPosition(const Vec3& w) {
  const Transform* p = parentOf(this);
  setLocalPosition(p ? p->inverseTransformPoint(w) : w);
}
void Transform::setRotation(const Quat& q) {
  const Transform* p = parentOf(this);
  setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}
void Transform::translate(const Vec3& d, bool world) {
  if (world) setPosition(position() + d);
  else setPosition(position() + rotation() * d);
}
void Transform::rotate(const Vec3& e) { setLocalRotation(rot_ * quatFromEuler(e)); }
void Transform::lookAt(const Vec3& target) {
  Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  Vec3 up(0, 1, 0);
  if (std::abs(glm::dot(dir, up)) > 0.9999f) up = Vec3(0, 0, 1);
  // glm's quatLookAt looks down -z; our forward is +z.
  setRotation(glm::quatLookAtLH(dir, up));
}
Vec3 Transform::transformPoint(const Vec3& l) const { return Vec3(worldMatrix() * glm::vec4(l, 1.f)); }
Vec3 Transform::inverseTransformPoint(const Vec3& w) const {
  return Vec3(glm::inverse(worldMatrix()) * glm::vec4(w, 1.f));
}

}  // namespace eng
