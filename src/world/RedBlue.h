// RedBlue: two lamps that swap every 0.2 s of scaled time. Scene files (the
// level builders) put it on level objects; the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace world {

class RedBlue : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> _Red, _Blue;

  eng::Routine Flash();
  void onStart() override;
};

}  // namespace world
