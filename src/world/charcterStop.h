// charcterStop: swaps a waiting figure for another one when a vehicle tagged
// "Car" enters its trigger volume. The scene file puts it on a volume object;
// that object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace world {

class charcterStop : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> char1;  // shown before the vehicle arrives
  eng::Handle<eng::GameObject> char2;  // shown after

  void onTriggerEnter(eng::GameObject& other) override;
};

}  // namespace world
