// The windowed game driven through automation: it draws the 3D scene and the
// driving screen, and a screenshot shows both. Needs a display (the test
// command runs every test under xvfb-run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

namespace {

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  // Screen pixel (x from the left, y from the bottom).
  const unsigned char* at(int x, int y) const { return &px[static_cast<size_t>((h - 1 - y) * w + x) * 3]; }
};

Image load(const std::string& file) {
  Image im;
  int n = 0;
  unsigned char* d = stbi_load(file.c_str(), &im.w, &im.h, &n, 3);
  if (d) {
    im.px.assign(d, d + im.w * im.h * 3);
    stbi_image_free(d);
  }
  return im;
}

size_t distinctColours(const Image& im) {
  std::set<int> seen;
  for (int y = 0; y < im.h; y += 7)
    for (int x = 0; x < im.w; x += 7) {
      const unsigned char* p = im.at(x, y);
      seen.insert((p[0] / 16) << 8 | (p[1] / 16) << 4 | (p[2] / 16));
    }
  return seen.size();
}

// Takes a screenshot of what the game shows, then one with the driving screen
// switched off, and checks that both the 3D scene and the UI were drawn.
void checkSceneAndUiDrawn(GameProcess& g, const std::string& canvasPath) {
  const std::string file = g.dataDir() + "/full.png";
  json a = g.send({{"op", "screenshot"}, {"file", file}});
  ASSERT_TRUE(a["ok"]) << a.dump();
  Image im = load(file);
  ASSERT_EQ(im.w, 960);
  ASSERT_EQ(im.h, 540);
  EXPECT_GT(distinctColours(im), 20u) << "not one flat colour";

  ASSERT_TRUE(g.send({{"op", "set"}, {"path", canvasPath}, {"field", "active"}, {"value", false}})["ok"]);
  g.send({{"op", "frames"}, {"n", 1}});
  const std::string bare = g.dataDir() + "/bare.png";
  ASSERT_TRUE(g.send({{"op", "screenshot"}, {"file", bare}})["ok"]);
  Image im2 = load(bare);
  ASSERT_EQ(im2.w, 960);
  long differing = 0;
  for (size_t i = 0; i < im.px.size(); i += 3)
    if (std::abs(int(im.px[i]) - int(im2.px[i])) + std::abs(int(im.px[i + 1]) - int(im2.px[i + 1])) +
            std::abs(int(im.px[i + 2]) - int(im2.px[i + 2])) >
        30)
      ++differing;
  EXPECT_GT(differing, 960L * 540 / 50) << "the UI drew a visible part of the screen";
  EXPECT_GT(distinctColours(im2), 8u) << "the 3D scene alone is not flat";
}

// Software GL is slow on a busy test machine: draw at a low quality level.
GameProcess windowed() {
  GameProcess g({"--size", "960x540", "--host-config", "splash=false"}, "", false);
  g.send({{"op", "static"}, {"name", "QualitySettings.level"}, {"value", 1}});
  return g;
}

}  // namespace

TEST(WindowProcess, TestTrackShowsSceneAndControls) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  GameProcess g = windowed();
  json a = g.send({{"op", "load"}, {"scene", "TestTrack"}});
  ASSERT_TRUE(a["ok"]) << a.dump();
  g.send({{"op", "frames"}, {"n", 5}});
  checkSceneAndUiDrawn(g, "Canvas");
  g.finish();
}

TEST(WindowProcess, RouteLevelShowsBusRoadAndControls) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  GameProcess g = windowed();
  ASSERT_TRUE(g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 3}})["ok"]);
  json a = g.send({{"op", "load"}, {"scene", "GamePlayScene"}});
  ASSERT_TRUE(a["ok"]) << a.dump();
  g.send({{"op", "frames"}, {"n", 5}});
  // The bus is in the picture: the chase camera looks at it from behind.
  json bus = g.send({{"op", "find"}, {"tag", "Player"}});
  ASSERT_EQ(bus["paths"].size(), 1u);
  checkSceneAndUiDrawn(g, "Canvas/Controls");
  g.finish();
}

TEST(WindowProcess, ParkingLevelShowsBusBayAndControls) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  GameProcess g = windowed();
  ASSERT_TRUE(g.send({{"op", "static"}, {"name", "LevelSelection.LevelNo"}, {"value", 8}})["ok"]);
  json a = g.send({{"op", "load"}, {"scene", "GameParking"}});
  ASSERT_TRUE(a["ok"]) << a.dump();
  g.send({{"op", "frames"}, {"n", 5}});
  checkSceneAndUiDrawn(g, "Canvas/Controls");
  g.finish();
}

TEST(WindowProcess, HeadlessScreenshotIsUnavailable) {
  GameProcess g;
  json a = g.send({{"op", "screenshot"}, {"file", g.dataDir() + "/x.png"}});
  EXPECT_FALSE(a["ok"]);
  EXPECT_EQ(a["kind"], "unavailable");
  g.finish();
}

// Route level 1 driven through its first stop at every quality level: the bus
// reaches the stop (its camera takes over), the door opens, the bus is
// released and drives on, and every step keeps drawing frames. Software GL
// once stalled for good in the stop camera's first frame.
class WindowQuality : public ::testing::TestWithParam<int> {};

TEST_P(WindowQuality, RouteLevelOneDrivesPastItsFirstStop) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const int quality = GetParam();
  {
    // No ads: their timing follows the real clock, and one over the door
    // prompt would take the click.
    GameProcess g({"--size", "480x270", "--host-config", "splash=false,nativeLucency=false,inters=false,banner=false"},
                  "", false);
    g.setAnswerTimeout(60);
    auto ok = [&](const json& req) {
      json a = g.send(req);
      EXPECT_TRUE(a["ok"]) << req.dump() << " -> " << a.dump();
      return a;
    };
    ok({{"op", "static"}, {"name", "QualitySettings.level"}, {"value", quality}});
    ok({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 1}});
    ok({{"op", "load"}, {"scene", "GamePlayScene"}});
    ok({{"op", "drive"}, {"throttle", 1}});
    ok({{"op", "until"},
        {"expr", {{"op", "get"}, {"path", "Canvas/HUD/DoorPick"}, {"field", "active"}}},
        {"equals", true},
        {"max_seconds", 20},
        {"dt", 0.1}});
    ok({{"op", "until"},
        {"expr", {{"op", "get"}, {"path", "Bus/Cameras/StopPick"}, {"component", "Camera"}, {"field", "enabled"}}},
        {"equals", true},
        {"max_seconds", 1},
        {"dt", 0.1}});
    const long atStop = ok({{"op", "frames"}, {"n", 5}, {"dt", 0.1}})["frame"].get<long>();
    ok({{"op", "click"}, {"path", "Canvas/HUD/DoorPick"}});
    ok({{"op", "seconds"}, {"s", 6}, {"dt", 0.1}});
    json kinematic = ok({{"op", "get"}, {"path", "Bus"}, {"component", "RigidBody"}, {"field", "isKinematic"}});
    EXPECT_EQ(kinematic["value"], false) << "the bus was released after the door";
    const double z0 = ok({{"op", "object"}, {"path", "Bus"}})["position"][2].get<double>();
    json after = ok({{"op", "seconds"}, {"s", 2}, {"dt", 0.1}});
    const double z1 = ok({{"op", "object"}, {"path", "Bus"}})["position"][2].get<double>();
    EXPECT_GT(after["frame"].get<long>(), atStop + 60);
    EXPECT_GT(std::fabs(z1 - z0), 1.0) << "the bus drives on from the stop";
    const std::string file = g.dataDir() + "/past-stop.png";
    ASSERT_TRUE(g.send({{"op", "screenshot"}, {"file", file}})["ok"]);
    EXPECT_GT(distinctColours(load(file)), 8u);
    EXPECT_EQ(g.finish(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, WindowQuality, ::testing::Range(0, 6));

// A game controller in the window: the automation's virtual pad goes into
// SDL as a virtual joystick and comes back through SDL's game controller
// events; the menu button the pad's focus is on is drawn with the focus ring.
TEST(WindowProcess, AVirtualPadWalksTheMainMenuAndShowsTheFocus) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  GameProcess g = windowed();
  ASSERT_TRUE(g.send({{"op", "load"}, {"scene", "mainMenu"}})["ok"]);
  g.send({{"op", "frames"}, {"n", 3}});
  auto ringPixels = [&](const std::string& file, const json& r) {
    Image im = load(file);
    long n = 0;
    // The band just outside the button, where the ring is drawn.
    const int bx0 = int(r["x"].get<double>()), by0 = int(r["y"].get<double>());
    const int bx1 = bx0 + int(r["width"].get<double>()), by1 = by0 + int(r["height"].get<double>());
    for (int y = std::max(0, by0 - 12); y < std::min(im.h, by1 + 12); ++y)
      for (int x = std::max(0, bx0 - 12); x < std::min(im.w, bx1 + 12); ++x) {
        if (x > bx0 - 3 && x < bx1 + 3 && y > by0 - 3 && y < by1 + 3) continue;
        const unsigned char* p = im.at(x, y);
        if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++n;  // the white ring round the button
      }
    return n;
  };
  const std::string before = g.dataDir() + "/nopad.png";
  ASSERT_TRUE(g.send({{"op", "screenshot"}, {"file", before}})["ok"]);

  json a = g.send({{"op", "gamepad"}, {"action", "attach"}});
  ASSERT_TRUE(a["ok"]) << a.dump();
  EXPECT_EQ(a["connected"], true) << "SDL met the virtual joystick as a game controller";
  struct Case {
    const char* axis;
    double value, expect;
  } cases[] = {{"leftx", 0.6, 0.5},
               {"leftx", 0.1, 0.0},
               {"righttrigger", 0.525, 0.5},
               {"lefttrigger", 0.0, 0.0},
               {"leftx", 0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.axis) + " " + std::to_string(c.value));
    a = g.send({{"op", "gamepad"}, {"action", "axis"}, {"axis", c.axis}, {"value", c.value}});
    ASSERT_TRUE(a["ok"]) << a.dump();
    EXPECT_NEAR(a["axes"][c.axis].get<double>(), c.expect, 0.01) << a.dump();
  }
  g.send({{"op", "gamepad"}, {"action", "axis"}, {"axis", "righttrigger"}, {"value", 0}});
  g.send({{"op", "frames"}, {"n", 2}});
  EXPECT_EQ(g.send({{"op", "call"}, {"component", "PadNavigator"}, {"method", "focused"}})["value"], "Canvas/Play");
  for (const char* s : {"down", "up"})
    g.send({{"op", "gamepad"}, {"action", "button"}, {"button", "dpright"}, {"state", s}});
  g.send({{"op", "frames"}, {"n", 2}});
  const json focus = g.send({{"op", "call"}, {"component", "PadNavigator"}, {"method", "focused"}})["value"];
  ASSERT_TRUE(focus.is_string());
  EXPECT_NE(focus, "Canvas/Play") << "the d-pad moved the focus";
  const json r = g.send({{"op", "rect"}, {"path", focus}});
  const std::string shot = g.dataDir() + "/padfocus.png";
  ASSERT_TRUE(g.send({{"op", "screenshot"}, {"file", shot}})["ok"]);
  EXPECT_GT(ringPixels(shot, r), 200) << "the focused button has its ring";
  EXPECT_LT(ringPixels(before, r), 20) << "no ring without a pad";
  a = g.send({{"op", "gamepad"}, {"action", "detach"}});
  EXPECT_EQ(a["connected"], false);
  g.finish();
}
