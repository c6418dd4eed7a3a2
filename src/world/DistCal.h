// DistCal: a volume that halts the traffic bus `trafficbus` (its PathMover)
// while the player's bus (the object tagged "Player") is inside. Scene files
// (the level builders) put it on level objects; the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace world {

class DistCal : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> trafficbus;

  void onTriggerEnter(eng::GameObject& other) override;
  void onTriggerExit(eng::GameObject& other) override;

 private:
  void setMover(bool on);
};

}  // namespace world
