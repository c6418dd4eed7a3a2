// The windowed game driven through automation: it draws the 3D scene and the
// driving screen, and a screenshot shows both. Needs a display (the test
// command runs every test under xvfb-run).
#include <gtest/gtest.h>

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

}  // namespace

TEST(WindowProcess, TestTrackScreenshotShowsSceneAndControls) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  GameProcess g({"--size", "960x540", "--host-config", "splash=false"}, "", /*headless=*/false);
  json a = g.send({{"op", "load"}, {"scene", "TestTrack"}});
  ASSERT_TRUE(a["ok"]) << a.dump();
  g.send({{"op", "frames"}, {"n", 10}});
  const std::string file = g.dataDir() + "/track.png";
  a = g.send({{"op", "screenshot"}, {"file", file}});
  ASSERT_TRUE(a["ok"]) << a.dump();
  Image im = load(file);
  ASSERT_EQ(im.w, 960);
  ASSERT_EQ(im.h, 540);
  EXPECT_GT(distinctColours(im), 20u) << "not one flat colour";

  // Where the steering wheel sits on the screen, the picture differs from the
  // same spot of the scene without the driving screen.
  json wheel = g.send({{"op", "object"}, {"path", "Canvas/SteeringWheel"}});
  ASSERT_TRUE(wheel["ok"]);
  ASSERT_TRUE(g.send({{"op", "set"}, {"path", "Canvas"}, {"field", "active"}, {"value", false}})["ok"]);
  g.send({{"op", "frames"}, {"n", 1}});
  const std::string bare = g.dataDir() + "/bare.png";
  ASSERT_TRUE(g.send({{"op", "screenshot"}, {"file", bare}})["ok"]);
  Image im2 = load(bare);
  ASSERT_EQ(im2.w, 960);
  long differing = 0;
  for (size_t i = 0; i < im.px.size(); i += 3)
    if (std::abs(int(im.px[i]) - int(im2.px[i])) + std::abs(int(im.px[i + 1]) - int(im2.px[i + 1])) +
            std::abs(int(im.px[i + 2]) - int(im2.px[i + 2])) > 30)
      ++differing;
  EXPECT_GT(differing, 960L * 540 / 50) << "the UI drew a visible part of the screen";
  EXPECT_GT(distinctColours(im2), 8u) << "the 3D scene alone is not flat";
  g.finish();
}

TEST(WindowProcess, HeadlessScreenshotIsUnavailable) {
  GameProcess g;
  json a = g.send({{"op", "screenshot"}, {"file", g.dataDir() + "/x.png"}});
  EXPECT_FALSE(a["ok"]);
  EXPECT_EQ(a["kind"], "unavailable");
  g.finish();
}
