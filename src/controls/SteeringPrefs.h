// SteeringPrefs: the player's steering settings as the preference store keeps
// them, read with the rules the driving screen applies:
//   "SteeringMode"        int: 0 the wheel (also when missing), 1 the buttons,
//                         2 tilting the phone; any other value is the wheel;
//   "SteeringSensitivity" float: how strongly every kind of steering answers,
//                         0.5 to 2; missing (0) or out of range reads 1;
//   "TiltCalibration"     float: the phone's roll in degrees that steers
//                         straight ahead, caught by "Calibrate"; missing is 0
//                         (held level in landscape).
// The settings dialog writes them; the driving screen (SteeringSetup) reads
// them at the start of every mission scene.
#pragma once

namespace steering {

enum class Mode { Wheel = 0, Buttons = 1, Tilt = 2 };

inline constexpr const char* kModeKey = "SteeringMode";
inline constexpr const char* kSensitivityKey = "SteeringSensitivity";
inline constexpr const char* kCalibrationKey = "TiltCalibration";

inline constexpr float kMinSensitivity = 0.5f;
inline constexpr float kMaxSensitivity = 2.f;

Mode savedMode();
void saveMode(Mode m);
float savedSensitivity();
void saveSensitivity(float s);
float savedCalibration();
void saveCalibration(float degrees);

}  // namespace steering
