// The settings dialog's driving and language rows: each button saves its
// choice under its own key and lights it; the saved choices, damaged ones
// included, are what the next scenes start with: the steering controls and
// sensitivity on the bus, the dashboard's speed unit, the view.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "FrontendFixture.h"
#include "frontend/SettingsChoices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "state/PlayerSettings.h"

namespace fetest {
namespace {

constexpr const char* kPanel = "Canvas/Settings/Panel/";

class SettingsDialogTest : public FrontendTest {
 protected:
  void TearDown() override {
    state::settings::setTiltAvailable(false);
    FrontendTest::TearDown();
  }
  void openDialog() {
    load("mainMenu");
    ok({{"op", "call"}, {"component", "maincontroller"}, {"method", "settings"}});
    game->frame(1.0 / 60);
  }
  // The lit buttons of a row, by name.
  std::string lit(const std::string& row, const std::vector<std::string>& names) {
    auto* sc = eng::World::find(std::string(kPanel).substr(0, std::string(kPanel).size() - 1))
                   ->getComponent<frontend::SettingsChoices>();
    std::string s;
    for (const std::string& n : names) {
      eng::GameObject* b = eng::World::find(kPanel + row + "/" + n);
      if (b && b->activeInHierarchy() && b->getComponent<eng::Image>()->color == sc->chosenColor)
        s += (s.empty() ? "" : ",") + n;
    }
    return s;
  }
  std::string text(const std::string& path) { return eng::World::find(path)->getComponent<eng::Text>()->text; }
};

TEST_F(SettingsDialogTest, EachRowSavesItsChoiceUnderItsOwnKeyAndShowsIt) {
  openDialog();
  EXPECT_EQ(lit("Steering", {"Wheel", "Buttons", "Tilt"}), "Wheel");
  EXPECT_FALSE(active(std::string(kPanel) + "Steering/Tilt")) << "no sensor here: no tilt choice";
  EXPECT_EQ(lit("Speed", {"Kmh", "Mph"}), "Kmh");
  EXPECT_EQ(lit("View", {"Behind", "Seat"}), "Behind");
  EXPECT_EQ(lit("Language", {"English", "Chinese"}), "") << "not chosen yet";
  EXPECT_EQ(text(std::string(kPanel) + "Sensitivity/Value"), "1×");

  struct Case {
    const char* button;  // row/button clicked
    const char* key;
    const char* type;
    Json saved;
    const char* row;
    std::vector<std::string> names;
    const char* shown;
  };
  const Case cases[] = {
      {"Steering/Buttons", "SteeringMode", "int", 1, "Steering", {"Wheel", "Buttons"}, "Buttons"},
      {"Steering/Wheel", "SteeringMode", "int", 0, "Steering", {"Wheel", "Buttons"}, "Wheel"},
      {"Speed/Mph", "SpeedUnit", "int", 1, "Speed", {"Kmh", "Mph"}, "Mph"},
      {"View/Seat", "CameraView", "int", state::settings::kDriverView, "View", {"Behind", "Seat"}, "Seat"},
      {"View/Behind", "CameraView", "int", 0, "View", {"Behind", "Seat"}, "Behind"},
      {"Language/Chinese", "Language", "string", "zh-Hans", "Language", {"English", "Chinese"}, "Chinese"},
      {"Language/English", "Language", "string", "en", "Language", {"English", "Chinese"}, "English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ok({{"op", "click"}, {"path", std::string(kPanel) + c.button}});
    EXPECT_EQ(cmd({{"op", "prefs.get"}, {"key", c.key}, {"type", c.type}})["value"], c.saved);
    EXPECT_EQ(lit(c.row, c.names), c.shown);
  }
  // The sensitivity slider: saved as moved, clamped to its ends.
  for (auto [v, saved, shown] :
       {std::tuple{1.8f, 1.8f, "1.8×"}, {0.1f, 0.25f, "0.25×"}, {2.5f, 2.5f, "2.5×"}, {7.f, 2.5f, "2.5×"}}) {
    ok({{"op", "call"},
        {"path", std::string(kPanel) + "Sensitivity/Slider"},
        {"component", "Slider"},
        {"method", "setValue"},
        {"args", {v}}});
    EXPECT_NEAR(prefFloat("SteeringSensitivity"), saved, 1e-5) << v;
    EXPECT_EQ(text(std::string(kPanel) + "Sensitivity/Value"), shown) << v;
  }
  // The first rows of the dialog are still there and work.
  ok({{"op", "click"}, {"path", std::string(kPanel) + "musicoff"}});
  EXPECT_EQ(prefInt("Sound"), 0);
}

TEST_F(SettingsDialogTest, TheTiltChoiceIsOfferedOnlyWhereThereIsASensor) {
  state::settings::setTiltAvailable(true);
  openDialog();
  ASSERT_TRUE(active(std::string(kPanel) + "Steering/Tilt"));
  ok({{"op", "click"}, {"path", std::string(kPanel) + "Steering/Tilt"}});
  EXPECT_EQ(prefInt("SteeringMode"), 2);
  EXPECT_EQ(lit("Steering", {"Wheel", "Buttons", "Tilt"}), "Tilt");
  // "Hold the phone as you drive and press Calibrate": the roll held now
  // (12 degrees here) becomes straight ahead.
  ASSERT_TRUE(active(std::string(kPanel) + "TiltRow/Calibrate"));
  const double r = 12.0 * 3.14159265358979 / 180.0;
  ok({{"op", "sensor"}, {"accelerometer", {9.81 * std::cos(r), 9.81 * std::sin(r), 1.0}}});
  ok({{"op", "click"}, {"path", std::string(kPanel) + "TiltRow/Calibrate"}});
  EXPECT_NEAR(std::fabs(prefFloat("TiltCalibration")), 12.0, 0.5);
  // The sensor gone (another device with the same store): tilt is neither offered nor used.
  state::settings::setTiltAvailable(false);
  ok({{"op", "sensor"}, {"none", true}});
  openDialog();
  EXPECT_FALSE(active(std::string(kPanel) + "Steering/Tilt"));
  EXPECT_FALSE(active(std::string(kPanel) + "TiltRow")) << "nothing to calibrate";
  EXPECT_EQ(lit("Steering", {"Wheel", "Buttons", "Tilt"}), "Wheel");
  EXPECT_EQ(prefInt("SteeringMode"), 2) << "the choice is kept for a device that has the sensor";
}

// What each saved setting does to the next mission scene, damaged values
// included: the steering controls shown, the bus's steering sensitivity, the
// dashboard's unit, the view (the last is covered with the camera cycles).
TEST_F(SettingsDialogTest, TheSavedSettingsAreAppliedAtTheStartOfEveryMissionScene) {
  struct Case {
    const char* key;
    const char* type;
    Json value;
    bool wheelShown;
    float sensitivity;
    const char* unit;
  };
  const Case cases[] = {
      {"SteeringMode", "int", 0, true, 1.f, "km/h"},
      {"SteeringMode", "int", 1, false, 1.f, "km/h"},
      {"SteeringMode", "int", 2, true, 1.f, "km/h"},  // tilt without a sensor: the wheel
      {"SteeringMode", "int", 9, true, 1.f, "km/h"},  // damaged: the wheel
      {"SteeringSensitivity", "float", 1.5, true, 1.5f, "km/h"},
      {"SteeringSensitivity", "float", 12.0, true, 2.5f, "km/h"},
      {"SteeringSensitivity", "float", -1.0, true, 0.25f, "km/h"},
      {"SpeedUnit", "int", 1, true, 1.f, "mph"},
      {"SpeedUnit", "int", 3, true, 1.f, "km/h"},
      {"TiltCalibration", "float", 500.0, true, 1.f, "km/h"},  // read only by tilt steering; the scene starts as usual
      {"Language", "string", "xx", true, 1.f, "km/h"},
  };
  for (const Case& c : cases) {
    for (const char* scene : {"GamePlayScene", "GameParking"}) {
      SCOPED_TRACE(std::string(c.key) + " " + c.value.dump() + " " + scene);
      ok({{"op", "prefs.clear"}});
      ok({{"op", "prefs.set"}, {"key", c.key}, {"type", c.type}, {"value", c.value}});
      load(scene);
      EXPECT_EQ(active("Canvas/Controls/Streeng"), c.wheelShown);
      EXPECT_EQ(active("Canvas/Controls/Buttons"), !c.wheelShown);
      auto* in = eng::World::findWithTag("Player")->getComponent<eng::VehicleInput>();
      EXPECT_NEAR(in->steerSensitivity, c.sensitivity, 1e-5);
      const Json unit = cmd({{"op", "find"}, {"text", c.unit}});
      EXPECT_FALSE(unit["paths"].empty()) << "the dashboard shows " << c.unit;
      EXPECT_EQ(cmd({{"op", "prefs.get"}, {"key", c.key}, {"type", c.type}})["value"], c.value) << "the store keeps it";
    }
  }
}

// The dashboard's speed follows the unit, also when it changes while driving.
TEST_F(SettingsDialogTest, TheDashboardSpeedFollowsTheUnit) {
  load("GamePlayScene");
  ok({{"op", "drive"}, {"throttle", 1}});
  run(4);
  ok({{"op", "drive"}, {"throttle", 0}, {"brake", 0}});
  auto* vc = eng::World::findWithTag("Player")->getComponent<eng::VehicleController>();
  const std::string speed = "Canvas/HUD/Dash/Speed";
  ASSERT_NE(eng::World::find(speed), nullptr);
  ASSERT_GT(vc->speed(), 10.f);
  EXPECT_NEAR(std::stof(text(speed)), vc->speed(), 1.f);
  state::settings::setSpeedUnit(1);
  game->frame(1.0 / 60);
  EXPECT_NEAR(std::stof(text(speed)), vc->speed() / 1.609344f, 1.f);
  EXPECT_EQ(text("Canvas/HUD/Dash/Unit"), "mph");
}

}  // namespace
}  // namespace fetest

namespace fetest {
namespace {

// Nothing in the grown dialog lies on anything else: every text, button and
// slider of the panel, at any depth (a button's own label aside), on the
// design size and on a wide phone, with the tilt choice shown.
TEST_F(SettingsDialogTest, NoPartOfTheSettingsDialogLiesOnAnother) {
  state::settings::setTiltAvailable(true);
  for (auto [w, h] : {std::pair{1280, 720}, {2400, 1080}}) {
    ok({{"op", "screen"}, {"width", w}, {"height", h}});
    openDialog();
    std::vector<eng::GameObject*> parts;
    std::vector<eng::GameObject*> todo{eng::World::find("Canvas/Settings/Panel")};
    while (!todo.empty()) {
      eng::GameObject* g = todo.back();
      todo.pop_back();
      for (auto& c : g->children()) {
        if (!c->activeInHierarchy()) continue;
        if (c->getComponent<eng::Text>() || c->getComponent<eng::Button>() || c->getComponent<eng::Slider>())
          parts.push_back(c.get());
        if (!c->getComponent<eng::Button>()) todo.push_back(c.get());  // a button's label is the button
      }
    }
    ASSERT_GT(parts.size(), 20u);
    auto rect = [&](eng::GameObject* g) { return ok({{"op", "rect"}, {"path", g->path()}}); };
    const Json panel = ok({{"op", "rect"}, {"path", "Canvas/Settings/Panel"}});
    for (size_t i = 0; i < parts.size(); ++i) {
      const Json a = rect(parts[i]);
      if (parts[i]->name() != "Close") {
        EXPECT_GE(a["x"].get<double>(), panel["x"].get<double>() - 1) << parts[i]->path();
        EXPECT_LE(a["x"].get<double>() + a["width"].get<double>(),
                  panel["x"].get<double>() + panel["width"].get<double>() + 1)
            << parts[i]->path();
      }
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const Json b = rect(parts[j]);
        const double ax = a["x"], ay = a["y"], aw = a["width"], ah = a["height"];
        const double bx = b["x"], by = b["y"], bw = b["width"], bh = b["height"];
        EXPECT_FALSE(ax < bx + bw - 1 && bx < ax + aw - 1 && ay < by + bh - 1 && by < ay + ah - 1)
            << w << "x" << h << ": " << parts[i]->path() << " " << a.dump() << " lies on " << parts[j]->path() << " "
            << b.dump();
      }
    }
  }
}

}  // namespace
}  // namespace fetest
