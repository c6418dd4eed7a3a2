// PhysicsRay: exact ray queries against the Bullet world, used by
// PhysicsWorld::raycast and by the vehicle's wheels. Bullet finds the
// candidates (broadphase); boxes are then hit analytically, which stays exact
// for kilometre-long ground boxes where Bullet's convex cast drifts; other
// shapes go through Bullet's own single-object ray test. Internal to the
// physics folder.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <vector>

namespace eng {

struct PhysicsRayHit {
  const btCollisionObject* object = nullptr;
  int child = -1;         // child of a compound shape, -1 otherwise
  btScalar fraction = 1;  // 0 at the start of the ray, 1 at its end
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 1, 0};
};

using PhysicsRayFilter = std::function<bool(const btCollisionObject*)>;

// The nearest hit on the segment from..to among objects the filter accepts.
bool physicsRayClosest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                       const PhysicsRayFilter& accept, PhysicsRayHit& out);
// Every hit (one per object and child), nearest first.
std::vector<PhysicsRayHit> physicsRayAll(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                         const PhysicsRayFilter& accept);

// Several short rays in one small region at one moment (a vehicle's wheels in
// one step): the broadphase is walked once for the region, and each ray then
// only looks at the objects found there, in the order the broadphase's own
// ray walk would have met them and with the same test of their broadphase
// volumes, so every ray's nearest hit is the one physicsRayClosest gives.
// Valid while nothing in the world moves or changes.
class PhysicsRayRegion {
 public:
  // The objects the filter accepts whose broadphase volumes meet the box
  // lo..hi. False (and nothing kept) when the world's broadphase is not the
  // tree the game makes; physicsRayClosest is then the way.
  bool gather(btCollisionWorld& world, const btVector3& lo, const btVector3& hi, const PhysicsRayFilter& accept);
  // The nearest hit on from..to, a segment inside the gathered box.
  bool closest(const btVector3& from, const btVector3& to, PhysicsRayHit& out) const;
  void clear() { objects_.clear(); }

 private:
  struct Entry {
    const btCollisionObject* object;
    const void* leaf;  // its broadphase tree leaf
  };
  std::vector<Entry> objects_;
};

}  // namespace eng
