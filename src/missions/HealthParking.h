// HealthParking: the parking bus's health slider. The scene file puts it on the
// driving screen of "GameParking"; every frame it shows Player::count as the
// slider value and the colour of the fill image (3 green, 2 yellow, 1 red; any
// other count leaves the slider as it is).
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"

namespace mission {

class HealthParking : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  eng::Handle<eng::Slider> HealthBarslider;  // the health slider
  eng::Handle<eng::GameObject> fillarea;     // object with the slider's fill Image

  void onFrame() override;
};

}  // namespace mission
