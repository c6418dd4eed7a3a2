// PathMover: drives its object along a path of waypoint objects at a steady
// speed, the way traffic moves: it heads for the current waypoint, turning
// smoothly (at most `turnRate` degrees per second), keeps `laneOffset` metres
// to the right of the line between the waypoints, and takes the next
// waypoint once it is within `reach` of it or has passed it. At the last
// waypoint it heads for the first again (`loop`), jumps back to the first
// (`restart`) or stops (`stop`). Switching the component off (setEnabled
// false) halts the object where it is; switching it on lets it go on toward
// the same waypoint.
//
// It moves in the fixed physics step (before the world steps), so a
// kinematic RigidBody on the object follows it and pushes the bodies it meets
// (the player's bus). Scene files put it on traffic vehicles; the object owns
// it. It works in its parent's space, on the ground plane of that space (the
// object keeps its height); the waypoints may sit anywhere in the scene.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {

class PathMover : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // Scene-set fields.
  std::vector<Handle<GameObject>> waypoints;
  float speed = 8.f;           // metres per second of scaled time
  float turnRate = 120.f;      // degrees per second
  float laneOffset = 0.f;      // metres right of the waypoint line
  float reach = 1.5f;          // a waypoint this close counts as reached
  std::string atEnd = "loop";  // "loop", "restart" or "stop"
  int current = 0;             // the waypoint it heads for

  void switchOff() { setEnabled(false); }
  void switchOn() { setEnabled(true); }
  // The point it heads for now (the waypoint moved into the lane), in the
  // parent's space; its own local position when there is none.
  Vec3 target() const;
  // The end of the path was reached with atEnd "stop".
  bool finished() const { return finished_; }
  // One step of dt seconds (the physics step calls it with the fixed step).
  void advance(float dt);

  void onStart() override;
  void onPhysicsStep() override;

 private:
  GameObject* waypoint(int i) const;
  // Position of waypoint i in the parent's space, kept between steps while
  // neither it, its parents nor this object's parents move (traffic paths
  // stand still; reading them is the cost). `parentStamp` is the stamp of
  // this object's parent's world pose, read once a step.
  Vec3 waypointPosition(int i, unsigned long parentStamp) const;
  Vec3 targetFor(unsigned long parentStamp) const;
  unsigned long parentStamp() const;
  void next();
  bool finished_ = false;
  // The turn about up set by the last step, as its half-angle cosine and sine.
  float halfCos_ = 1.f, halfSin_ = 0.f;
  unsigned long headingVersion_ = ~0ul;  // the transform's version right after it
  // The most it may turn in a step of stepDt_ at stepRate_: the cosine of
  // that angle and the half-angle cosine and sine of its rotation.
  float stepRate_ = -1.f, stepDt_ = -1.f;
  float stepCosMax_ = 1.f, stepHalfCos_ = 1.f, stepHalfSin_ = 0.f;
  struct Seen {
    const GameObject* object = nullptr;  // the waypoint it was read from
    unsigned long version = ~0ul;        // that waypoint's world version then
    unsigned long parentStamp = ~0ul;
    Vec3 position{0.f};
  };
  mutable std::vector<Seen> seen_;
  // The current waypoint moved into the lane, and what it was worked out from.
  struct Lane {
    int index = -1;
    float offset = 0.f;
    unsigned long parentStamp = ~0ul;
    const GameObject* around[3] = {nullptr, nullptr, nullptr};  // the waypoints before, at and after it
    unsigned long versions[3] = {0, 0, 0};                      // their world versions then
    Vec3 point{0.f};
  };
  mutable Lane lane_;
  // Whether lane_ holds for the current waypoint; it is keyed to it either way.
  bool laneValid(unsigned long parentStamp) const;
};

}  // namespace eng
