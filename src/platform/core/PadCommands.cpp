/*
 * Turns automation requests for a game controller and a motion sensor into calls on Gamepad and
 * Sensor. A gamepad request is first checked and converted into a PadRequest, then the handler
 * acts on it and answers with the pad's state after the action. A sensor request is checked and
 * applied by one function, which holds its writes back to the end. A request that fails a check
 * throws CommandError before either device is changed.
 */
#include "platform/core/PadCommands.h"

#include <cmath>

#include "platform/core/Commands.h"
#include "platform/core/Gamepad.h"
#include "platform/core/Log.h"

namespace eng {

// The action decides which other keys are read; keys that belong to another action are ignored.
// Nothing here asks whether a pad is attached.
PadRequest parsePadRequest(const nlohmann::json& req) {
  PadRequest r;
  r.action = Commands::str(req, "action");
  if (r.action == "attach") {
    r.rumble = Commands::flag(req, "rumble", true);
    return r;
  }
  if (r.action == "detach") return r;
  if (r.action == "axis") {
    const std::string name = Commands::str(req, "axis");
    PadAxis a{};
    if (!Gamepad::axisByName(name, a))
      throw CommandError(
          "badArgument",
          "\"axis\" must be leftx, lefty, rightx, righty, lefttrigger or righttrigger, got \"" + name + "\"");
    const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
    if (!req.contains("value") || !req["value"].is_number())
      throw CommandError("badArgument", "\"value\" must be a number");
    const double v = req["value"].get<double>();
    const double lo = trigger ? 0.0 : -1.0;
    // NaN needs the isfinite test, because both range comparisons are false for it.
    if (!std::isfinite(v) || v < lo || v > 1.0)
      throw CommandError("badArgument", "\"value\" of " + name + " must be from " + (trigger ? "0" : "-1") +
                                            " to 1, got " + req["value"].dump());
    r.index = static_cast<int>(a);
    // 1 gives 32767 and -1 gives -32767, so -32768 is never produced; 0.5 gives 16383.5, which
    // lround takes to 16384.
    r.raw = static_cast<int>(std::lround(v * 32767.0));
    return r;
  }
  if (r.action == "button") {
    const std::string name = Commands::str(req, "button");
    PadButton b{};
    if (!Gamepad::buttonByName(name, b))
      throw CommandError("badArgument",
                         "\"button\" must be a, b, x, y, start, back, dpup, dpdown, dpleft, dpright, "
                         "leftshoulder or rightshoulder, got \"" +
                             name + "\"");
    const std::string state = Commands::str(req, "state");
    if (state != "down" && state != "up")
      throw CommandError("badArgument", "\"state\" must be down or up, got \"" + state + "\"");
    r.index = static_cast<int>(b);
    r.down = state == "down";
    return r;
  }
  throw CommandError("badArgument", "\"action\" must be attach, detach, axis or button, got \"" + r.action + "\"");
}

void applySensorRequest(const nlohmann::json& req) {
  const bool hasNone = req.contains("none"), hasAccel = req.contains("accelerometer");
  if (!hasNone && !hasAccel) throw CommandError("badArgument", "give \"accelerometer\": [x, y, z] or \"none\": true");
  if (hasNone && !req["none"].is_boolean()) throw CommandError("badArgument", "\"none\" must be true or false");
  Vec3 v(0.f);
  if (hasAccel) {
    const auto& a = req["accelerometer"];
    if (!a.is_array() || a.size() != 3)
      throw CommandError("badArgument", "\"accelerometer\" must be [x, y, z] in m/s²");
    for (int i = 0; i < 3; ++i) {
      // is_number comes first because get<double> on another JSON type would throw the JSON
      // library's own exception instead of a CommandError. Exactly 1000 or -1000 still passes.
      if (!a[i].is_number() || !std::isfinite(a[i].get<double>()) || std::fabs(a[i].get<double>()) > 1000.0)
        throw CommandError("badArgument", "\"accelerometer\" must hold three finite numbers (m/s²), got " + a.dump());
      v[i] = a[i].get<float>();
    }
  }
  // "none": false counts as a request of its own: without an accelerometer it marks the sensor
  // available and sets no reading.
  const bool none = hasNone && req["none"].get<bool>();
  if (none && hasAccel) throw CommandError("badArgument", "\"none\": true takes no \"accelerometer\"");
  // The last check is behind us, so a refused request leaves the sensor untouched.
  Sensor::setOverridden(true);
  Sensor::setAvailable(!none);
  if (hasAccel) Sensor::setAccelerometer(v);
}

nlohmann::json padAnswer() {
  nlohmann::json axes = nlohmann::json::object();
  for (const char* n : {"leftx", "lefty", "lefttrigger", "righttrigger"}) {
    PadAxis a{};
    // The result is not checked, so each name in this list must be one axisByName knows.
    Gamepad::axisByName(n, a);
    axes[n] = Gamepad::axis(a);
  }
  // Names come in the order of the list below, not in the order pressed; the array is empty when
  // nothing is held.
  nlohmann::json held = nlohmann::json::array();
  for (const char* n :
       {"a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"}) {
    PadButton b{};
    Gamepad::buttonByName(n, b);
    if (Gamepad::button(b)) held.push_back(n);
  }
  return {{"connected", Gamepad::connected()},
          {"name", Gamepad::name()},
          {"axes", axes},
          {"held", held},
          {"rumbles", Gamepad::rumbles()}};
}

void registerPadCommands() {
  Commands::add("gamepad", [](const nlohmann::json& req) -> nlohmann::json {
    const PadRequest r = parsePadRequest(req);
    if (r.action == "attach") {
      // A pad without a window "rumbles" into the log, where a test reads what a pad would feel.
      Gamepad::setRumbleHandler([](float low, float high, int ms) {
        Log::info("gamepad: rumble " + std::to_string(low) + " " + std::to_string(high) + " for " + std::to_string(ms) +
                  " ms");
        return true;
      });
      Gamepad::attach("Virtual pad", r.rumble);
    } else if (r.action == "detach") {
      Gamepad::detach();
    } else if (!Gamepad::connected()) {
      // Detach is handled above, so it is answered even with no pad attached.
      throw CommandError("unavailable", "no pad is plugged in; attach one first");
    } else if (r.action == "axis") {
      Gamepad::feedAxis(r.index, r.raw);
    } else {
      // Only "button" can arrive here, since parsePadRequest throws on unknown actions; a new
      // action needs its own branch.
      Gamepad::feedButton(r.index, r.down);
    }
    return padAnswer();
  });
  Commands::add("sensor", [](const nlohmann::json& req) -> nlohmann::json {
    applySensorRequest(req);
    return {{"available", Sensor::available()}};
  });
}

}  // namespace eng
