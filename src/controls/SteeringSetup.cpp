#include "controls/SteeringSetup.h"

#include <vector>

#include "controls/TiltSteering.h"
#include "controls/UISteeringWheelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/VehicleInput.h"

namespace {

std::vector<UISteeringWheelController*> wheelsUnder(eng::GameObject* root) {
  std::vector<UISteeringWheelController*> out;
  if (!root) return out;
  std::vector<UISteeringWheelController*> all;
  root->getComponentsInChildren<UISteeringWheelController>(all, true);
  for (UISteeringWheelController* w : all)
    if (w->_buttonType == UISteeringWheelController::ButtonType::Start) out.push_back(w);
  return out;
}

}  // namespace

void SteeringSetup::onStart() { Apply(); }

void SteeringSetup::Apply() {
  const float s = settings::steeringSensitivity();
  auto wheels = wheelsUnder(wheel.get());
  eng::VehicleInput* vi = bus.get() ? bus.get()->getComponent<eng::VehicleInput>() : nullptr;
  if (!captured_) {
    captured_ = true;
    if (!wheels.empty()) wheelAngle_ = wheels.front()->steeringWheelMaximumsteerAngle;
    if (vi) {
      keySeconds_ = vi->keySteerSeconds;
      keyReturn_ = vi->keySteerReturnSeconds;
    }
  }
  for (UISteeringWheelController* w : wheels) w->steeringWheelMaximumsteerAngle = wheelAngle_ / s;
  if (vi) {
    vi->keySteerSeconds = keySeconds_ / s;
    vi->keySteerReturnSeconds = keyReturn_ / s;
    vi->padSteerScale = s;
  }
  if (TiltSteering* t = tilt.get() ? tilt.get()->getComponent<TiltSteering>() : nullptr) {
    t->sensitivity = s;
    t->calibration = settings::tiltCalibration();
  }
  // A tilt mode saved on a device without the sensor reads as the wheel.
  show(settings::steeringMode());
}

void SteeringSetup::show(settings::SteeringMode m) {
  mode = static_cast<int>(m);
  eng::setActive(wheel, m == settings::SteeringMode::Wheel);
  eng::setActive(buttons, m == settings::SteeringMode::Buttons);
  if (TiltSteering* t = tilt.get() ? tilt.get()->getComponent<TiltSteering>() : nullptr)
    t->inUse = m == settings::SteeringMode::Tilt;
}

void SteeringSetup::choose(int m) {
  // Refused with an error line outside 0..2, or tilt without a sensor.
  if (settings::setSteeringMode(m)) show(static_cast<settings::SteeringMode>(m));
}
