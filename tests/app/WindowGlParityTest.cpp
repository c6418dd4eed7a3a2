// The same game drawn on OpenGL ES 3 (the phone's API) and on desktop OpenGL:
// the boot screen, the main menu, route level 3 and parking level 8 (also at
// the highest quality level), each
// taken through the automation's screenshot on both kinds of context and
// compared pixel by pixel. The largest difference and where it is are
// printed for each screen. BUS_TEST_SHOTS=DIR keeps the pictures there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

namespace parity {

struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
};

Shot load(const std::string& file) {
  Shot s;
  int n = 0;
  if (unsigned char* d = stbi_load(file.c_str(), &s.w, &s.h, &n, 3)) {
    s.rgb.assign(d, d + static_cast<size_t>(s.w) * s.h * 3);
    stbi_image_free(d);
  }
  return s;
}

struct Screen {
  const char* name;
  std::vector<json> steps;  // what brings the game there
};

const std::vector<Screen>& screens() {
  static const std::vector<Screen> list = {
      {"boot", {{{"op", "frames"}, {"n", 30}}}},
      {"main-menu", {{{"op", "load"}, {"scene", "mainMenu"}}, {{"op", "frames"}, {"n", 5}}}},
      {"route-3",
       {{{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 3}},
        {{"op", "load"}, {"scene", "GamePlayScene"}},
        {{"op", "frames"}, {"n", 5}}}},
      {"parking-8",
       {{{"op", "static"}, {"name", "LevelSelection.LevelNo"}, {"value", 8}},
        {{"op", "load"}, {"scene", "GameParking"}},
        {{"op", "frames"}, {"n", 5}}}},
      // The highest quality: shadow map, multisampling, fog and anisotropy where there is one.
      // Chosen as a player chooses it, so that the automatic quality cannot lower it on a busy machine
      // between the two pictures.
      {"parking-8-highest",
       {{{"op", "static"}, {"name", "QualitySettings.automatic"}, {"value", false}},
        {{"op", "static"}, {"name", "QualitySettings.level"}, {"value", 5}},
        {{"op", "frames"}, {"n", 3}}}},
  };
  return list;
}

// Plays the screens on one kind of context and returns the picture files.
std::vector<std::string> play(const std::string& gl, const std::filesystem::path& dir) {
  GameProcess g({"--gl", gl, "--size", "960x540", "--seed", "7", "--host-config", "splash=false"}, "", false);
  std::vector<std::string> files;
  const json stats = g.send({{"op", "stats"}});
  EXPECT_EQ(stats.value("gl", ""), gl) << "the game drew with another kind of context: " << stats.dump();
  for (const Screen& s : screens()) {
    for (const json& step : s.steps) {
      const json a = g.send(step);
      EXPECT_TRUE(a.value("ok", false)) << s.name << ": " << a.dump();
    }
    const std::string file = (dir / (std::string(s.name) + "-" + gl + ".png")).string();
    const json a = g.send({{"op", "screenshot"}, {"file", file}});
    EXPECT_TRUE(a.value("ok", false)) << a.dump();
    files.push_back(file);
  }
  const json log = g.send({{"op", "log"}});
  for (const auto& line : log["lines"])
    EXPECT_EQ(line.get<std::string>().find("shader"), std::string::npos) << gl << ": " << line;
  g.finish();
  return files;
}

}  // namespace parity

using parity::screens;
using parity::Shot;

TEST(WindowGlParity, BothKindsOfContextDrawTheSamePictures) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const char* keep = std::getenv("BUS_TEST_SHOTS");
  const std::filesystem::path dir =
      keep && *keep ? std::filesystem::path(keep)
                    : std::filesystem::temp_directory_path() / ("gl-parity-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::vector<std::string> es = parity::play("es", dir), desktop = parity::play("desktop", dir);
  ASSERT_EQ(es.size(), screens().size());
  ASSERT_EQ(desktop.size(), screens().size());
  for (size_t i = 0; i < es.size(); ++i) {
    const Shot a = parity::load(es[i]), b = parity::load(desktop[i]);
    ASSERT_GT(a.w, 0) << es[i];
    ASSERT_EQ(a.w, b.w);
    ASSERT_EQ(a.h, b.h);
    int largest = 0, lx = 0, ly = 0;
    long over = 0;
    for (int y = 0; y < a.h; ++y)
      for (int x = 0; x < a.w; ++x)
        for (int c = 0; c < 3; ++c) {
          const size_t k = (static_cast<size_t>(y) * a.w + x) * 3 + c;
          const int d = std::abs(int(a.rgb[k]) - int(b.rgb[k]));
          if (d > largest) {
            largest = d;
            lx = x;
            ly = y;
          }
          if (c == 0 && d > 2) ++over;
        }
    std::cout << screens()[i].name << ": largest difference " << largest << " at (" << lx << ", " << ly
              << ") from the top left; " << over << " of " << a.w * a.h << " pixels differ by more than 2\n";
    // The two contexts run the same shaders on the same rasteriser; the UI
    // drawer's ES shader works in medium precision, which rounds translucent
    // panels over the scene a step or two apart. Nothing more, and only here
    // and there.
    EXPECT_LE(largest, 4) << screens()[i].name << " at (" << lx << ", " << ly << ")";
    EXPECT_LT(over, long(a.w) * a.h / 1000) << screens()[i].name;
  }
  if (!(keep && *keep)) std::filesystem::remove_all(dir);
}

// Where no OpenGL ES 3 context can be made (Mesa told to offer ES 2 at most),
// the window draws with desktop OpenGL and the log says so.
TEST(WindowGlParity, WithoutOpenGlEs3TheWindowFallsBackToDesktopAndSaysSo) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
  GameProcess g({"--gl", "es", "--size", "320x180", "--host-config", "splash=false"}, "", false);
  unsetenv("MESA_GLES_VERSION_OVERRIDE");
  const json stats = g.send({{"op", "stats"}});
  ASSERT_TRUE(stats.value("ok", false)) << stats.dump();
  if (stats["gl"] == "es") GTEST_SKIP() << "this GL driver made OpenGL ES 3 all the same";
  EXPECT_EQ(stats["gl"], "desktop");
  const json log = g.send({{"op", "log"}});
  bool said = false;
  for (const auto& line : log["lines"])
    said = said || line.get<std::string>().find("OpenGL ES 3.0 cannot be made here") != std::string::npos;
  EXPECT_TRUE(said) << log.dump();
  EXPECT_TRUE(g.send({{"op", "frames"}, {"n", 2}})["ok"]);
  g.finish();
}
