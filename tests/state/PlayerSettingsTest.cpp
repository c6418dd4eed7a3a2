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
    settings::setTiltAvailable(false);
    settings::setTiltProbe(nullptr);
    settings::setLanguageSwitch(nullptr);
  }
  void TearDown() override {
    eng::Prefs::bind(nullptr);
    settings::setTiltAvailable(false);
    settings::setLanguageSwitch(nullptr);
    fs::remove_all(dir);
  }
};

// What one setting looks like through its accessor, as a string, so one table
// can hold every key.
std::string shown(const std::string& key) {
  using namespace settings;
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
      {settings::SteeringModeKey, [] { settings::setSteeringMode(1); }, "1"},
      {settings::SteeringSensitivityKey, [] { settings::setSteeringSensitivity(1.75f); }, "1.750000"},
      {settings::TiltCalibrationKey, [] { settings::setTiltCalibration(-12.5f); }, "-12.500000"},
      {settings::SpeedUnitKey, [] { settings::setSpeedUnit(1); }, "mph"},
      {settings::CameraViewKey, [] { settings::setCameraView(4, 5, true); }, "4"},
      {settings::LanguageKey, [] { settings::setLanguage("zh-Hans"); }, "zh-Hans"},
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
      {settings::SteeringModeKey, '-', 0, 0, "", false, "0"},
      {settings::SteeringModeKey, 'i', 2, 0, "", true, "2"},
      {settings::SteeringModeKey, 'i', 2, 0, "", false, "0"},  // tilt saved on a phone, read on a desktop
      {settings::SteeringModeKey, 'i', 7, 0, "", true, "0"},
      {settings::SteeringModeKey, 'i', -1, 0, "", true, "0"},
      {settings::SteeringSensitivityKey, '-', 0, 0, "", false, "1.000000"},
      {settings::SteeringSensitivityKey, 'f', 0, 0.5f, "", false, "0.500000"},
      {settings::SteeringSensitivityKey, 'f', 0, 40.f, "", false, "2.500000"},
      {settings::SteeringSensitivityKey, 'f', 0, -3.f, "", false, "0.250000"},
      {settings::SteeringSensitivityKey, 'f', 0, 0.01f, "", false, "0.250000"},
      {settings::TiltCalibrationKey, '-', 0, 0, "", false, "0.000000"},
      {settings::TiltCalibrationKey, 'f', 0, 30.f, "", false, "30.000000"},
      {settings::TiltCalibrationKey, 'f', 0, 400.f, "", false, "90.000000"},
      {settings::TiltCalibrationKey, 'f', 0, -400.f, "", false, "-90.000000"},
      {settings::SpeedUnitKey, '-', 0, 0, "", false, "km/h"},
      {settings::SpeedUnitKey, 'i', 1, 0, "", false, "mph"},
      {settings::SpeedUnitKey, 'i', 2, 0, "", false, "km/h"},
      {settings::SpeedUnitKey, 'i', -5, 0, "", false, "km/h"},
      {settings::CameraViewKey, '-', 0, 0, "", false, "0"},
      {settings::CameraViewKey, 'i', 3, 0, "", false, "3"},
      {settings::CameraViewKey, 'i', 7, 0, "", false, "4"},  // the driver's seat, last of the route's five
      {settings::CameraViewKey, 'i', 5, 0, "", false, "0"},  // a view the route does not have
      {settings::CameraViewKey, 'i', 8, 0, "", false, "0"},
      {settings::CameraViewKey, 'i', -2, 0, "", false, "0"},
      {settings::LanguageKey, '-', 0, 0, "", false, ""},
      {settings::LanguageKey, 's', 0, 0, "en", false, "en"},
      {settings::LanguageKey, 's', 0, 0, "klingon", false, ""},
      {settings::LanguageKey, 's', 0, 0, "../../etc", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.type + " " + std::to_string(c.i) + " " + std::to_string(c.f) + " " + c.s);
    eng::PrefStore store;
    eng::Prefs::bind(&store);
    settings::setTiltAvailable(c.tilt);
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
  const int id = settings::addListener([&](const std::string& k) { told.push_back(k); });

  EXPECT_FALSE(settings::setSteeringMode(2));  // no sensor here
  EXPECT_FALSE(settings::setSteeringMode(3));
  EXPECT_FALSE(settings::setSpeedUnit(2));
  EXPECT_FALSE(settings::setLanguage("fr"));
  settings::setCameraView(-1, 4, true);
  settings::setCameraView(4, 4, true);
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(store.hasInt(settings::SteeringModeKey));
  EXPECT_FALSE(store.hasInt(settings::CameraViewKey));

  settings::setTiltAvailable(true);
  EXPECT_TRUE(settings::setSteeringMode(2));
  settings::setSteeringSensitivity(9.f);
  EXPECT_FLOAT_EQ(store.getFloat(settings::SteeringSensitivityKey), settings::kMaxSensitivity);
  settings::setSteeringSensitivity(std::nanf(""));
  EXPECT_FLOAT_EQ(store.getFloat(settings::SteeringSensitivityKey), settings::kDefaultSensitivity);
  settings::setTiltCalibration(-120.f);
  EXPECT_FLOAT_EQ(store.getFloat(settings::TiltCalibrationKey), -90.f);
  EXPECT_TRUE(settings::setSpeedUnit(1));
  EXPECT_NEAR(settings::speedInUnit(100.f), 62.137f, 0.01f);
  settings::setCameraView(3, 4, true);  // the parking cycle's driver's seat
  EXPECT_EQ(store.getInt(settings::CameraViewKey), settings::kDriverView);
  EXPECT_EQ(settings::cameraView(5, true), 4);   // the route's driver's seat
  EXPECT_EQ(settings::cameraView(4, false), 0);  // a cycle without one: the first view
  settings::setCameraView(3, 4, true);           // unchanged: nobody is told
  EXPECT_TRUE(settings::setLanguage("en"));
  EXPECT_EQ(told, (std::vector<std::string>{"SteeringMode", "SteeringSensitivity", "SteeringSensitivity",
                                            "TiltCalibration", "SpeedUnit", "CameraView", "Language"}));

  settings::removeListener(id);
  settings::setSpeedUnit(0);
  EXPECT_EQ(told.size(), 7u);
}

// Starting a scene applies the saved language through the installed switch;
// choosing one in the settings switches at once.
TEST_F(SettingsFixture, TheLanguageIsAppliedAtSceneStartAndAtOnceWhenChosen) {
  eng::PrefStore store;
  eng::Prefs::bind(&store);
  std::vector<std::string> switched;
  settings::setLanguageSwitch([&](const std::string& code) { switched.push_back(code); });
  settings::applyAll();  // not chosen yet: the language layer keeps the system's
  EXPECT_TRUE(switched.empty());
  store.setString(settings::LanguageKey, "zh-Hans");
  settings::applyAll();
  settings::setLanguage("en");
  store.setString(settings::LanguageKey, "xx");
  settings::applyAll();  // damaged: nothing switched
  EXPECT_EQ(switched, (std::vector<std::string>{"zh-Hans", "en"}));
}
