// The control scripts, in registration order: the steering wheel, tilt and
// pad steering, the control layout's editor and its driving screens. Each
// binds itself in its own file.
#include "controls/BackKey.h"
#include "controls/LayoutBack.h"
#include "controls/PadButtons.h"
#include "controls/PadNavigator.h"
#include "controls/PedalPress.h"
#include "controls/SteeringSetup.h"
#include "controls/TiltSteering.h"
#include "controls/UISteeringWheelController.h"
#include "controls/buttonAlpha.h"
#include "controls/buttonIndex.h"
#include "controls/buttonReset.h"
#include "controls/buttonScale.h"
#include "controls/buttonset.h"
#include "controls/buttonsetGamePlay.h"
#include "controls/mousedrag.h"
#include "platform/core/Registry.h"

void registerControlsTypes(eng::Registry& reg) {
  reg.bind({&ctl::UISteeringWheelController::bind});
  // Steering by tilting, the steering settings and the game controller.
  ctl::TiltSteering::installProbe();
  reg.bind({
      &ctl::TiltSteering::bind,
      &ctl::SteeringSetup::bind,
      &ctl::PadButtons::bind,
      &ctl::PadNavigator::bind,
      &ctl::PedalPress::bind,
      &ctl::BackKey::bind,
      &ctl::LayoutBack::bind,
      &ctl::buttonset::bind,
      &ctl::buttonReset::bind,
      &ctl::buttonIndex::bind,
      &ctl::mousedrag::bind,
      &ctl::buttonAlpha::bind,
      &ctl::buttonScale::bind,
      &ctl::buttonsetGamePlay::bind,
  });
}
