/*
 * Polls one pedal value in the late frame and switches the plate between two fixed looks, with no
 * travel in between. A value above 0.05 counts as down, and a missing input as up.
 */
#include "controls/PedalPress.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleInput.h"

namespace ctl {

void PedalPress::onLateFrame() {
  const eng::VehicleInput* in = input.get();
  const bool down = in && (pedal == "brake" ? in->brake : in->gas) > 0.05f;
  // `placed_` lets the first run through although nothing changed, so the resting look is applied
  // once; after that only a change does work.
  if (down == pressed_ && placed_) return;
  pressed_ = down;
  placed_ = true;
  eng::GameObject* plate = gameObject()->findChild("Plate");
  if (!plate) return;
  if (auto* rt = plate->getComponent<eng::RectTransform>()) {
    rt->setAnchors({down ? 0.04f : 0.f, 0.f}, {down ? 0.96f : 1.f, down ? pressedHeight : 1.f});
  }
  if (auto* img = plate->getComponent<eng::Image>())
    img->color = down ? eng::Color(0.7f, 0.7f, 0.72f, 1.f) : eng::Color(1.f);
}

void PedalPress::bind(eng::Registry& reg) {
  // The control layout: its editor screen and the driving screens.
  reg.type<PedalPress>("PedalPress")
      .field("input", &PedalPress::input)
      .field("pedal", &PedalPress::pedal)
      .field("pressedHeight", &PedalPress::pressedHeight);
}

}  // namespace ctl
