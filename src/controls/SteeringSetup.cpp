/*
 * Puts the driving screen into one steering mode. show() compares the same mode three times, so
 * turning one kind of steering on turns the other two off. It runs at start, on choose(), and from
 * a settings listener whenever the mode key is reported changed.
 */
#include "controls/SteeringSetup.h"

#include <string>

#include "controls/TiltSteering.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace ctl {

void SteeringSetup::onStart() {
  // A nonzero id means already registered, so a repeated start adds no second listener.
  if (!listener_)
    listener_ = state::settings::addListener([this](const std::string& key) {
      if (key == state::settings::SteeringModeKey) show(state::settings::steeringMode());
    });
  Apply();
}

void SteeringSetup::onDestroy() {
  // The listener holds `this`, so it has to go before the object does.
  if (listener_) state::settings::removeListener(listener_);
  listener_ = 0;
}

void SteeringSetup::Apply() {
  // Calibration is read only here; a change to it needs another Apply(), since the listener reacts
  // to the mode alone.
  if (TiltSteering* t = tilt.get() ? tilt.get()->getComponent<TiltSteering>() : nullptr)
    t->calibration = state::settings::tiltCalibration();
  // A tilt mode saved on a device without the sensor reads as the wheel.
  show(state::settings::steeringMode());
}

void SteeringSetup::show(state::settings::SteeringMode m) {
  mode = static_cast<int>(m);
  eng::setActive(wheel, m == state::settings::SteeringMode::Wheel);
  eng::setActive(buttons, m == state::settings::SteeringMode::Buttons);
  if (TiltSteering* t = tilt.get() ? tilt.get()->getComponent<TiltSteering>() : nullptr)
    t->inUse = m == state::settings::SteeringMode::Tilt;
}

void SteeringSetup::choose(int m) {
  // Refused with an error line outside 0..2, or tilt without a sensor.
  if (state::settings::setSteeringMode(m)) show(static_cast<state::settings::SteeringMode>(m));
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
