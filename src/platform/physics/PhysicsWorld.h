// PhysicsWorld: the engine's physics subsystem, one Bullet world for the loaded
// scene. The game's runner (or a test) makes one after its Runtime and adds it
// with rt.addSubsystem(&world); the maker owns it; it becomes the current world
// that bodies and colliders join. It runs in step 3 of the frame, once per
// fixed step, after the onPhysicsStep hooks:
//   1. geometry changes of the last step are applied (colliders and bodies
//      enabled, disabled, destroyed or edited; kinematic flags and masses);
//   2. static and kinematic objects whose transform changed are moved there,
//      dynamic bodies whose transform a script set are teleported;
//   3. the Bullet world advances one fixed step;
//   4. dynamic bodies write their pose into their transforms;
//   5. contacts and trigger overlaps are collected, one per pair of objects,
//      and the changes since the last step are delivered to the behaviours of
//      both objects: ends and exits first, then begins and enters, in a fixed
//      order. Handlers run after the step (stepping() is false, transforms are
//      already written) and may do anything: destroy, deactivate, load scenes.
// An object that leaves the world (its body or all its colliders disabled,
// object deactivated or destroyed) ends its pairs at that moment: the objects
// it touched get onTriggerExit / onContactEnd with it as the other object
// (while it still exists, so a destroyed object can still be looked at); the
// leaving object's own behaviours, being disabled, get nothing. Coming back
// gives fresh enters. Switching one collider of several off keeps the object's
// pairs; those that no longer touch end after the next step. Unloading a scene
// ends every pair without events.
// Scene unload clears the world; the next scene starts in the same Bullet
// world, emptied and numbered from the start again (one is made per PhysicsWorld,
// when its first body or collider joins).
// The same inputs give the same results run to run (fixed step, fixed order).
// What it does not do: interpolate poses between steps.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

namespace eng {

class Collider;
class RigidBody;

struct RaycastHit {
  GameObject* object = nullptr;    // the object the hit reports (body or collider object)
  Collider* collider = nullptr;    // the collider hit
  RigidBody* rigidBody = nullptr;  // its body, nullptr for static geometry
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
};

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world bodies and colliders join (the last one made that still lives).
  static PhysicsWorld* current();

  Vec3 gravity() const;
  void setGravity(const Vec3& g);

  // One fixed step (the runtime calls it through onPhysicsStep).
  void step(float dt);
  // Closest hit along the ray within maxDistance; triggers only when asked.
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit = nullptr,
               bool hitTriggers = false);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     bool hitTriggers = false);

  // Steps taken since this world was made.
  long stepCount() const;
  // True only while Bullet is advancing (never inside an event handler).
  bool stepping() const;
  // Collision objects in the Bullet world now (bodies, static shapes, triggers).
  int objectCount() const;
  // Pairs of objects touching or overlapping after the last step.
  int pairCount() const;

  // Traffic out of reach (on unless switched off): a kinematic body that a
  // PathMover drives, with no behaviour of its own that takes contact or
  // trigger events, is a plain mover while nothing that moves (any other
  // body, a moved collider) is within a few metres of it or of the trigger
  // volumes riding on it: it is out of the Bullet world, and its pairs with
  // standing volumes and solids that have such a behaviour are found by the
  // same overlap test the world runs. It joins the world again before
  // anything could touch it. Pairs of its riding volumes with standing things
  // nobody listens on (the ground) end while it is away and begin again when
  // it comes back.
  void setTrafficOutOfReach(bool on);
  // Traffic vehicles out of the Bullet world after the last step.
  int trafficOutOfReach() const;

  // Subsystem.
  void onPhysicsStep(float dt) override;
  void onSceneUnloading(Scene& s) override;

  // --- used by RigidBody, Collider and the vehicle ---
  void componentChanged();  // something joined, left or changed: the whole scene is read again
  // A body or collider is switched off (disabled, deactivated, destroyed) /
  // back on; called by their onDisable / onEnable. The next step reads only
  // it, what it holds (a body: the colliders below it) and the body it
  // belongs to.
  void componentLeaving(Component& c);
  void componentBack(Component& c);
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
