// The scripts that make the mission roads react to the player's bus (the
// object tagged "Player") or animate by themselves:
//   barrierUpDown  a barrier or signal: its animator's bool "signalon" is true
//                  while the bus is in its volume ("PlayerSignal" logged on entry);
//   RedBlue        two lamps that swap every 0.2 s of scaled time;
//   MovingArrows   three guide arrows lit one after the other, `speed` s each;
//   pickTrigger    a volume that, the first time the bus enters, switches
//                  itself off and shows parkObj[0] (the next target);
//   DistCal        a volume that halts the traffic bus `trafficbus` (its
//                  PathMover) while the player's bus is inside;
//   StatePose      the look of an animator's state: swings a part (a barrier
//                  boom) and shows lamps for the state, so "signalon" is seen.
// Scene files (the level builders) put them on level objects; the objects own them.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {
class Animator;
}

class barrierUpDown : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void onTriggerEnter(eng::GameObject& other) override;
  void onTriggerExit(eng::GameObject& other) override;

 private:
  eng::Animator* animator() const;
};

class RedBlue : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> _Red, _Blue;

  eng::Routine Flash();
  void onStart() override;
};

class MovingArrows : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> one, two, three;
  float speed = 0.5f;  // seconds each arrow stays lit

  eng::Routine Arrows();
  void onStart() override;
};

class pickTrigger : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::GameObject>> parkObj;

  void onTriggerEnter(eng::GameObject& other) override;
};

class DistCal : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> trafficbus;

  void onTriggerEnter(eng::GameObject& other) override;
  void onTriggerExit(eng::GameObject& other) override;

 private:
  void setMover(bool on);
};

class StatePose : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::Animator> animator;     // default: the animator on this object
  std::string state = "On";                // the state that shows `on`
  eng::Handle<eng::GameObject> part;       // swung between offEuler and onEuler
  eng::Vec3 offEuler{0.f}, onEuler{0.f};   // local rotations in degrees
  float seconds = 1.f;                     // time for a full swing
  std::vector<eng::Handle<eng::GameObject>> onShow, offShow;  // lamps for each side

  // 0 (off pose) .. 1 (on pose).
  float amount() const { return amount_; }
  void onStart() override;
  void onFrame() override;

 private:
  void apply();
  float amount_ = 0.f;
  bool shownOn_ = false;
};
