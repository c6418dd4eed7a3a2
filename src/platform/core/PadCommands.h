// The automation commands of the game controller and the motion sensor:
//   {"op":"gamepad","action":"attach"|"detach"|"axis"|"button", "axis":..., "value":..., "button":..., "state":...}
//   {"op":"sensor","accelerometer":[x,y,z]} or {"op":"sensor","none":true}
// registerPadCommands() adds the headless forms, which feed Gamepad and Sensor
// through their raw feed; the window replaces `gamepad` with one that plugs a
// virtual joystick into SDL (same checks, same answer).
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// A checked `gamepad` request in SDL's units.
struct PadRequest {
  std::string action;  // attach, detach, axis, button
  int index = -1;      // SDL game controller axis or button
  int raw = 0;         // axis value -32768..32767
  bool down = false;   // button state
  bool rumble = true;  // attach: the pad has rumble motors
};
// Throws CommandError(badArgument) with one clear line for a bad request.
PadRequest parsePadRequest(const nlohmann::json& req);
// Applies a `sensor` request (throws CommandError on a bad one).
void applySensorRequest(const nlohmann::json& req);
// The pad's state as the commands answer it: connected, name, axes (after
// the dead zone), held (button names), rumbles.
nlohmann::json padAnswer();

void registerPadCommands();

}  // namespace eng
