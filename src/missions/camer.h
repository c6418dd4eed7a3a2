// camer: turns its object every frame to face the object tagged "MainCamera".
// Scene files put it on props; the object owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace mission {

class camer : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::GameObject> cameraobject;

  void onStart() override;
  void onFrame() override;
};

}  // namespace mission
