/*
 * Switches a vehicle's light objects from its controller's state; update() restarts the blink
 * clock when the indicator setting changes, then takes from lampOn() the one phase both sides
 * share.
 */
#include "platform/vehicle/VehicleLights.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Time.h"
#include "platform/vehicle/VehicleController.h"

namespace eng {

bool VehicleLights::lampOn(const VehicleController& vc) const {
  if (vc.indicatorsOn == VehicleController::Off) return false;
  // The floor keeps the divisor of fmod above zero: a period of 0 or less becomes 0.05 s.
  const double period = vc.indicatorPeriod > 0.05f ? vc.indicatorPeriod : 0.05;
  // Lit for the first half of each period: with 0.8 s, 0.3 s after the start is lit and 0.5 s is
  // dark.
  return std::fmod(Time::time() - blinkStart_, period) < period * 0.5;
}

void VehicleLights::update(VehicleController& vc) {
  if (vc.indicatorsOn != lastIndicators_) {
    lastIndicators_ = vc.indicatorsOn;
    blinkStart_ = Time::time();
  }
  const bool blink = lampOn(vc);
  auto set = [](std::vector<Handle<GameObject>>& v, bool on) {
    for (auto& h : v)
      if (GameObject* g = h.get()) g->setActive(on);
  };
  using VC = VehicleController;
  set(vc.lowBeamLights, vc.lowBeamHeadLightsOn);
  set(vc.highBeamLights, vc.highBeamHeadLightsOn);
  set(vc.brakeLights, vc.brakeInput > 0.05f || vc.handbrakeInput > 0.05f);
  set(vc.reverseLights, vc.currentGear < 0);
  set(vc.leftIndicatorLights, blink && (vc.indicatorsOn == VC::Left || vc.indicatorsOn == VC::All));
  set(vc.rightIndicatorLights, blink && (vc.indicatorsOn == VC::Right || vc.indicatorsOn == VC::All));
}

}  // namespace eng
