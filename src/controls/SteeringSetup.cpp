#include "controls/SteeringSetup.h"

#include <string>

#include "controls/TiltSteering.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace ctl {

void SteeringSetup::onStart() {
  if (!listener_)
    listener_ = settings::addListener([this](const std::string& key) {
      if (key == settings::SteeringModeKey) show(settings::steeringMode());
    });
  Apply();
}

void SteeringSetup::onDestroy() {
  if (listener_) settings::removeListener(listener_);
  listener_ = 0;
}

void SteeringSetup::Apply() {
  if (TiltSteering* t = tilt.get() ? tilt.get()->getComponent<TiltSteering>() : nullptr)
    t->calibration = settings::tiltCalibration();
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

void SteeringSetup::bind(eng::Registry& reg) {
  reg.type<SteeringSetup>("SteeringSetup")
      .field("wheel", &SteeringSetup::wheel)
      .field("buttons", &SteeringSetup::buttons)
      .field("tilt", &SteeringSetup::tilt)
      .field("mode", &SteeringSetup::mode)
      .method("Apply", &SteeringSetup::Apply)
      .method("choose", &SteeringSetup::choose);
}

}  // namespace ctl
