#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "state/PlayerSettings.h"

namespace {

namespace fs = std::filesystem;

struct SettingsFixture : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("player_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    state::settings::setTiltAvailable(false);
    state::settings::setTiltProbe(nullptr);
    state::settings::setLanguageSwitch(nullptr);
  }
  void TearDown() override {
    eng::Prefs::bind(nullptr);
    state::settings::setTiltAvailable(false);
    state::settings::setLanguageSwitch(nullptr);
    fs::remove_all(dir);
  }
};

// What one setting looks like through its accessor, as a string, so one table
// can hold every key.
std::string shown(const std::string& key) {
  using namespace state::settings;
  if (key == SteeringModeKey) return std::to_string(static_cast<int>(steeringMode()));
  if (key == SteeringSensitivityKey) return std::to_string(steeringSensitivity());
  if (key == TiltCalibrationKey) return std::to_string(tiltCalibration());
  if (key == SpeedUnitKey) return speedUnitLabel();
  if (key == CameraViewKey) return std::to_string(cameraView(5, true));  // the route cycle
  if (key == LanguageKey) return language();
  return "?";
}

}  // namespace

// Each setting written through its setter survives a restart (a new store on
// the same file) under its own key, and reads back as chosen.
TEST_F(SettingsFixture, EachSettingIsSavedUnderItsOwnKeyAndRestored) {
  struct Case {
    const char* key;
    std::function<void()> choose;
    const char* expected;
  } cases[] = {
      {state::settings::SteeringModeKey, [] { state::settings::setSteeringMode(1); }, "1"},
      {state::settings::SteeringSensitivityKey, [] { state::settings::setSteeringSensitivity(1.75f); }, "1.750000"},
      {state::settings::TiltCalibrationKey, [] { state::settings::setTiltCalibration(-12.5f); }, "-12.500000"},
      {state::settings::SpeedUnitKey, [] { state::settings::setSpeedUnit(1); }, "mph"},
      {state::settings::CameraViewKey, [] { state::settings::setCameraView(4, 5, true); }, "4"},
      {state::settings::LanguageKey, [] { state::settings::setLanguage("zh-Hans"); }, "zh-Hans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const fs::path file = dir / (std::string(c.key) + ".db");
    {
      eng::PrefStore store;
      ASSERT_TRUE(store.open(file));
      eng::Prefs::bind(&store);
      c.choose();
      EXPECT_EQ(shown(c.key), c.expected);
      eng::Prefs::bind(nullptr);
    }
    eng::PrefStore again;
    ASSERT_TRUE(again.open(file));
    eng::Prefs::bind(&again);
    EXPECT_EQ(shown(c.key), c.expected);
    // Only its own key was written: the other five still read their defaults.
    for (const Case& other : cases) {
      if (std::string(other.key) == c.key) continue;
      EXPECT_FALSE(again.hasInt(other.key) || again.hasFloat(other.key) || !again.getString(other.key).empty())
          << other.key;
    }
    eng::Prefs::bind(nullptr);
  }
}

// Saved values as a damaged store or an older game could leave them: a missing
// key reads the default, an out-of-range one is brought back into range, and
// the store keeps what it holds (nothing is lost or rewritten by reading).
TEST_F(SettingsFixture, MissingAndOutOfRangeSavedValuesReadAsSensibleOnes) {
  struct Case {
    const char* key;
    char type;  // i int, f float, s string, - missing
    int i;
    float f;
    const char* s;
    bool tilt;  // the device has an accelerometer
    const char* expected;
  } cases[] = {
      {state::settings::SteeringModeKey, '-', 0, 0, "", false, "0"},
      {state::settings::SteeringModeKey, 'i', 2, 0, "", true, "2"},
      {state::settings::SteeringModeKey, 'i', 2, 0, "", false, "0"},  // tilt saved on a phone, read on a desktop
      {state::settings::SteeringModeKey, 'i', 7, 0, "", true, "0"},
      {state::settings::SteeringModeKey, 'i', -1, 0, "", true, "0"},
      {state::settings::SteeringSensitivityKey, '-', 0, 0, "", false, "1.000000"},
      {state::settings::SteeringSensitivityKey, 'f', 0, 0.5f, "", false, "0.500000"},
      {state::settings::SteeringSensitivityKey, 'f', 0, 40.f, "", false, "2.500000"},
      {state::settings::SteeringSensitivityKey, 'f', 0, -3.f, "", false, "0.250000"},
      {state::settings::SteeringSensitivityKey, 'f', 0, 0.01f, "", false, "0.250000"},
      {state::settings::TiltCalibrationKey, '-', 0, 0, "", false, "0.000000"},
      {state::settings::TiltCalibrationKey, 'f', 0, 30.f, "", false, "30.000000"},
      {state::settings::TiltCalibrationKey, 'f', 0, 400.f, "", false, "90.000000"},
      {state::settings::TiltCalibrationKey, 'f', 0, -400.f, "", false, "-90.000000"},
      {state::settings::SpeedUnitKey, '-', 0, 0, "", false, "km/h"},
      {state::settings::SpeedUnitKey, 'i', 1, 0, "", false, "mph"},
      {state::settings::SpeedUnitKey, 'i', 2, 0, "", false, "km/h"},
      {state::settings::SpeedUnitKey, 'i', -5, 0, "", false, "km/h"},
      {state::settings::CameraViewKey, '-', 0, 0, "", false, "0"},
      {state::settings::CameraViewKey, 'i', 3, 0, "", false, "3"},
      {state::settings::CameraViewKey, 'i', 7, 0, "", false, "4"},  // the driver's seat, last of the route's five
      {state::settings::CameraViewKey, 'i', 5, 0, "", false, "0"},  // a view the route does not have
      {state::settings::CameraViewKey, 'i', 8, 0, "", false, "0"},
      {state::settings::CameraViewKey, 'i', -2, 0, "", false, "0"},
      {state::settings::LanguageKey, '-', 0, 0, "", false, ""},
      {state::settings::LanguageKey, 's', 0, 0, "en", false, "en"},
      {state::settings::LanguageKey, 's', 0, 0, "klingon", false, ""},
      {state::settings::LanguageKey, 's', 0, 0, "../../etc", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.type + " " + std::to_string(c.i) + " " + std::to_string(c.f) + " " + c.s);
    eng::PrefStore store;
    eng::Prefs::bind(&store);
    state::settings::setTiltAvailable(c.tilt);
    if (c.type == 'i') store.setInt(c.key, c.i);
    if (c.type == 'f') store.setFloat(c.key, c.f);
    if (c.type == 's') store.setString(c.key, c.s);
    EXPECT_EQ(shown(c.key), c.expected);
    if (c.type == 'i') {
      EXPECT_EQ(store.getInt(c.key), c.i);
    } else if (c.type == 'f') {
      EXPECT_EQ(store.getFloat(c.key), c.f);
    } else if (c.type == 's') {
      EXPECT_EQ(store.getString(c.key), c.s);
    }
    eng::Prefs::bind(nullptr);
  }
}

// Choices the game refuses change nothing; choices it brings into range are
// saved in range. Every accepted change is told to the listeners, once.
TEST_F(SettingsFixture, SettersRefuseOrClampAndTellTheListeners) {
  eng::PrefStore store;
  eng::Prefs::bind(&store);
  std::vector<std::string> told;
  const int id = state::settings::addListener([&](const std::string& k) { told.push_back(k); });

  EXPECT_FALSE(state::settings::setSteeringMode(2));  // no sensor here
  EXPECT_FALSE(state::settings::setSteeringMode(3));
  EXPECT_FALSE(state::settings::setSpeedUnit(2));
  EXPECT_FALSE(state::settings::setLanguage("fr"));
  state::settings::setCameraView(-1, 4, true);
  state::settings::setCameraView(4, 4, true);
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(store.hasInt(state::settings::SteeringModeKey));
  EXPECT_FALSE(store.hasInt(state::settings::CameraViewKey));

  state::settings::setTiltAvailable(true);
  EXPECT_TRUE(state::settings::setSteeringMode(2));
  state::settings::setSteeringSensitivity(9.f);
  EXPECT_FLOAT_EQ(store.getFloat(state::settings::SteeringSensitivityKey), state::settings::kMaxSensitivity);
  state::settings::setSteeringSensitivity(std::nanf(""));
  EXPECT_FLOAT_EQ(store.getFloat(state::settings::SteeringSensitivityKey), state::settings::kDefaultSensitivity);
  state::settings::setTiltCalibration(-120.f);
  EXPECT_FLOAT_EQ(store.getFloat(state::settings::TiltCalibrationKey), -90.f);
  EXPECT_TRUE(state::settings::setSpeedUnit(1));
  EXPECT_NEAR(state::settings::speedInUnit(100.f), 62.137f, 0.01f);
  state::settings::setCameraView(3, 4, true);  // the parking cycle's driver's seat
  EXPECT_EQ(store.getInt(state::settings::CameraViewKey), state::settings::kDriverView);
  EXPECT_EQ(state::settings::cameraView(5, true), 4);   // the route's driver's seat
  EXPECT_EQ(state::settings::cameraView(4, false), 0);  // a cycle without one: the first view
  state::settings::setCameraView(3, 4, true);           // unchanged: nobody is told
  EXPECT_TRUE(state::settings::setLanguage("en"));
  EXPECT_EQ(told, (std::vector<std::string>{"SteeringMode", "SteeringSensitivity", "SteeringSensitivity",
                                            "TiltCalibration", "SpeedUnit", "CameraView", "Language"}));

  state::settings::removeListener(id);
  state::settings::setSpeedUnit(0);
  EXPECT_EQ(told.size(), 7u);
}

// Starting a scene applies the saved language through the installed switch;
// choosing one in the settings switches at once.
TEST_F(SettingsFixture, TheLanguageIsAppliedAtSceneStartAndAtOnceWhenChosen) {
  eng::PrefStore store;
  eng::Prefs::bind(&store);
  std::vector<std::string> switched;
  state::settings::setLanguageSwitch([&](const std::string& code) { switched.push_back(code); });
  state::settings::applyAll();  // not chosen yet: the language layer keeps the system's
  EXPECT_TRUE(switched.empty());
  store.setString(state::settings::LanguageKey, "zh-Hans");
  state::settings::applyAll();
  state::settings::setLanguage("en");
  store.setString(state::settings::LanguageKey, "xx");
  state::settings::applyAll();  // damaged: nothing switched
  EXPECT_EQ(switched, (std::vector<std::string>{"zh-Hans", "en"}));
}
