// Transform: where a GameObject is. Local position, rotation and scale relative
// to the parent object; world values through the parent chain. Owned by its
// GameObject (one each), never created alone.
#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition() const { return pos_; }
  Quat localRotation() const { return rot_; }
  Vec3 localScale() const { return scale_; }
  Vec3 localEulerAngles() const { return eulerFromQuat(rot_); }
  void setLocalPosition(const Vec3& p) {
    pos_ = p;
    changed();
  }
  void setLocalRotation(const Quat& q) {
    rot_ = glm::normalize(q);
    changed();
  }
  void setLocalScale(const Vec3& s) {
    scale_ = s;
    changed();
  }
  void setLocalEulerAngles(const Vec3& e) { setLocalRotation(quatFromEuler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setEulerAngles(const Vec3& e) { setRotation(quatFromEuler(e)); }

  // +z is forward, +y up, +x right.
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  void translate(const Vec3& d, bool world = false);  // local axes unless world
  void rotate(const Vec3& eulerDegrees);              // about local axes
  // Turns so that forward points at the target (world up kept up).
  void lookAt(const Vec3& target);

  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const;
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  // Bumped on every change of this transform (not of its parents).
  unsigned long version() const { return version_; }
  // Changes whenever the world pose may have changed (this transform, a
  // parent or the parent itself changed) since it was last read.
  unsigned long worldVersion() const {
    if (worldDirty_) refreshWorld();
    return worldVersion_;
  }
  // The world pose of this transform and of everything below it must be
  // worked out again (its own or a parent's local values changed, or it
  // moved to another parent). Stops at transforms already marked: below a
  // marked one everything is marked too.
  void markWorldDirty();

  // Someone who keeps a copy of this world pose (the physics world) hears
  // when it goes stale: this transform's own change, a parent's, a move to
  // another parent. It hears once, and again only after the pose was read
  // (reading refreshes it), so it reads the pose after each notice. One
  // watcher per transform; `key` tells the watcher which of its entries it is.
  class Watcher {
   public:
    virtual void poseStale(std::uint32_t key) = 0;

   protected:
    ~Watcher() = default;
  };
  void setWatcher(Watcher* w, std::uint32_t key) {
    watcher_ = w;
    watchKey_ = key;
  }
  Watcher* watcher() const { return watcher_; }
  std::uint32_t watchKey() const { return watchKey_; }

 private:
  void changed() {
    ++version_;
    markWorldDirty();
  }
  // Fills the world cache from the parent's (itself refreshed first).
  void refreshWorld() const;
  // The world matrix of a refreshed transform, made on first use.
  const glm::mat4& matrix() const;

  GameObject* owner_;
  Vec3 pos_{0};
  Quat rot_{1, 0, 0, 0};
  Vec3 scale_{1};
  unsigned long version_ = 0;
  // World pose, kept until this transform or one above it changes.
  mutable bool worldDirty_ = true;
  mutable bool matrixDirty_ = true;
  mutable unsigned long worldVersion_ = 0;
  mutable glm::mat4 world_{1.f};
  mutable Vec3 worldPos_{0};
  mutable Quat worldRot_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1};
  Watcher* watcher_ = nullptr;
  std::uint32_t watchKey_ = 0;
};

}  // namespace eng
