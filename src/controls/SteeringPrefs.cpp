/*
 * Stores three steering preferences and replaces unusable stored values with defaults on reading,
 * so callers need no checks of their own.
 */
#include "controls/SteeringPrefs.h"

#include <algorithm>
#include <cmath>

#include "platform/store/Prefs.h"

namespace steering {

Mode savedMode() {
  switch (eng::Prefs::getInt(kModeKey)) {
    case 1: return Mode::Buttons;
    case 2: return Mode::Tilt;
    default: return Mode::Wheel;
  }
}

void saveMode(Mode m) { eng::Prefs::setInt(kModeKey, static_cast<int>(m)); }

float savedSensitivity() {
  const float s = eng::Prefs::getFloat(kSensitivityKey);
  if (!std::isfinite(s) || s < kMinSensitivity || s > kMaxSensitivity) return 1.f;
  return s;
}

void saveSensitivity(float s) {
  if (!std::isfinite(s)) return;
  // Saving pulls a value to the nearest bound, so 5 is stored as 2, while a 5 already in the store
  // reads as 1.
  eng::Prefs::setFloat(kSensitivityKey, std::clamp(s, kMinSensitivity, kMaxSensitivity));
}

float savedCalibration() {
  const float c = eng::Prefs::getFloat(kCalibrationKey);
  return std::isfinite(c) && std::fabs(c) <= 180.f ? c : 0.f;
}

void saveCalibration(float degrees) {
  if (std::isfinite(degrees)) eng::Prefs::setFloat(kCalibrationKey, degrees);
}

}  // namespace steering
