// The game controller and tilt steering, driven through the automation's
// virtual pad and fed sensor readings, as a player with a pad or a phone
// would play: the pad's mapping on the driving screen, a pad plugged in and
// out during a level, the menus walked with the pad from boot to route level
// 1, steering by the phone's roll, and the steering settings saved, restored
// and applied when a mission scene starts.
//
// Sections (the tests in the order they stand):
//   GamepadProcess: DrivesTheBusAndPressesTheDashboard, APadPluggedInAndOutDuringALevel,
//     TheMenusAreWalkedWithThePadFromBootToRouteLevelOne, TiltSteeringFromTheSensor,
//     SteeringSettingsAreSavedRestoredAndAppliedInEveryMissionScene, DialogSlidersAndATouchBetweenPadInputs
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

namespace padtest {

const std::vector<std::string> kQuiet = {"--host-config", "splash=false,nativeLucency=false,inters=false,banner=false"};

json padValue(GameProcess& g, const json& req) { return g.send(req)["value"]; }
json field(GameProcess& g, const char* path, const char* comp, const char* f) {
  return padValue(g, {{"op", "get"}, {"path", path}, {"component", comp}, {"field", f}});
}
bool padShown(GameProcess& g, const char* path) {
  return padValue(g, {{"op", "get"}, {"path", path}, {"field", "active"}}) == true;
}
void frames(GameProcess& g, int n) { g.send({{"op", "frames"}, {"n", n}}); }
json pad(GameProcess& g, json req) {
  req["op"] = "gamepad";
  json a = g.send(req);
  EXPECT_TRUE(a["ok"]) << req.dump() << " -> " << a.dump();
  return a;
}
void tap(GameProcess& g, const char* button) {
  pad(g, {{"action", "button"}, {"button", button}, {"state", "down"}});
  frames(g, 1);
  pad(g, {{"action", "button"}, {"button", button}, {"state", "up"}});
  frames(g, 1);
}
std::string focused(GameProcess& g) {
  json v = padValue(g, {{"op", "call"}, {"component", "PadNavigator"}, {"method", "focused"}});
  return v.is_string() ? v.get<std::string>() : "";
}
bool logHas(GameProcess& g, long long& since, const std::string& text) {
  json a = g.send({{"op", "log"}, {"since", since}});
  since = a["next"].get<long long>();
  for (auto& l : a["lines"])
    if (l.get<std::string>().find(text) != std::string::npos) return true;
  return false;
}
void startRoute1(GameProcess& g) {
  ASSERT_TRUE(g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 1}})["ok"]);
  ASSERT_TRUE(g.send({{"op", "load"}, {"scene", "GamePlayScene"}})["ok"]);
  frames(g, 5);
}
// The accelerometer of a phone held in landscape, turned clockwise by `roll` degrees.
json held(double roll) {
  const double r = roll * 3.14159265358979 / 180.0;
  return json::array({9.81 * std::cos(r), 9.81 * std::sin(r), 1.0});
}

}  // namespace padtest

using namespace padtest;  // NOLINT

TEST(GamepadProcess, DrivesTheBusAndPressesTheDashboard) {
  GameProcess g(kQuiet);
  startRoute1(g);
  pad(g, {{"action", "attach"}});
  struct Case {
    const char* what;
    json input;          // gamepad requests
    const char* output;  // VehicleInput field
    double expect;
  } cases[] = {
      {"stick inside its dead zone", json::array({{{"action", "axis"}, {"axis", "leftx"}, {"value", 0.15}}}), "steer",
       0.0},
      {"stick at 0.6 right", json::array({{{"action", "axis"}, {"axis", "leftx"}, {"value", 0.6}}}), "steer", 0.5},
      {"stick full left", json::array({{{"action", "axis"}, {"axis", "leftx"}, {"value", -1}}}), "steer", -1.0},
      {"right trigger is the gas", json::array({{{"action", "axis"}, {"axis", "righttrigger"}, {"value", 0.525}}}),
       "gas", 0.5},
      {"left trigger is the brake", json::array({{{"action", "axis"}, {"axis", "lefttrigger"}, {"value", 1}}}), "brake",
       1.0},
      {"a trigger inside its dead zone", json::array({{{"action", "axis"}, {"axis", "righttrigger"}, {"value", 0.03}}}),
       "gas", 0.0},
      {"x held is the handbrake", json::array({{{"action", "button"}, {"button", "x"}, {"state", "down"}}}),
       "handbrake", 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* a : {"leftx", "lefttrigger", "righttrigger"})
      pad(g, {{"action", "axis"}, {"axis", a}, {"value", 0}});
    pad(g, {{"action", "button"}, {"button", "x"}, {"state", "up"}});
    for (const json& r : c.input) pad(g, r);
    frames(g, 3);
    EXPECT_NEAR(field(g, "Bus", "VehicleInput", c.output).get<double>(), c.expect, 0.01);
  }
  pad(g, {{"action", "button"}, {"button", "x"}, {"state", "up"}});
  for (const char* a : {"leftx", "lefttrigger", "righttrigger"})
    pad(g, {{"action", "axis"}, {"axis", a}, {"value", 0}});

  // The d-pad steers as the keys do: it eases in while held.
  pad(g, {{"action", "button"}, {"button", "dpright"}, {"state", "down"}});
  frames(g, 60);
  EXPECT_NEAR(field(g, "Bus", "VehicleInput", "steer").get<double>(),
              field(g, "Bus", "VehicleInput", "keySteerLimit").get<double>(), 0.01)
      << "held, up to the keys' limit";
  pad(g, {{"action", "button"}, {"button", "dpright"}, {"state", "up"}});
  frames(g, 60);
  EXPECT_NEAR(field(g, "Bus", "VehicleInput", "steer").get<double>(), 0.0, 0.01);

  // The buttons press the dashboard's.
  struct Press {
    const char* button;
    const char* target;
  } presses[] = {{"y", "Canvas/Controls/Horn"},
                 {"dpup", "Canvas/Controls/Headlights"},
                 {"leftshoulder", "Canvas/Controls/LeftIndicator"},
                 {"rightshoulder", "Canvas/Controls/RightIndicator"},
                 {"back", "Canvas/HUD/Camera"},
                 {"a", "Canvas/Controls/DoorRequest"}};
  long long since = 0;
  logHas(g, since, "");
  for (const Press& p : presses) {
    SCOPED_TRACE(p.button);
    tap(g, p.button);
    EXPECT_TRUE(logHas(g, since, std::string("gamepad: ") + p.button + " presses " + p.target));
  }
  EXPECT_EQ(padValue(g, {{"op", "call"}, {"path", "Bus/Horn"}, {"component", "AudioSource"}, {"method", "isPlaying"}}),
            true);
  EXPECT_EQ(padValue(g, {{"op", "static"}, {"name", "trigger.doorClikd"}}), true)
      << "the door is asked for at the next stop";

  // The controls fade while the pad drives and come back on a touch.
  frames(g, 40);
  EXPECT_EQ(field(g, "Canvas/Controls", "PadButtons", "padInUse"), true);
  EXPECT_NEAR(field(g, "Canvas/Controls", "CanvasGroup", "alpha").get<double>(), 0.0, 1e-6);
  g.send({{"op", "pointer"}, {"event", "down"}, {"x", 640}, {"y", 600}});
  g.send({{"op", "pointer"}, {"event", "up"}, {"x", 640}, {"y", 600}});
  frames(g, 40);
  EXPECT_EQ(field(g, "Canvas/Controls", "PadButtons", "padInUse"), false);
  EXPECT_NEAR(field(g, "Canvas/Controls", "CanvasGroup", "alpha").get<double>(), 1.0, 1e-6);

  // Start pauses; the pause panel is then walked by the pad and A resumes.
  tap(g, "start");
  g.send({{"op", "seconds"}, {"s", 1.2}});
  ASSERT_TRUE(padShown(g, "Canvas/Panels/pauseDia"));
  EXPECT_EQ(focused(g), "Canvas/Panels/pauseDia/Dialog/Resume");
  EXPECT_EQ(g.send({{"op", "time"}})["timeScale"], 0);
  tap(g, "a");
  frames(g, 2);
  EXPECT_FALSE(padShown(g, "Canvas/Panels/pauseDia"));
  EXPECT_EQ(g.send({{"op", "time"}})["timeScale"], 1);
  EXPECT_EQ(focused(g), "") << "while driving nothing holds the focus";
  g.finish();
}

TEST(GamepadProcess, APadPluggedInAndOutDuringALevel) {
  GameProcess g(kQuiet);
  startRoute1(g);
  // Plugged in while driving: it drives at once.
  pad(g, {{"action", "attach"}});
  pad(g, {{"action", "axis"}, {"axis", "righttrigger"}, {"value", 1}});
  frames(g, 3);
  EXPECT_NEAR(field(g, "Bus", "VehicleInput", "gas").get<double>(), 1.0, 1e-6);
  // Taken out with the gas held: the gas is let go and the game pauses.
  json a = pad(g, {{"action", "detach"}});
  EXPECT_EQ(a["connected"], false);
  g.send({{"op", "seconds"}, {"s", 1.2}});
  EXPECT_TRUE(padShown(g, "Canvas/Panels/pauseDia")) << "an unplugged pad pauses the level";
  EXPECT_EQ(g.send({{"op", "time"}})["timeScale"], 0);
  // Plugged in again: B resumes (the back key), and the pad drives again.
  pad(g, {{"action", "attach"}});
  frames(g, 1);
  tap(g, "b");
  frames(g, 2);
  EXPECT_FALSE(padShown(g, "Canvas/Panels/pauseDia"));
  frames(g, 3);
  EXPECT_NEAR(field(g, "Bus", "VehicleInput", "gas").get<double>(), 0.0, 1e-6) << "nothing held over from the old pad";
  pad(g, {{"action", "axis"}, {"axis", "lefttrigger"}, {"value", 1}});
  frames(g, 3);
  EXPECT_NEAR(field(g, "Bus", "VehicleInput", "brake").get<double>(), 1.0, 1e-6);
  // Bad requests: a clear error, and the game goes on.
  for (json bad : {json{{"action", "axis"}, {"axis", "leftx"}, {"value", 2}},
                   json{{"action", "axis"}, {"axis", "lefttrigger"}, {"value", -0.5}},
                   json{{"action", "button"}, {"button", "z"}, {"state", "down"}},
                   json{{"action", "button"}, {"button", "a"}, {"state", "held"}}, json{{"action", "wiggle"}},
                   json{{"action", "axis"}, {"axis", "leftx"}}}) {
    bad["op"] = "gamepad";
    json r = g.send(bad);
    EXPECT_EQ(r["ok"], false) << bad.dump();
    EXPECT_EQ(r["kind"], "badArgument") << bad.dump();
  }
  pad(g, {{"action", "detach"}});
  json r = g.send({{"op", "gamepad"}, {"action", "button"}, {"button", "a"}, {"state", "down"}});
  EXPECT_EQ(r["kind"], "unavailable") << "no pad to press";
  g.finish();
}

TEST(GamepadProcess, TheMenusAreWalkedWithThePadFromBootToRouteLevelOne) {
  GameProcess g(kQuiet);
  pad(g, {{"action", "attach"}});
  struct Step {
    const char* scene;              // the screen reached
    const char* firstFocus;         // where the focus starts there
    std::vector<const char*> taps;  // then these pad buttons
  } steps[] = {
      {"mainMenu", "Canvas/Play", {"a"}},
      {"selection", "Canvas/Select", {"a"}},
      {"ModeSelection", "Canvas/Route", {"dpdown", "dpup", "a"}},
      {"LevelPlay", "Canvas/Levels/Level1", {"b"}},  // B goes back (to the bus selection) ...
      {"selection", "Canvas/Select", {"a"}},         // ... and in again
      {"ModeSelection", "Canvas/Route", {"a"}},
      {"LevelPlay", "Canvas/Levels/Level1", {"a"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.scene);
    ASSERT_TRUE(g.send({{"op", "until"},
                        {"expr", {{"op", "scene"}}},
                        {"member", "scene"},
                        {"equals", s.scene},
                        {"max_seconds", 12}})["ok"]);
    frames(g, 2);
    EXPECT_EQ(focused(g), s.firstFocus);
    for (const char* b : s.taps) {
      tap(g, b);
      if (std::string(b) == "dpdown") {
        EXPECT_EQ(focused(g), "Canvas/Parking") << "the d-pad moves the focus to the button below";
      }
      if (std::string(b) == "dpup") {
        EXPECT_EQ(focused(g), s.firstFocus) << "and back up";
      }
    }
  }
  ASSERT_TRUE(g.send({{"op", "until"},
                      {"expr", {{"op", "scene"}}},
                      {"member", "scene"},
                      {"equals", "GamePlayScene"},
                      {"max_seconds", 12}})["ok"]);
  EXPECT_EQ(padValue(g, {{"op", "static"}, {"name", "levelPlay.LevelNo1"}}), 1);
  // The stick walks too: a push steps once.
  g.send({{"op", "load"}, {"scene", "ModeSelection"}});
  frames(g, 2);
  pad(g, {{"action", "axis"}, {"axis", "leftx"}, {"value", 1}});
  frames(g, 5);
  const std::string moved = focused(g);
  EXPECT_NE(moved, "Canvas/Route");
  frames(g, 5);
  EXPECT_EQ(focused(g), moved) << "one step for one push, until the push is held a while";
  g.finish();
}

TEST(GamepadProcess, TiltSteeringFromTheSensor) {
  GameProcess g(kQuiet);
  ASSERT_TRUE(g.send({{"op", "prefs.set"}, {"key", "SteeringMode"}, {"type", "int"}, {"value", 2}})["ok"]);
  // No sensor: tilt is not offered and the saved choice drives with the wheel.
  ASSERT_TRUE(g.send({{"op", "sensor"}, {"none", true}})["ok"]);
  startRoute1(g);
  EXPECT_EQ(padValue(g, {{"op", "call"}, {"component", "TiltSteering"}, {"method", "Available"}}), false);
  EXPECT_EQ(field(g, "Canvas/Controls", "SteeringSetup", "mode"), 0);
  EXPECT_TRUE(padShown(g, "Canvas/Controls/Streeng"));
  EXPECT_EQ(field(g, "Canvas/Controls/Tilt", "TiltSteering", "inUse"), false);
  EXPECT_EQ(padValue(g, {{"op", "call"}, {"component", "TiltSteering"}, {"method", "Calibrate"}}), false);
  EXPECT_EQ(padValue(g, {{"op", "prefs.get"}, {"key", "SteeringMode"}, {"type", "int"}}), 2)
      << "the player's choice stays";

  // With the sensor: the phone's roll steers.
  ASSERT_TRUE(g.send({{"op", "sensor"}, {"accelerometer", held(0)}})["ok"]);
  startRoute1(g);
  EXPECT_EQ(field(g, "Canvas/Controls", "SteeringSetup", "mode"), 2);
  EXPECT_FALSE(padShown(g, "Canvas/Controls/Streeng"));
  EXPECT_FALSE(padShown(g, "Canvas/Controls/Buttons"));
  struct Case {
    const char* what;
    json accel;
    double steer;
  } cases[] = {
      {"held level", held(0), 0.0},
      {"inside the dead zone", held(2.5), 0.0},
      {"half way right", held(19), 0.5},
      {"half way left", held(-19), -0.5},
      {"past full lock", held(70), 1.0},
      {"lying flat", json::array({0.3, -0.2, 9.8}), 0.0},
      {"the other way round, turned right", held(200), 0.53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.send({{"op", "sensor"}, {"accelerometer", c.accel}});
    frames(g, 3);
    EXPECT_NEAR(field(g, "Canvas/Controls/Tilt", "TiltSteering", "input").get<double>(), c.steer, 0.01);
    EXPECT_NEAR(field(g, "Bus", "VehicleInput", "steer").get<double>(), c.steer, 0.01) << "the bus steers by it";
  }
  // Calibrate: the way the phone is held now is straight ahead, saved.
  g.send({{"op", "sensor"}, {"accelerometer", held(10)}});
  frames(g, 1);
  EXPECT_EQ(padValue(g, {{"op", "call"}, {"component", "TiltSteering"}, {"method", "Calibrate"}}), true);
  EXPECT_NEAR(padValue(g, {{"op", "prefs.get"}, {"key", "TiltCalibration"}, {"type", "float"}}).get<double>(), 10.0,
              0.01);
  for (auto [roll, steer] : {std::pair{10.0, 0.0}, std::pair{12.0, 0.0}, std::pair{29.0, 0.5}, std::pair{-9.0, -0.5}}) {
    g.send({{"op", "sensor"}, {"accelerometer", held(roll)}});
    frames(g, 2);
    EXPECT_NEAR(field(g, "Canvas/Controls/Tilt", "TiltSteering", "input").get<double>(), steer, 0.01) << roll;
  }
  // Bad readings are refused with a clear line.
  for (json bad :
       {json{{"accelerometer", {1, 2}}}, json{{"accelerometer", {1, "a", 2}}}, json::object(), json{{"none", 1}}}) {
    bad["op"] = "sensor";
    EXPECT_EQ(g.send(bad)["kind"], "badArgument") << bad.dump();
  }
  g.finish();
}

TEST(GamepadProcess, SteeringSettingsAreSavedRestoredAndAppliedInEveryMissionScene) {
  char tmpl[] = "/tmp/bus-pad-settings-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  {
    GameProcess g(kQuiet, dir);
    g.send({{"op", "sensor"}, {"accelerometer", held(0)}});
    startRoute1(g);
    // A fresh install: the wheel, at its design's feel.
    EXPECT_EQ(field(g, "Canvas/Controls", "SteeringSetup", "mode"), 0);
    EXPECT_NEAR(field(g, "Bus", "VehicleInput", "steerSensitivity").get<double>(), 1.0, 1e-6);
    // Tilting, then the driving screen's own keys button: it saves the choice and ends the tilt.
    ASSERT_TRUE(g.send({{"op", "call"},
                        {"path", "Canvas/Controls"},
                        {"component", "SteeringSetup"},
                        {"method", "choose"},
                        {"args", {2}}})["ok"]);
    EXPECT_EQ(field(g, "Canvas/Controls/Tilt", "TiltSteering", "inUse"), true);
    EXPECT_FALSE(padShown(g, "Canvas/Controls/Streeng"));
    ASSERT_TRUE(g.send({{"op", "click"}, {"path", "Canvas/Controls/UseButtons"}})["ok"]);
    EXPECT_EQ(padValue(g, {{"op", "prefs.get"}, {"key", "SteeringMode"}, {"type", "int"}}), 1);
    EXPECT_EQ(field(g, "Canvas/Controls/Tilt", "TiltSteering", "inUse"), false);
    EXPECT_EQ(field(g, "Canvas/Controls", "SteeringSetup", "mode"), 1);
    g.send({{"op", "prefs.set"}, {"key", "SteeringSensitivity"}, {"type", "float"}, {"value", 2.0}});
    g.send({{"op", "prefs.set"}, {"key", "TiltCalibration"}, {"type", "float"}, {"value", -12.5}});
    g.send({{"op", "quit"}});
    g.finish();
  }
  GameProcess g(kQuiet, dir);
  g.send({{"op", "sensor"}, {"accelerometer", held(0)}});
  struct Case {
    const char* scene;
    int mode;  // saved before the scene starts
    const char* shown;
    const char* hidden;
  } cases[] = {{"GamePlayScene", -1, "Canvas/Controls/Buttons", "Canvas/Controls/Streeng"},  // as the last run left it
               {"GameParking", -1, "Canvas/Controls/Buttons", "Canvas/Controls/Streeng"},
               {"GameParking", 0, "Canvas/Controls/Streeng", "Canvas/Controls/Buttons"},
               {"GamePlayScene", 2, nullptr, "Canvas/Controls/Streeng"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " mode " + std::to_string(c.mode));
    if (c.mode >= 0) g.send({{"op", "prefs.set"}, {"key", "SteeringMode"}, {"type", "int"}, {"value", c.mode}});
    g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 1}});
    g.send({{"op", "static"}, {"name", "LevelSelection.LevelNo"}, {"value", 1}});
    ASSERT_TRUE(g.send({{"op", "load"}, {"scene", c.scene}})["ok"]);
    frames(g, 3);
    if (c.shown) {
      EXPECT_TRUE(padShown(g, c.shown));
    }
    EXPECT_FALSE(padShown(g, c.hidden));
    EXPECT_EQ(field(g, "Canvas/Controls/Tilt", "TiltSteering", "inUse"), c.mode == 2);
    // The sensitivity: twice as strong a steering, the pad's stick's too.
    EXPECT_NEAR(field(g, "Bus", "VehicleInput", "steerSensitivity").get<double>(), 2.0, 1e-6);
    EXPECT_NEAR(field(g, "Canvas/Controls/Tilt", "TiltSteering", "calibration").get<double>(), -12.5, 1e-4);
    if (c.mode != 2) {  // (tilting steers as well)
      pad(g, {{"action", "attach"}});
      pad(g, {{"action", "axis"}, {"axis", "leftx"}, {"value", 0.44}});  // 0.3 past the dead zone
      frames(g, 3);
      EXPECT_NEAR(field(g, "Bus", "VehicleInput", "steer").get<double>(), 0.6, 0.01);
      pad(g, {{"action", "axis"}, {"axis", "leftx"}, {"value", 0}});
    }
  }
  // Values out of range read as the nearest they may be, the mode as the wheel.
  g.send({{"op", "prefs.set"}, {"key", "SteeringSensitivity"}, {"type", "float"}, {"value", 40.0}});
  g.send({{"op", "prefs.set"}, {"key", "SteeringMode"}, {"type", "int"}, {"value", 7}});
  ASSERT_TRUE(g.send({{"op", "load"}, {"scene", "GamePlayScene"}})["ok"]);
  frames(g, 3);
  EXPECT_EQ(field(g, "Canvas/Controls", "SteeringSetup", "mode"), 0);
  EXPECT_NEAR(field(g, "Bus", "VehicleInput", "steerSensitivity").get<double>(), 2.5, 1e-6);
  g.finish();
  std::filesystem::remove_all(dir);
}

// The main menu's settings dialog with the pad: its sliders take the focus
// too and left and right move them; B closes the dialog. A touch hides the
// focus, and the pad input that brings it back does nothing else.
TEST(GamepadProcess, DialogSlidersAndATouchBetweenPadInputs) {
  GameProcess g(kQuiet);
  ASSERT_TRUE(g.send({{"op", "load"}, {"scene", "mainMenu"}})["ok"]);
  frames(g, 2);
  pad(g, {{"action", "attach"}});
  frames(g, 1);
  ASSERT_EQ(focused(g), "Canvas/Play");
  ASSERT_TRUE(g.send({{"op", "click"}, {"path", "Canvas/SettingsBtn"}})["ok"]);
  frames(g, 2);
  EXPECT_EQ(focused(g), "") << "the click hid the focus";
  tap(g, "dpdown");
  const std::string shown = focused(g);
  EXPECT_EQ(shown, "Canvas/Settings/Panel/Close")
      << "the first pad input shows the dialog's first focus, and only that";
  // From the close button (top right) left into the dialog, then down to a slider.
  tap(g, "dpleft");
  std::string at = focused(g);
  EXPECT_NE(at, shown) << "the d-pad moved the focus";
  for (int i = 0; i < 12 && at.find("Slider") == std::string::npos; ++i) {
    tap(g, "dpdown");
    at = focused(g);
  }
  ASSERT_NE(at.find("Slider"), std::string::npos) << at;
  const double before =
      padValue(g, {{"op", "get"}, {"path", at}, {"component", "Slider"}, {"field", "value"}}).get<double>();
  const double lo =
      padValue(g, {{"op", "get"}, {"path", at}, {"component", "Slider"}, {"field", "minValue"}}).get<double>();
  const double hi =
      padValue(g, {{"op", "get"}, {"path", at}, {"component", "Slider"}, {"field", "maxValue"}}).get<double>();
  tap(g, before > lo ? "dpleft" : "dpright");
  const double after =
      padValue(g, {{"op", "get"}, {"path", at}, {"component", "Slider"}, {"field", "value"}}).get<double>();
  EXPECT_NEAR(std::fabs(after - before), (hi - lo) / 10, 1e-3) << at << ": a tenth of its range";
  EXPECT_EQ(focused(g), at) << "and the focus stays on the slider";
  tap(g, "b");
  frames(g, 2);
  EXPECT_FALSE(padShown(g, "Canvas/Settings")) << "B closes the dialog";
  EXPECT_EQ(focused(g), "Canvas/Play");
  g.finish();
}
