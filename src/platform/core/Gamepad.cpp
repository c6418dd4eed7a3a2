/*
 * Holds the state of one game controller and one accelerometer in file-wide records that static
 * methods feed and read. Raw axis and button input passes range checks and dead zones on the way
 * in, so readers get finished values. Button changes also set pressed and released marks, which
 * last until endFrame clears them; scripts therefore have to read them between the feed and that
 * call. Rumble runs the other way, through an installed handler.
 */
#include "platform/core/Gamepad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {

// Both dead zones can be changed at run time. They are applied when input is fed, so a new value
// does not alter axis values already stored.
float Gamepad::deadZone = 0.2f;
float Gamepad::triggerDeadZone = 0.05f;

namespace {

constexpr int kAxes = static_cast<int>(PadAxis::Count);
constexpr int kButtons = static_cast<int>(PadButton::Count);

struct PadState {
  bool connected = false;
  bool canRumble = false;
  std::string name;
  std::array<float, kAxes> axes{};
  // held is the lasting state, while pressed and released record changes since the last endFrame.
  // A quick tap within one frame leaves held false and both marks true.
  std::array<bool, kButtons> held{}, pressed{}, released{};
  double lastUsed = -1;
  int attaches = 0, detaches = 0, rumbles = 0;
};
PadState g_pad;
std::function<bool(float, float, int)> g_rumble;

struct SensorState {
  bool available = false;
  // Only stored and reported here: setAccelerometer does not check it, so whoever feeds real
  // readings has to ask overridden() first.
  bool overridden = false;
  Vec3 accel{0.f, 0.f, 0.f};
};
SensorState g_sensor;

void used() { g_pad.lastUsed = Time::realTime(); }

}  // namespace

bool Gamepad::connected() { return g_pad.connected; }
const std::string& Gamepad::name() { return g_pad.name; }
bool Gamepad::canRumble() { return g_pad.connected && g_pad.canRumble; }
// The range check also turns away Count, which would index one past the array.
float Gamepad::axis(PadAxis a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i < kAxes ? g_pad.axes[i] : 0.f;
}
bool Gamepad::button(PadButton b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kButtons && g_pad.held[i];
}
bool Gamepad::buttonDown(PadButton b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kButtons && g_pad.pressed[i];
}
bool Gamepad::buttonUp(PadButton b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kButtons && g_pad.released[i];
}
double Gamepad::lastUsed() { return g_pad.lastUsed; }
int Gamepad::attaches() { return g_pad.attaches; }
int Gamepad::detaches() { return g_pad.detaches; }
int Gamepad::rumbles() { return g_pad.rumbles; }

bool Gamepad::rumble(float low, float high, int ms) {
  if (!g_pad.connected || !g_pad.canRumble || !g_rumble) return false;
  // NaN would pass through clamp unchanged, so non-finite strengths become 0 first.
  low = std::isfinite(low) ? std::clamp(low, 0.f, 1.f) : 0.f;
  high = std::isfinite(high) ? std::clamp(high, 0.f, 1.f) : 0.f;
  // The duration is held to 0..5000 ms, so 7000 is sent as 5000. A rumble counts only when the
  // handler reports success.
  if (!g_rumble(low, high, std::clamp(ms, 0, 5000))) return false;
  ++g_pad.rumbles;
  return true;
}

void Gamepad::attach(const std::string& name, bool canRumble) {
  // Going through detach gives the old pad's held buttons their release marks and counts its
  // removal.
  if (g_pad.connected) detach();  // the new pad takes over
  g_pad.connected = true;
  g_pad.canRumble = canRumble;
  g_pad.name = name;
  g_pad.lastUsed = -1;
  ++g_pad.attaches;
  Log::info("gamepad: " + name + " plugged in" + (canRumble ? " (rumbles)" : ""));
}

void Gamepad::detach() {
  if (!g_pad.connected) return;
  for (int i = 0; i < kButtons; ++i) {
    // Has to read held before the next line clears it. Scripts then see buttonUp for a button that
    // was down when the pad went, instead of one that silently stops.
    if (g_pad.held[i]) g_pad.released[i] = true;
    g_pad.held[i] = false;
  }
  g_pad.axes.fill(0.f);
  g_pad.connected = false;
  g_pad.canRumble = false;
  ++g_pad.detaches;
  // The name outlives the pad and stays readable until another attach or a reset, as does the time
  // of last use.
  Log::info("gamepad: " + g_pad.name + " taken out");
}

// With a dead zone of 0.2, a raw 19660 is about 0.6 and gives (0.6 - 0.2) / 0.8 = 0.5. The work is
// done on the magnitude and the sign put back, so both directions behave alike. Raw -32768 lands
// just beyond -1 and is clamped.
float Gamepad::stickValue(int raw) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
  // The upper limit of 0.95 keeps the divisor below from reaching zero, whatever deadZone is set
  // to.
  const float dz = std::clamp(deadZone, 0.f, 0.95f);
  const float a = std::fabs(v);
  if (a <= dz) return 0.f;
  const float out = (a - dz) / (1.f - dz);
  return v < 0 ? -out : out;
}

float Gamepad::triggerValue(int raw) {
  // Negative readings count as released. With a dead zone of 0.05, a raw 16384 is about 0.5 and
  // gives 0.45 / 0.95, about 0.47.
  const float v = std::clamp(static_cast<float>(raw) / 32767.f, 0.f, 1.f);
  const float dz = std::clamp(triggerDeadZone, 0.f, 0.95f);
  return v <= dz ? 0.f : (v - dz) / (1.f - dz);
}

void Gamepad::feedAxis(int sdlAxis, int raw) {
  // The SDL index is used directly as the array index, so PadAxis must keep SDL's axis order.
  if (!g_pad.connected || sdlAxis < 0 || sdlAxis >= kAxes) return;
  const bool trigger =
      sdlAxis == static_cast<int>(PadAxis::LeftTrigger) || sdlAxis == static_cast<int>(PadAxis::RightTrigger);
  const float v = trigger ? triggerValue(raw) : stickValue(raw);
  // A reading inside the dead zone is still stored, which recentres the axis, but does not count
  // as use; stick drift leaves lastUsed alone.
  if (v != 0.f) used();
  g_pad.axes[sdlAxis] = v;
}

void Gamepad::feedButton(int sdlButton, bool down) {
  if (!g_pad.connected || sdlButton < 0 || sdlButton >= kButtons) return;
  // A repeated report of the same state is dropped, so a held button gets no second press mark.
  if (down == g_pad.held[sdlButton]) return;
  g_pad.held[sdlButton] = down;
  (down ? g_pad.pressed : g_pad.released)[sdlButton] = true;
  used();
}

void Gamepad::setRumbleHandler(std::function<bool(float, float, int)> h) { g_rumble = std::move(h); }

// Names match exactly, case included; out is left untouched when none does.
bool Gamepad::axisByName(const std::string& n, PadAxis& out) {
  static const std::pair<const char*, PadAxis> names[] = {{"leftx", PadAxis::LeftX},
                                                          {"lefty", PadAxis::LeftY},
                                                          {"rightx", PadAxis::RightX},
                                                          {"righty", PadAxis::RightY},
                                                          {"lefttrigger", PadAxis::LeftTrigger},
                                                          {"righttrigger", PadAxis::RightTrigger}};
  for (auto& [s, a] : names)
    if (n == s) {
      out = a;
      return true;
    }
  return false;
}

bool Gamepad::buttonByName(const std::string& n, PadButton& out) {
  static const std::pair<const char*, PadButton> names[] = {{"a", PadButton::A},
                                                            {"b", PadButton::B},
                                                            {"x", PadButton::X},
                                                            {"y", PadButton::Y},
                                                            {"back", PadButton::Back},
                                                            {"guide", PadButton::Guide},
                                                            {"start", PadButton::Start},
                                                            {"leftstick", PadButton::LeftStick},
                                                            {"rightstick", PadButton::RightStick},
                                                            {"leftshoulder", PadButton::LeftShoulder},
                                                            {"rightshoulder", PadButton::RightShoulder},
                                                            {"dpup", PadButton::DpadUp},
                                                            {"dpdown", PadButton::DpadDown},
                                                            {"dpleft", PadButton::DpadLeft},
                                                            {"dpright", PadButton::DpadRight}};
  for (auto& [s, b] : names)
    if (n == s) {
      out = b;
      return true;
    }
  return false;
}

// Held buttons and axes carry over to the next frame; only the marks go.
void Gamepad::endFrame() {
  g_pad.pressed.fill(false);
  g_pad.released.fill(false);
}

// Unlike detach, this leaves no release marks and also zeroes the counters.
void Gamepad::reset() { g_pad = PadState{}; }  // the window's rumble handler stays

bool Sensor::available() { return g_sensor.available; }
// A stored reading is hidden, not erased, while the sensor is unavailable; it shows again once the
// sensor is back.
Vec3 Sensor::accelerometer() { return g_sensor.available ? g_sensor.accel : Vec3(0.f); }
void Sensor::setAvailable(bool on) { g_sensor.available = on; }
void Sensor::setAccelerometer(const Vec3& v) {
  // One bad component rejects the whole reading, so the previous vector stays rather than a mix of
  // old and new.
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return;
  g_sensor.accel = v;
}
void Sensor::setOverridden(bool on) { g_sensor.overridden = on; }
bool Sensor::overridden() { return g_sensor.overridden; }
void Sensor::reset() { g_sensor = SensorState{}; }

}  // namespace eng
