// TractorPoint: a minimap marker that follows the bus tagged "Player" at
// height 299.7. Scene files put it on the minimap's markers; the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace world {

class TractorPoint : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static constexpr float kHeight = 299.7f;
  eng::Handle<eng::GameObject> Bus;

  void onStart() override;
  void onFrame() override;
  // Puts `t` above `target` at the markers' height (nothing without a target).
  static void followAtMarkerHeight(eng::Transform& t, const eng::GameObject* target);
};

}  // namespace world
