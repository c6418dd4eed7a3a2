// The whole game in a real window, fed the events a phone gives through SDL's
// own queue (SDL_PushEvent), the way the window's event pump gets them from
// the system: the application's trips to the background and back, low
// memory, the back key and several fingers at once. One window for the test
// program (of the kind BUS_TEST_GL asks for), a fresh game with its own data
// folder for each test.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "app/GameApp.h"
#include "platform/core/Application.h"
#include "platform/core/Commands.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/render/GlApi.h"
#include "platform/render/WindowFrontEnd.h"
#include "platform/ui/EventSystem.h"

namespace phonetest {

using nlohmann::json;

// The largest difference of one colour channel between two pictures of one
// size, where it is, and how many pixels differ by more than `tolerance`.
struct PictureDiff {
  int largest = 0, x = 0, y = 0;
  long over = 0;
};
inline PictureDiff compare(const rendertest::Picture& a, const rendertest::Picture& b, int tolerance = 0) {
  PictureDiff d;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      const int c = rendertest::colourDistance(a.at(x, y), b.at(x, y));
      if (c > d.largest) d = {c, x, y, d.over};
      if (c > tolerance) ++d.over;
    }
  return d;
}

class PhoneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fe = rendertest::openTestWindow("phone test", /*quiet=*/true); }
  static void TearDownTestSuite() {
    delete fe;
    fe = nullptr;
  }

  // A game started with these settings (the boot scene loaded and its SDK
  // manager made).
  // holdTheQuality: the quality the window starts at is held from the first
  // frame (see holdQuality), for tests that compare pictures.
  void startGame(const std::string& channel = "android", bool holdTheQuality = false) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: the window tests need a display (xvfb-run)";
    ASSERT_NE(fe, nullptr) << "a DISPLAY is set but no window with OpenGL could be opened";
    ASSERT_EQ(fe->window().kind(), rendertest::testGlKind());
    dir = std::filesystem::temp_directory_path() / ("phone-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    app::Options o;
    o.dataDir = (dir / "data").string();
    o.channel = channel;
    o.hostConfig = "splash=false,banner=false,nativeLucency=false,inters=false";
    o.width = 640;
    o.height = 360;
    game = std::make_unique<app::GameApp>(o);
    ASSERT_TRUE(game->start());
    eng::Log::setEcho(false);
    game->runtime().addSubsystem(fe);
    eng::registerRenderCommands(*fe);
    if (holdTheQuality) holdQuality();
    flush();
    frames(10);
  }
  void TearDown() override {
    if (game) {
      game->runtime().removeSubsystem(fe);
      game.reset();
    }
    eng::Application::reset();
    eng::Time::setTimeScale(1.f);
    if (heldQuality) eng::QualitySettings::automatic = true;
    std::error_code ec;
    const char* keep = std::getenv("RENDER_TEST_KEEP");
    if (!dir.empty() && !(keep && *keep == '1')) std::filesystem::remove_all(dir, ec);
  }

  // Events left from an earlier test (the window's own) go first.
  void flush() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) game->frame(dt);
  }
  // Sends events as the system would and lets the window's pump take them.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    push(e);
  }
  void pump() { fe->pumpEvents(); }
  void key(SDL_Keycode sym, SDL_Scancode code) {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = sym;
      e.key.keysym.scancode = code;
      e.key.windowID = SDL_GetWindowID(fe->window().sdlWindow());
      push(e);
    }
  }
  // A finger at a point of the game's screen (pixels, y up from its bottom
  // edge), given to SDL as a phone does: fractions of the window.
  void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 77) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / float(fe->width());
    e.tfinger.y = (float(fe->height() - fe->pictureBottom()) - y) / float(fe->height());
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.f : 1.f;
    e.tfinger.windowID = SDL_GetWindowID(fe->window().sdlWindow());
    push(e);
  }
  json run(json req) { return eng::Commands::run(req); }
  // The quality the game chose, held as a player holds a chosen level: on a
  // busy machine the automatic quality would otherwise lower it between two
  // pictures that are meant to be the same (textures made again after a lost
  // context would come at the lower level's size).
  void holdQuality() {
    heldQuality = eng::QualitySettings::automatic;
    eng::QualitySettings::setQualityLevel(eng::QualitySettings::getQualityLevel());
  }
  bool heldQuality = false;  // the automatic quality was on before holdQuality
  // The window tests share one display, whose pointer other tests move: a
  // button it happens to hover is drawn lit. Pictures meant to be the same
  // are taken with the game's pointer off the screen.
  static void noHover() {
    if (eng::EventSystem* es = eng::EventSystem::current()) es->setMousePosition({-1000.f, -1000.f});
  }
  // The centre of a UI object in screen pixels.
  glm::vec2 centre(const std::string& path) {
    const json r = run({{"op", "rect"}, {"path", path}});
    EXPECT_TRUE(r.value("ok", false)) << r.dump();
    return {r.value("x", 0.f) + r.value("width", 0.f) / 2, r.value("y", 0.f) + r.value("height", 0.f) / 2};
  }
  rendertest::Picture shoot(const std::string& name) {
    const std::string file = (dir / name).string();
    const json a = run({{"op", "screenshot"}, {"file", file}});
    EXPECT_TRUE(a.value("ok", false)) << a.dump();
    rendertest::Picture p;
    int n = 0;
    if (unsigned char* d = stbi_load(file.c_str(), &p.w, &p.h, &n, 3)) {
      p.rgb.assign(d, d + static_cast<size_t>(p.w) * p.h * 3);
      stbi_image_free(d);
    }
    return p;
  }
  bool logHas(const std::string& part) {
    for (const auto& l : eng::Log::lines(0))
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  void loadRouteLevel(int level) {
    ASSERT_TRUE(run({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", level}})["ok"]);
    ASSERT_TRUE(run({{"op", "load"}, {"scene", "GamePlayScene"}})["ok"]);
    frames(5);
  }

  static eng::WindowFrontEnd* fe;
  std::unique_ptr<app::GameApp> game;
  std::filesystem::path dir;
};

inline eng::WindowFrontEnd* PhoneTest::fe = nullptr;

}  // namespace phonetest
