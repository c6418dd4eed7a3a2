// The scripts that move things other than the player's bus:
//   Mover          a prop that travels a loop of four waypoints while the
//                  passengers walk (trigger::isMove), `speed` per frame;
//   AIBus          the opponent bus: stops dead (kinematic) at a volume tagged "complete";
//   TractorPoint   a minimap marker that follows the bus tagged "Player" at height 299.7;
//   TractorPointAi the same for the opponent bus tagged "ai";
//   wheelrotator   spins its object about the set local axes, `speed` degrees per second;
//   wheelrotation  spins a standing vehicle's wheel `rotVal` degrees per frame while the
//                  player is at least 10 units away;
//   rotObject      turns its object about its up axis while the player drags
//                  (beginDrag/endDrag, bound to a drag area), by the "Mouse X" axis;
//   temp           shows the picture `tex` in the UI image `img`.
// Scene files put them on level objects and UI; the objects own them.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace eng {
class Image;
}

class Mover : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float speed = 0.05f;                                // distance per frame along the forward axis
  std::vector<eng::Handle<eng::GameObject>> waypoint;  // the loop of four

  void onFrame() override;
  void onTriggerEnter(eng::GameObject& other) override;
};

class AIBus : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> BusAI;

  void onTriggerEnter(eng::GameObject& other) override;
};

class TractorPoint : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static constexpr float kHeight = 299.7f;
  eng::Handle<eng::GameObject> Bus;

  void onStart() override;
  void onFrame() override;
};

class TractorPointAi : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> BusAI;

  void onStart() override;
  void onFrame() override;
};

class wheelrotator : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float speed = 360.f;  // degrees per second
  bool x = true, y = false, z = false;

  void onFrame() override;
};

class wheelrotation : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float rotVal = 10.f;  // degrees per frame
  float dist = 0.f;     // last distance to the player, rounded

  void onFrame() override;

 private:
  eng::Handle<eng::GameObject> player_;  // looked up again once it is gone, off or re-tagged
};

class rotObject : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float rotSpeed = 125.f;

  void beginDrag() { dragging_ = true; }
  void endDrag() { dragging_ = false; }
  bool dragging() const { return dragging_; }
  void onFrame() override;

 private:
  bool dragging_ = false;
};

class temp : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::Image> img;
  std::string tex;

  void onStart() override;
};
