// Gamepad and Sensor: the game controller and the motion sensor as scripts
// read them, the platform-level state beside Input's keys.
//
// Gamepad holds one pad (the last one plugged in): its sticks and triggers as
// values (sticks -1..1, triggers 0..1; a stick inside its dead zone reads 0
// and the rest of its travel is stretched back onto 0..1, so a small drift of
// a worn stick does not steer), its buttons held, pressed this frame and
// released this frame, and when it was last used. The window's event pump
// feeds it from SDL's game controller events, the automation `gamepad`
// command feeds it headless; both go through the raw feed below, which takes
// SDL's own units (axes -32768..32767, buttons by SDL's game controller
// index), so a virtual pad and a plugged-in one meet the same mapping.
// Unplugging the pad releases every button and centres every axis.
// Rumble goes to a handler the window installs (SDL_GameControllerRumble);
// without one, or on a pad without motors, it does nothing.
//
// Sensor holds the accelerometer: whether the device has one, and its last
// reading in m/s² in the device's axes (x right, y up along the portrait
// screen, z out of the screen; a phone at rest reads 9.81 away from the
// ground). The window opens a real sensor where there is one; the automation
// `sensor` command sets readings, or takes the sensor away.
//
// Main thread only. The runtime ends each frame's presses with Input's.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace eng {

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
// SDL's game controller button order.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

class Gamepad {
 public:
  // Share of a stick's travel (0..1) that reads as the centre.
  static float deadZone;
  // The same for the triggers, from released.
  static float triggerDeadZone;

  // ---- what scripts read
  static bool connected();
  static const std::string& name();
  static bool canRumble();
  // -1..1 for sticks (positive right and down, as SDL has them), 0..1 for triggers.
  static float axis(PadAxis a);
  static bool button(PadButton b);      // held
  static bool buttonDown(PadButton b);  // pressed this frame
  static bool buttonUp(PadButton b);    // released this frame
  // Real time of the last input from the pad (a button or an axis out of its
  // dead zone), or -1 when none came since it was plugged in.
  static double lastUsed();
  // How many times the pad was plugged in and taken out in this run.
  static int attaches();
  static int detaches();
  // Asks the pad to rumble: strength 0..1 of the low and high motors, for ms.
  // False when there is no pad or it has no motors.
  static bool rumble(float low, float high, int ms);
  static int rumbles();  // rumbles sent in this run

  // ---- the feed (window event pump, automation, tests)
  static void attach(const std::string& name, bool canRumble);
  static void detach();
  static void feedAxis(int sdlAxis, int raw);  // raw -32768..32767
  static void feedButton(int sdlButton, bool down);
  // Installs what sends a rumble to the real pad (nullptr: none).
  static void setRumbleHandler(std::function<bool(float low, float high, int ms)> h);

  // Names of the automation protocol ("leftx", "a", "dpup", ...); false when unknown.
  static bool axisByName(const std::string& n, PadAxis& out);
  static bool buttonByName(const std::string& n, PadButton& out);
  // The value after the dead zone for a raw stick or trigger reading.
  static float stickValue(int raw);
  static float triggerValue(int raw);

  static void endFrame();
  static void reset();
};

class Sensor {
 public:
  static bool available();
  // The last accelerometer reading, m/s².
  static Vec3 accelerometer();
  // The feed: whether the device has the sensor, and a reading.
  static void setAvailable(bool on);
  static void setAccelerometer(const Vec3& v);
  // Set by the automation: the real sensor's readings are then ignored.
  static void setOverridden(bool on);
  static bool overridden();
  static void reset();
};

}  // namespace eng
