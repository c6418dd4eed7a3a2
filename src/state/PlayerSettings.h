// PlayerSettings: the player's choices of how the game drives and reads, each
// kept under its own key of the preference store and read back through typed
// accessors that bring a damaged or out-of-range saved value back to a sensible
// one (with an error line), so no scene ever sees a value it cannot use.
//
//   "SteeringMode"        int    0 wheel, 1 buttons, 2 tilt (tilt only where the
//                                phone has an accelerometer; elsewhere read as wheel)
//   "SteeringSensitivity" float  multiplier of the steering input, 0.25..2.5;
//                                0 (also a missing key) means the default 1
//   "TiltCalibration"     float  the phone's roll in degrees the player holds as
//                                "straight ahead", -90..90; missing = 0
//   "SpeedUnit"           int    0 km/h, 1 mph
//   "CameraView"          int    the camera view last used in the mission scenes:
//                                its place in the cycle (0 the first), 7 the
//                                driver's seat
//   "Language"            string "en" or "zh-Hans"; empty = not chosen yet
//
// Setters save at once and tell every listener which key changed; scenes that
// show or use a setting listen (or simply read it at start: every scene applies
// the saved settings when it starts, see applyAll()).
#pragma once
#include <functional>
#include <string>

namespace state::settings {

inline constexpr const char* SteeringModeKey = "SteeringMode";
inline constexpr const char* SteeringSensitivityKey = "SteeringSensitivity";
inline constexpr const char* TiltCalibrationKey = "TiltCalibration";
inline constexpr const char* SpeedUnitKey = "SpeedUnit";
inline constexpr const char* CameraViewKey = "CameraView";
inline constexpr const char* LanguageKey = "Language";

enum class SteeringMode { Wheel = 0, Buttons = 1, Tilt = 2 };
enum class SpeedUnit { Kmh = 0, Mph = 1 };

inline constexpr float kDefaultSensitivity = 1.f;
inline constexpr float kMinSensitivity = 0.25f;
inline constexpr float kMaxSensitivity = 2.5f;
inline constexpr float kMaxTiltCalibration = 90.f;

// Whether this device can steer by tilting (it has an accelerometer). The
// platform's input layer sets it once it has looked; until then (and headless)
// it is false. Tests and the automation may set it.
bool tiltAvailable();
void setTiltAvailable(bool available);
// Optional source the input layer installs beside the flag (asked each time):
// tilting is available when either says so.
void setTiltProbe(std::function<bool()> probe);

// Steering mode. Out-of-range saved values read as the wheel; tilt read where
// there is no sensor reads as the wheel too (the saved key is left as it is, so
// the choice comes back on a phone that has one).
SteeringMode steeringMode();
// Saves the mode; a value outside 0..2, or tilt without a sensor, is refused
// with an error line and returns false.
bool setSteeringMode(int mode);

float steeringSensitivity();           // 0.25..2.5, default 1
void setSteeringSensitivity(float s);  // clamped into 0.25..2.5

float tiltCalibration();             // degrees, -90..90
void setTiltCalibration(float deg);  // clamped into -90..90

SpeedUnit speedUnit();
bool setSpeedUnit(int unit);  // 0 or 1; anything else refused
// Speed in km/h shown in the chosen unit, and the unit's label ("km/h", "mph").
float speedInUnit(float kmh);
const char* speedUnitLabel();

// The camera view last used. Every mission scene's camera cycle starts with
// the view from behind and, where it has one, ends with the driver's seat; the
// key holds the view's place in the cycle (0 the first), except the driver's
// seat, which is saved as kDriverView whatever the cycle's length, so it comes
// back in a scene whose cycle is shorter. `views` is the length of the scene's
// cycle, `driverLast` whether its last view is the driver's seat. A saved view
// the scene does not have reads 0; a value no scene has gets an error line too.
inline constexpr int kDriverView = 7;
int cameraView(int views, bool driverLast);
void setCameraView(int index, int views, bool driverLast);

// "en", "zh-Hans" or "" (not chosen yet). Any other saved text reads "".
std::string language();
bool setLanguage(const std::string& code);  // "en" or "zh-Hans"; anything else refused
bool isKnownLanguage(const std::string& code);

// Listeners of changes: told the key that changed, after it is saved.
using Listener = std::function<void(const std::string& key)>;
int addListener(Listener l);
void removeListener(int id);

// Applies the settings that act on the whole game (the language through the
// installed switch, see setLanguageSwitch). Every scene calls it as it starts;
// the mission scenes then read steering, speed unit and camera view themselves.
void applyAll();
// The operation that switches the game's texts to a language at once; the
// language layer installs it. Without one, the code is only saved.
void setLanguageSwitch(std::function<void(const std::string&)> sw);

}  // namespace state::settings
