// The game controller's state: SDL's raw axis values through the dead zones,
// buttons held, pressed and released by frame, unplugging, rumble, and the
// motion sensor's availability.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Gamepad.h"
#include "platform/core/Input.h"

using eng::Gamepad;
using eng::PadAxis;
using eng::PadButton;

namespace {
// The pad, input and sensor are reached through static calls, so state would pass from one test to
// the next without a reset on both sides.
struct PadTest : ::testing::Test {
  void SetUp() override {
    eng::Input::reset();
    Gamepad::setRumbleHandler(nullptr);
  }
  void TearDown() override {
    eng::Input::reset();
    // A handler may capture a test's local variables by reference, as the rumble test's does, so
    // it must not outlive that test.
    Gamepad::setRumbleHandler(nullptr);
  }
};
}  // namespace

// Past the dead zone the rest of the travel is stretched to the full range. For a stick, 19660 /
// 32767 is 0.6, and (0.6 - 0.2) / 0.8 gives 0.5; a trigger does the same with a dead zone of 0.05.
TEST_F(PadTest, SticksAndTriggersPassTheirDeadZones) {
  struct Case {
    PadAxis axis;
    int raw;
    float expect;
  } cases[] = {
      {PadAxis::LeftX, 0, 0.f},
      {PadAxis::LeftX, 6000, 0.f},  // 0.18 of the travel: inside the 0.2 dead zone
      {PadAxis::LeftX, -6500, 0.f},
      {PadAxis::LeftX, 19660, 0.5f},  // 0.6 of the travel: half way past the dead zone
      {PadAxis::LeftX, -19660, -0.5f},
      {PadAxis::LeftX, 32767, 1.f},
      {PadAxis::LeftX, -32768, -1.f},  // SDL's far left is one step further than its far right
      {PadAxis::LeftY, 32767, 1.f},    // down, as SDL has it
      {PadAxis::RightTrigger, 0, 0.f},
      {PadAxis::RightTrigger, 1200, 0.f},  // a trigger resting a hair in
      {PadAxis::RightTrigger, 32767, 1.f},
      {PadAxis::LeftTrigger, 17245, 0.5f},  // (0.5263 - 0.05) / 0.95
      {PadAxis::LeftTrigger, -20000, 0.f},  // below released reads released
  };
  // Attached once for all the cases; each feed replaces the axis's previous value.
  Gamepad::attach("test pad", false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.axis)) + " raw " + std::to_string(c.raw));
    Gamepad::feedAxis(static_cast<int>(c.axis), c.raw);
    EXPECT_NEAR(Gamepad::axis(c.axis), c.expect, 0.002f);
  }
}

TEST_F(PadTest, ButtonsAreHeldPressedAndReleasedByFrame) {
  // Fed with no pad, this press must leave no trace: if it were remembered, the press after attach
  // would count as a repeat and buttonDown would be false.
  Gamepad::feedButton(static_cast<int>(PadButton::A), true);
  EXPECT_FALSE(Gamepad::button(PadButton::A)) << "no pad: nothing is read";
  Gamepad::attach("test pad", false);
  EXPECT_LT(Gamepad::lastUsed(), 0) << "not used yet";
  Gamepad::feedButton(static_cast<int>(PadButton::A), true);
  EXPECT_TRUE(Gamepad::button(PadButton::A));
  EXPECT_TRUE(Gamepad::buttonDown(PadButton::A));
  EXPECT_GE(Gamepad::lastUsed(), 0);
  // Ending the input frame also ends the pad's: the pressed mark goes, the held state stays.
  eng::Input::endFrame();
  EXPECT_TRUE(Gamepad::button(PadButton::A)) << "still held";
  EXPECT_FALSE(Gamepad::buttonDown(PadButton::A)) << "pressed lasts one frame";
  Gamepad::feedButton(static_cast<int>(PadButton::A), true);
  EXPECT_FALSE(Gamepad::buttonDown(PadButton::A)) << "a repeated down is no new press";
  // The release shows at once, in the same frame as the feed, without waiting for endFrame.
  Gamepad::feedButton(static_cast<int>(PadButton::A), false);
  EXPECT_TRUE(Gamepad::buttonUp(PadButton::A));
  EXPECT_FALSE(Gamepad::button(PadButton::A));
  // Nothing is expected of these two calls beyond returning without harm to the test run.
  Gamepad::feedButton(99, true);  // out of range: ignored
  Gamepad::feedAxis(-1, 100);
}

TEST_F(PadTest, UnpluggingReleasesEverythingAndANewPadTakesOver) {
  Gamepad::attach("first", false);
  Gamepad::feedButton(static_cast<int>(PadButton::X), true);
  Gamepad::feedAxis(static_cast<int>(PadAxis::RightTrigger), 32767);
  Gamepad::feedAxis(static_cast<int>(PadAxis::LeftX), -32768);
  // Puts the press in an earlier frame, so the release seen below comes from detach alone.
  eng::Input::endFrame();
  Gamepad::detach();
  EXPECT_FALSE(Gamepad::connected());
  EXPECT_FALSE(Gamepad::button(PadButton::X));
  EXPECT_TRUE(Gamepad::buttonUp(PadButton::X)) << "the held button is released";
  EXPECT_EQ(Gamepad::axis(PadAxis::RightTrigger), 0.f);
  EXPECT_EQ(Gamepad::axis(PadAxis::LeftX), 0.f);
  // Three attaches are first, second and third. The two detaches are the explicit one and the one
  // implied when third replaces second.
  Gamepad::attach("second", false);
  Gamepad::attach("third", true);
  EXPECT_EQ(Gamepad::name(), "third");
  EXPECT_EQ(Gamepad::attaches(), 3);
  EXPECT_EQ(Gamepad::detaches(), 2) << "a pad plugged in over another takes its place";
}

TEST_F(PadTest, RumbleGoesOnlyToAPadWithMotors) {
  std::vector<std::string> sent;
  // Records each call as low/high/milliseconds, so a test can tell a refused rumble from one that
  // reached the handler.
  Gamepad::setRumbleHandler([&](float lo, float hi, int ms) {
    sent.push_back(std::to_string(lo) + "/" + std::to_string(hi) + "/" + std::to_string(ms));
    return true;
  });
  struct Case {
    const char* what;
    bool plugged, motors;
    bool expect;
  } cases[] = {{"no pad", false, false, false},
               {"a pad without motors", true, false, false},
               {"a pad with motors", true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the previous case's pad; in the first case there is none, and the call must be
    // harmless.
    Gamepad::detach();
    if (c.plugged) Gamepad::attach("pad", c.motors);
    sent.clear();
    // 2.0 is cut to 1 and 99999 ms to 5000, while 0.5 passes unchanged. std::to_string prints six
    // decimals, which gives the text expected below.
    EXPECT_EQ(Gamepad::rumble(2.f, 0.5f, 99999), c.expect);
    EXPECT_EQ(sent.size(), c.expect ? 1u : 0u);
    if (c.expect) {
      EXPECT_EQ(sent[0], "1.000000/0.500000/5000") << "strengths and length are clamped";
    }
  }
}

TEST_F(PadTest, NamesOfTheAutomation) {
  eng::PadAxis a{};
  eng::PadButton b{};
  EXPECT_TRUE(Gamepad::axisByName("lefttrigger", a));
  EXPECT_EQ(a, PadAxis::LeftTrigger);
  EXPECT_FALSE(Gamepad::axisByName("LeftX", a)) << "names are lower case";
  for (const char* n :
       {"a", "b", "x", "y", "start", "back", "dpup", "dpdown", "dpleft", "dpright", "leftshoulder", "rightshoulder"})
    EXPECT_TRUE(Gamepad::buttonByName(n, b)) << n;
  // Asked again because the loop checks only that names are found, and leaves b at its last name,
  // rightshoulder.
  EXPECT_TRUE(Gamepad::buttonByName("dpright", b));
  EXPECT_EQ(b, PadButton::DpadRight);
  EXPECT_FALSE(Gamepad::buttonByName("z", b));
}

TEST_F(PadTest, TheSensorReadsNothingWhereThereIsNone) {
  EXPECT_FALSE(eng::Sensor::available());
  // Set while unavailable, so it must not be readable.
  eng::Sensor::setAccelerometer({1, 2, 3});
  EXPECT_EQ(eng::Sensor::accelerometer(), eng::Vec3(0.f)) << "no sensor, no reading";
  eng::Sensor::setAvailable(true);
  EXPECT_EQ(eng::Sensor::accelerometer(), eng::Vec3(1, 2, 3));
  // One NaN component rejects the whole reading; the zeros beside it are not taken either.
  eng::Sensor::setAccelerometer({NAN, 0, 0});
  EXPECT_EQ(eng::Sensor::accelerometer(), eng::Vec3(1, 2, 3)) << "a broken reading is dropped";
}
