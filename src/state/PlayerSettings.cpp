/*
 * Reads, checks and saves the player's choices in the preference store, and passes changes on. A
 * getter mends a bad value only in what it returns and leaves the saved one alone, so the error
 * line comes again at the next read. A setter checks or clamps first, then saves, then notifies,
 * so a listener that reads the setting back gets the new value. The tilt source, the language
 * switch and the listeners are shared by the whole program and take no lock.
 */
#include "state/PlayerSettings.h"

#include <cmath>
#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace state::settings {

namespace {

bool gTiltFlag = false;
std::function<bool()> gTiltProbe;
std::function<void(const std::string&)> gLanguageSwitch;
// Ordered by id, so listeners are told in the order they were added.
std::map<int, Listener> gListeners;
// Only counts up, so the id of a removed listener is not handed out again.
int gNextListener = 1;

void complain(const std::string& key, const std::string& what) {
  eng::Log::error("saved setting \"" + key + "\" " + what);
}

void notify(const std::string& key) {
  // The copy also means that a listener removed during the round is still called in it, and one
  // added waits for the next change.
  const auto copy = gListeners;  // a listener may add or remove listeners
  for (const auto& [id, l] : copy) {
    // A listener that throws a std::exception costs only its own call; the ones after it are still
    // told.
    try {
      if (l) l(key);
    } catch (const std::exception& e) {
      eng::Log::error("setting listener for \"" + key + "\": " + e.what());
    }
  }
}

// A float read from the store, brought into [lo, hi]; NaN and infinities give
// def. The error line names the value that was mended.
float clampedFloat(const char* key, float v, float lo, float hi, float def) {
  // Must come before the range test: NaN fails both comparisons and would be returned as it is.
  if (!std::isfinite(v)) {
    complain(key, "is not a number; using " + std::to_string(def));
    return def;
  }
  if (v < lo || v > hi) {
    const float c = v < lo ? lo : hi;
    complain(key, std::to_string(v) + " is out of range; using " + std::to_string(c));
    return c;
  }
  return v;
}

}  // namespace

// The probe is asked only while the flag is false, and clearing the flag does not overrule a probe
// that says yes.
bool tiltAvailable() { return gTiltFlag || (gTiltProbe && gTiltProbe()); }
void setTiltAvailable(bool available) { gTiltFlag = available; }
void setTiltProbe(std::function<bool()> probe) { gTiltProbe = std::move(probe); }

SteeringMode steeringMode() {
  const int m = eng::Prefs::getInt(SteeringModeKey);
  if (m < 0 || m > 2) {
    complain(SteeringModeKey, std::to_string(m) + " is not 0 (wheel), 1 (buttons) or 2 (tilt); using the wheel");
    return SteeringMode::Wheel;
  }
  // No error line here: the saved value is valid, only this device cannot use it.
  if (m == 2 && !tiltAvailable()) return SteeringMode::Wheel;
  return static_cast<SteeringMode>(m);
}

bool setSteeringMode(int mode) {
  if (mode < 0 || mode > 2) {
    eng::Log::error("steering mode " + std::to_string(mode) + " is not 0 (wheel), 1 (buttons) or 2 (tilt); unchanged");
    return false;
  }
  if (mode == 2 && !tiltAvailable()) {
    eng::Log::error("steering by tilt needs an accelerometer, and this device has none; unchanged");
    return false;
  }
  eng::Prefs::setInt(SteeringModeKey, mode);
  notify(SteeringModeKey);
  return true;
}

float steeringSensitivity() {
  const float s = eng::Prefs::getFloat(SteeringSensitivityKey);
  // Caught before the clamp, which would raise 0 to 0.25 and log an error for a player who never
  // chose.
  if (s == 0.f) return kDefaultSensitivity;  // never chosen
  return clampedFloat(SteeringSensitivityKey, s, kMinSensitivity, kMaxSensitivity, kDefaultSensitivity);
}

void setSteeringSensitivity(float s) {
  if (!std::isfinite(s)) s = kDefaultSensitivity;
  // A 0 passed in is saved as 0.25, so the setter never stores the 0 that reads as "never chosen";
  // 5 is saved as 2.5.
  if (s < kMinSensitivity) s = kMinSensitivity;
  if (s > kMaxSensitivity) s = kMaxSensitivity;
  eng::Prefs::setFloat(SteeringSensitivityKey, s);
  notify(SteeringSensitivityKey);
}

float tiltCalibration() {
  return clampedFloat(TiltCalibrationKey, eng::Prefs::getFloat(TiltCalibrationKey), -kMaxTiltCalibration,
                      kMaxTiltCalibration, 0.f);
}

void setTiltCalibration(float deg) {
  if (!std::isfinite(deg)) deg = 0.f;
  if (deg < -kMaxTiltCalibration) deg = -kMaxTiltCalibration;
  if (deg > kMaxTiltCalibration) deg = kMaxTiltCalibration;
  eng::Prefs::setFloat(TiltCalibrationKey, deg);
  notify(TiltCalibrationKey);
}

SpeedUnit speedUnit() {
  const int u = eng::Prefs::getInt(SpeedUnitKey);
  if (u != 0 && u != 1) {
    complain(SpeedUnitKey, std::to_string(u) + " is not 0 (km/h) or 1 (mph); using km/h");
    return SpeedUnit::Kmh;
  }
  return static_cast<SpeedUnit>(u);
}

bool setSpeedUnit(int unit) {
  if (unit != 0 && unit != 1) {
    eng::Log::error("speed unit " + std::to_string(unit) + " is not 0 (km/h) or 1 (mph); unchanged");
    return false;
  }
  eng::Prefs::setInt(SpeedUnitKey, unit);
  notify(SpeedUnitKey);
  return true;
}

// One mile is 1.609344 km, so 80.4672 km/h shows as 50 mph.
float speedInUnit(float kmh) { return speedUnit() == SpeedUnit::Mph ? kmh / 1.609344f : kmh; }
const char* speedUnitLabel() { return speedUnit() == SpeedUnit::Mph ? "mph" : "km/h"; }

int cameraView(int views, bool driverLast) {
  if (views <= 0) return 0;
  const int v = eng::Prefs::getInt(CameraViewKey);
  if (v < 0 || v > kDriverView) {
    complain(CameraViewKey, std::to_string(v) + " is not a camera view; using the first");
    return 0;
  }
  if (v == kDriverView) return driverLast ? views - 1 : 0;
  // With four views and the driver's seat last, a saved 7 gives index 3 above, while a saved 3 is
  // not below the three other views and gives 0.
  const int others = driverLast ? views - 1 : views;  // the views before the driver's seat
  return v < others ? v : 0;                          // a view of a longer cycle: the first
}

void setCameraView(int index, int views, bool driverLast) {
  // Cycles longer than 7 are refused so that an ordinary index stays at 6 or less and cannot be
  // mistaken for kDriverView.
  if (index < 0 || index >= views || views > kDriverView) {
    eng::Log::error("camera view " + std::to_string(index) + " of " + std::to_string(views) +
                    " is out of range; unchanged");
    return;
  }
  const int v = driverLast && index == views - 1 ? kDriverView : index;
  // Choosing the same view again neither writes nor tells the listeners, unlike the other setters.
  if (eng::Prefs::getInt(CameraViewKey) == v) return;
  eng::Prefs::setInt(CameraViewKey, v);
  notify(CameraViewKey);
}

bool isKnownLanguage(const std::string& code) { return code == "en" || code == "zh-Hans"; }

std::string language() {
  const std::string s = eng::Prefs::getString(LanguageKey);
  // Empty passes without an error line, as it means that no choice was made yet.
  if (s.empty() || isKnownLanguage(s)) return s;
  complain(LanguageKey, "\"" + s + "\" is not a language of the game; choosing again from the system's");
  return "";
}

bool setLanguage(const std::string& code) {
  if (!isKnownLanguage(code)) {
    eng::Log::error("language \"" + code + "\" is not en or zh-Hans; unchanged");
    return false;
  }
  eng::Prefs::setString(LanguageKey, code);
  // The switch runs before the listeners, so one that redraws its texts finds the new language
  // already in place.
  if (gLanguageSwitch) gLanguageSwitch(code);
  notify(LanguageKey);
  return true;
}

void setLanguageSwitch(std::function<void(const std::string&)> sw) { gLanguageSwitch = std::move(sw); }

int addListener(Listener l) {
  const int id = gNextListener++;
  gListeners[id] = std::move(l);
  return id;
}

void removeListener(int id) { gListeners.erase(id); }

void applyAll() {
  const std::string lang = language();
  // With no language chosen the switch is not called and the current texts stay. Listeners are not
  // told, as nothing saved has changed.
  if (!lang.empty() && gLanguageSwitch) gLanguageSwitch(lang);
}

}  // namespace state::settings
