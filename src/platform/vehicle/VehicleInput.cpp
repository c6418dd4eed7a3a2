/*
 * Merges the player's controls into four values: gas, brake, steer and handbrake. On-screen
 * buttons and automation leave their state in members, while keyboard, gamepad and steering wheel
 * are read during collect(), which combines them all and overwrites the four results. Pedals take
 * the strongest source, and steering adds the sources up. A hold overrides everything with full
 * brakes. The on-screen wheel is looked up rarely and cached, because finding it means going
 * through the scene's components.
 */
#include "platform/vehicle/VehicleInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Gamepad.h"
#include "platform/core/Input.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/vehicle/SteeringWheelSource.h"
#include "platform/vehicle/VehicleSettings.h"

namespace eng {

namespace {

// The finite test comes first because clamp lets NaN through. NaN and infinity both become 0, so a
// broken reading acts as a released control and not as full input.
float finite01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
float finite11(float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; }

// A source counts while its component is enabled on an active object.
bool usable(const Component* c, const SteeringWheelSource* s) {
  if (!c || !s || !s->isSteeringWheel()) return false;
  // A Behaviour can be switched off by itself; for other components only the object's active state
  // counts.
  if (c->isBehaviour()) return static_cast<const Behaviour*>(c)->isActiveAndEnabled();
  return c->gameObject() && c->gameObject()->activeInHierarchy();
}

constexpr double kSearchInterval = 0.5;  // seconds of real time between searches

}  // namespace

// Clears the buttons and the steering ramp, but not automation or the published values, which stay
// until the next collect() or onDisable().
void VehicleInput::ReleaseAll() {
  gasPedal_ = brakePedal_ = handbrakePedal_ = leftButton_ = rightButton_ = false;
  keySteer_ = keyRamp_ = 0;
}

// Pedals pressed before the hold are forgotten, so the vehicle does not set off by itself when the
// hold ends.
void VehicleInput::setHold(bool on) {
  hold_ = on;
  if (on) ReleaseAll();
}

// Zeroes the results too, so that a reader does not keep the last pedal position of a disabled
// component.
void VehicleInput::onDisable() {
  ReleaseAll();
  gas = brake = steer = handbrake = 0;
}

// Values are brought into range as they are stored, so collect() can use them without checking
// again.
void VehicleInput::setAutomation(float s, float throttle, float b, bool hand) {
  automation_ = true;
  autoSteer_ = finite11(s);
  autoThrottle_ = finite01(throttle);
  autoBrake_ = finite01(b);
  autoHandbrake_ = hand;
}

// wheel_ is a plain pointer into the component, so it may be used only while the wheelComp_ handle
// still resolves.
const SteeringWheelSource* VehicleInput::steeringWheel() const { return wheelComp_.get() ? wheel_ : nullptr; }

void VehicleInput::findWheel() {
  ++searches_;
  // Set before the search, so a failed one also waits out the interval. Real time keeps this
  // independent of game time.
  nextSearch_ = Time::realTime() + kSearchInterval;
  for (Component* c : World::findObjectsOfType<Component>()) {
    auto* s = dynamic_cast<const SteeringWheelSource*>(c);
    if (!usable(c, s)) continue;
    wheelComp_ = Handle<Component>(c);
    wheel_ = s;
    return;
  }
  if (!wheelComp_.get()) wheel_ = nullptr;  // keep an inactive one that still exists
}

void VehicleInput::collect(float dt) {
  // Comes before all sources, so neither the player nor automation can drive during a hold.
  // Resetting the ramp makes key steering start from the centre afterwards.
  if (hold_) {
    gas = steer = 0;
    brake = handbrake = 1;
    keySteer_ = keyRamp_ = 0;
    return;
  }
  const bool keys = VehicleSettings::useKeyboard;
  auto held = [&](const char* a, const char* b) { return keys && (Input::getKey(a) || Input::getKey(b)); };
  const bool kGas = held("Up", "W"), kBrake = held("Down", "S");
  const bool pad = Gamepad::connected();
  const bool kLeft = held("Left", "A") || leftButton_ || (pad && Gamepad::button(PadButton::DpadLeft));
  const bool kRight = held("Right", "D") || rightButton_ || (pad && Gamepad::button(PadButton::DpadRight));
  const bool kHand = (keys && Input::getKey("Space")) || (pad && Gamepad::button(PadButton::X));
  const float padGas = pad ? finite01(Gamepad::axis(PadAxis::RightTrigger)) : 0.f;
  const float padBrake = pad ? finite01(Gamepad::axis(PadAxis::LeftTrigger)) : 0.f;
  const float padSteer = pad ? finite11(Gamepad::axis(PadAxis::LeftX)) : 0.f;

  // Key steering moves along a linear ramp toward the held side (or back to
  // the centre, faster when turning the other way) and is shown through a
  // smooth step, so it starts and ends gently.
  const float target = (kRight ? 1.f : 0.f) - (kLeft ? 1.f : 0.f);
  // The floor keeps a zero or negative time from giving an infinite or backward rate; 0.5 seconds
  // gives 2 per second.
  const float inRate = 1.f / std::max(0.05f, keySteerSeconds);
  const float outRate = 1.f / std::max(0.05f, keySteerReturnSeconds);
  if (target != 0) {
    // A negative product means the ramp is still on the other side, so both rates add up: with 0.5
    // s in and 0.25 s back, 2 + 4 = 6 per second until it crosses the centre.
    const float rate = keyRamp_ * target < 0 ? outRate + inRate : inRate;
    keyRamp_ = moveTowards(keyRamp_, target, rate * dt);
  } else {
    keyRamp_ = moveTowards(keyRamp_, 0, outRate * dt);
  }
  const float a = std::fabs(keyRamp_);
  // A ramp of 0.25 gives about 0.16, 0.5 stays 0.5 and 1 stays 1. Easing works on the size, and
  // the sign is put back below.
  const float eased = a * a * (3.f - 2.f * a);
  keySteer_ = (keyRamp_ < 0 ? -eased : eased) * std::clamp(keySteerLimit, 0.f, 1.f);

  float wheel = 0;
  if (VehicleSettings::useSteeringWheelForSteering) {
    const Component* cached = wheelComp_.get();
    if (!cached) {
      // Gone (or never found): look at once after a loss, else at most twice a second.
      if (wheel_ || Time::realTime() >= nextSearch_) findWheel();
    } else if (!usable(cached, wheel_) && Time::realTime() >= nextSearch_) {
      findWheel();
    }
    // Checked again because the search may have found nothing or kept an inactive wheel, which
    // then steers 0.
    if (usable(wheelComp_.get(), wheel_)) wheel = finite11(wheel_->steeringWheelInput());
  }

  const float aSteer = automation_ ? autoSteer_ : 0.f;
  // The largest value wins, without adding: a trigger at 0.4 with the key held gives 1.
  gas = std::max({gasPedal_ ? 1.f : 0.f, kGas ? 1.f : 0.f, padGas, automation_ ? autoThrottle_ : 0.f});
  brake = std::max({brakePedal_ ? 1.f : 0.f, kBrake ? 1.f : 0.f, padBrake, automation_ ? autoBrake_ : 0.f});
  handbrake = (handbrakePedal_ || kHand || (automation_ && autoHandbrake_)) ? 1.f : 0.f;
  const float sens = std::isfinite(steerSensitivity) && steerSensitivity > 0.f ? steerSensitivity : 1.f;
  // Sensitivity scales the player's sources but not automation, so a commanded 0.3 stays 0.3 when
  // nothing else steers. Opposite inputs cancel out, and a sum of 1.3 is cut to 1.
  steer = finite11((wheel + keySteer_ + padSteer) * sens + aSteer);
}

// Gas, brake, steer and handbrake are results: a value written to them from outside lasts until
// the next collect(). To press a control by name, use the Down and Up methods in pairs.
void VehicleInput::bind(eng::Registry& reg) {
  reg.type<VehicleInput>("VehicleInput")
      .field("keySteerSeconds", &VehicleInput::keySteerSeconds)
      .field("keySteerReturnSeconds", &VehicleInput::keySteerReturnSeconds)
      .field("keySteerLimit", &VehicleInput::keySteerLimit)
      .field("steerSensitivity", &VehicleInput::steerSensitivity)
      .field("gas", &VehicleInput::gas)
      .field("brake", &VehicleInput::brake)
      .field("steer", &VehicleInput::steer)
      .field("handbrake", &VehicleInput::handbrake)
      .method("GasDown", &VehicleInput::GasDown)
      .method("GasUp", &VehicleInput::GasUp)
      .method("BrakeDown", &VehicleInput::BrakeDown)
      .method("BrakeUp", &VehicleInput::BrakeUp)
      .method("HandbrakeDown", &VehicleInput::HandbrakeDown)
      .method("HandbrakeUp", &VehicleInput::HandbrakeUp)
      .method("SteerLeftDown", &VehicleInput::SteerLeftDown)
      .method("SteerLeftUp", &VehicleInput::SteerLeftUp)
      .method("SteerRightDown", &VehicleInput::SteerRightDown)
      .method("SteerRightUp", &VehicleInput::SteerRightUp)
      .method("ReleaseAll", &VehicleInput::ReleaseAll);
}

}  // namespace eng
