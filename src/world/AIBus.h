// AIBus: the opponent bus: stops dead (kinematic) at a volume tagged
// "complete". Scene files put it on level objects; the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace world {

class AIBus : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> BusAI;

  void onTriggerEnter(eng::GameObject& other) override;
};

}  // namespace world
