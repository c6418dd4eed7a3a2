// The automation `screen` command in the windowed game: it resizes the
// window, the next screenshot has the new size, and the driving screen's
// controls follow it (the gas pedal stays by the bottom-right corner).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

namespace {
// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), 24);
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be(16), be(20)};
}
}  // namespace

TEST(WindowScreen, ScreenCommandResizesTheWindowAndTheLayoutFollows) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  GameProcess g({"--size", "640x360", "--host-config", "splash=false"}, "", false);
  g.send({{"op", "static"}, {"name", "QualitySettings.level"}, {"value", 0}});
  ASSERT_TRUE(g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 1}})["ok"]);
  ASSERT_TRUE(g.send({{"op", "load"}, {"scene", "GamePlayScene"}})["ok"]);
  for (auto [w, h] : {std::pair{960, 540}, {1200, 540}, {640, 480}}) {
    const json a = g.send({{"op", "screen"}, {"width", w}, {"height", h}});
    ASSERT_EQ(a, (json{{"ok", true}, {"width", w}, {"height", h}})) << a.dump();
    g.send({{"op", "frames"}, {"n", 1}});
    const std::string file = g.dataDir() + "/shot.png";
    ASSERT_TRUE(g.send({{"op", "screenshot"}, {"file", file}})["ok"]);
    EXPECT_EQ(pngSize(file), std::make_pair(w, h));
    const json gas = g.send({{"op", "rect"}, {"path", "Canvas/Controls/Gas"}});
    ASSERT_TRUE(gas["ok"]) << gas.dump();
    const double right = gas["x"].get<double>() + gas["width"].get<double>();
    const double scale = std::min(w / 1280.0, h / 720.0);
    EXPECT_NEAR(w - right, 20 * scale, 2) << w << "x" << h;  // 20 design units in from the right edge
    EXPECT_TRUE(gas["visible"]);
  }
  g.finish();
}
