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
  const float s = steering::savedSensitivity();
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
    t->calibration = steering::savedCalibration();
  }
  steering::Mode m = steering::savedMode();
  if (m == steering::Mode::Tilt && !TiltSteering::available()) {
    eng::Log::info("steering: this device has no motion sensor; driving with the wheel");
    m = steering::Mode::Wheel;
  }
  show(m);
}

void SteeringSetup::show(steering::Mode m) {
  mode = static_cast<int>(m);
  eng::setActive(wheel, m == steering::Mode::Wheel);
  eng::setActive(buttons, m == steering::Mode::Buttons);
  if (TiltSteering* t = tilt.get() ? tilt.get()->getComponent<TiltSteering>() : nullptr)
    t->inUse = m == steering::Mode::Tilt;
}

void SteeringSetup::choose(int m) {
  if (m < 0 || m > 2) {
    eng::Log::error("steering: no steering mode " + std::to_string(m) + " (0 wheel, 1 buttons, 2 tilt)");
    return;
  }
  if (m == 2 && !TiltSteering::available()) {
    eng::Log::error("steering: tilt steering needs a motion sensor, which this device does not have");
    return;
  }
  steering::saveMode(static_cast<steering::Mode>(m));
  show(static_cast<steering::Mode>(m));
}
