#include "controls/TiltSteering.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Gamepad.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "state/PlayerSettings.h"

namespace ctl {

namespace {

// Below this much gravity in the screen's plane (m/s²) the phone lies too flat to have a roll.
constexpr float kMinInPlane = 2.5f;

float wrap180(float a) {
  a = std::fmod(a + 180.f, 360.f);
  if (a < 0) a += 360.f;
  return a - 180.f;
}

bool presentRoll(float& degrees) {
  if (!eng::Sensor::available()) return false;
  const eng::Vec3 a = eng::Sensor::accelerometer();
  return TiltSteering::rollOf(a.x, a.y, a.z, degrees);
}

}  // namespace

bool TiltSteering::available() { return eng::Sensor::available(); }

void TiltSteering::installProbe() {
  state::settings::setTiltProbe([] { return eng::Sensor::available(); });
}

bool TiltSteering::rollOf(float x, float y, float z, float& degrees) {
  (void)z;  // tilting the screen towards or away from the player does not steer
  if (!std::isfinite(x) || !std::isfinite(y) || std::hypot(x, y) < kMinInPlane) return false;
  // Held level in landscape the device's x axis points up (gravity reads +x);
  // turned clockwise by r, the reading is g * (cos r, sin r).
  degrees = std::atan2(y, x) * 180.f / eng::kPi;
  // Held the other way round (landscape with its top to the right) the
  // reading turns by half a turn; the roll is the same turn of the wheel.
  if (std::fabs(degrees) > 90.f) degrees = wrap180(degrees - 180.f);
  return true;
}

float TiltSteering::steerFor(float r, float calib, float dz, float full, float sens) {
  const float d = wrap180(r - calib);
  dz = std::max(0.f, dz);
  full = std::max(dz + 1.f, full);
  const float a = std::fabs(d);
  if (a <= dz) return 0.f;
  const float s = std::clamp((a - dz) / (full - dz) * std::max(0.f, sens), 0.f, 1.f);
  return d < 0 ? -s : s;
}

void TiltSteering::onFrame() {
  hasRoll = presentRoll(roll);
  input = (inUse && hasRoll) ? steerFor(roll, calibration, deadZone, fullLock, sensitivity) : 0.f;
}

bool TiltSteering::Calibrate() {
  float r = 0;
  if (!presentRoll(r)) {
    eng::Log::info("tilt steering: no roll to calibrate to (no sensor, or the phone lies flat)");
    return false;
  }
  calibration = r;
  roll = r;
  hasRoll = true;
  state::settings::setTiltCalibration(r);
  eng::Log::info("tilt steering: straight ahead is now " + std::to_string(r) + " degrees of roll");
  return true;
}

bool TiltSteering::calibrateNow() {
  float r = 0;
  if (!presentRoll(r)) return false;
  state::settings::setTiltCalibration(r);
  eng::Log::info("tilt steering: straight ahead is now " + std::to_string(r) + " degrees of roll");
  return true;
}

void TiltSteering::bind(eng::Registry& reg) {
  reg.type<TiltSteering>("TiltSteering")
      .field("deadZone", &TiltSteering::deadZone)
      .field("fullLock", &TiltSteering::fullLock)
      .field("sensitivity", &TiltSteering::sensitivity)
      .field("calibration", &TiltSteering::calibration)
      .field("inUse", &TiltSteering::inUse)
      .field("roll", &TiltSteering::roll)
      .field("hasRoll", &TiltSteering::hasRoll)
      .field("input", &TiltSteering::input)
      .method("Calibrate", &TiltSteering::Calibrate)
      .method("Available", &TiltSteering::Available);
}

}  // namespace ctl
