// TractorPointAi: a minimap marker that follows the opponent bus tagged "ai"
// at the height of TractorPoint. Scene files put it on the minimap's markers;
// the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace world {

class TractorPointAi : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> BusAI;

  void onStart() override;
  void onFrame() override;
};

}  // namespace world
