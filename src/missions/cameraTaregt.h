// cameraTaregt: turns its object every frame to face `tragetPlayer`. Scene
// files put it on the camera rig and props; the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace mission {

class cameraTaregt : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> tragetPlayer;

  void onFrame() override;
};

}  // namespace mission
