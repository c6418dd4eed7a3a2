// Automatic quality on a software renderer: slow frames lower the level, one
// step per measuring window, down to the lowest; a chosen level is left alone.
#include <gtest/gtest.h>

#include "platform/graphics/QualitySettings.h"
#include "platform/render/WindowFrontEnd.h"

namespace {
void run(eng::AutoQuality& a, double fps, double seconds) {
  for (double t = 0; t < seconds; t += 1.0 / fps) a.frame(1.0 / fps);
}
}  // namespace

TEST(AutoQuality, SlowFramesLowerTheLevelStepByStep) {
  struct Case {
    bool automatic;
    bool watch;
    int start;
    double fps;
    double seconds;
    int after;
  } cases[] = {
      {true, true, 3, 20, 2.1, 2},  // one window: one step
      {true, true, 3, 20, 6.3, 0},  // three windows
      {true, true, 1, 20, 30, 0},   // never below the lowest
      {true, true, 3, 45, 10, 3},   // fast enough: stays
      {false, true, 3, 10, 10, 3},  // the player chose the level
      {true, false, 3, 10, 10, 3},  // drawn by a graphics card
      {true, true, 3, 2, 10, 3},    // half-second stalls are loads, not drawing
  };
  for (const Case& c : cases) {
    eng::QualitySettings::autoLevel = c.start;
    if (c.automatic) eng::QualitySettings::useAutomatic();
    else eng::QualitySettings::setQualityLevel(c.start);
    eng::AutoQuality a;
    a.watch = c.watch;
    run(a, c.fps, c.seconds);
    EXPECT_EQ(eng::QualitySettings::getQualityLevel(), c.after) << c.fps << " fps for " << c.seconds << " s";
  }
  eng::QualitySettings::autoLevel = 3;
  eng::QualitySettings::useAutomatic();
}
