// HealthBar: the route bus's health slider. The scene file puts it on the
// driving screen and owns it; every frame it shows the route damage count
// (trigger::count) as the slider value and the colour of the fill image.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"

namespace mission {

class HealthBar : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::Slider> HealthBarslider;  // the health slider
  eng::Handle<eng::GameObject> fillarea;     // object with the slider's fill Image

  void onFrame() override;
};

}  // namespace mission
