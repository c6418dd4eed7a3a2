// Fixtures for the drawing tests: a fresh runtime with an empty scene and the
// drawing settings at their start values; the window tests add one window
// (640 x 360) shared by the suite, helpers that build a small scene in code,
// and a screenshot taken through the automation command and read back.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <unistd.h>

#include "platform/audio/register.h"
#include "platform/core/Commands.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Overlay.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/register.h"
#include "platform/render/WindowFrontEnd.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/register.h"
#include "state/BusPaint.h"

namespace rendertest {

// The settings, the material library and the overlay are reached through static members, so they
// outlive any one Runtime. SetUp and TearDown both call this, so a quality level or fog colour
// changed by one test does not carry over into the next.
inline void resetDrawingSettings() {
  eng::QualitySettings::level = 3;
  // Fog starts off, but its colour, mode and distances are restored too, so a test that only turns
  // it on gets known values.
  eng::RenderSettings::fog = false;
  eng::RenderSettings::fogColor = {0.62f, 0.68f, 0.74f, 1.f};
  eng::RenderSettings::fogMode = eng::FogMode::ExponentialSquared;
  eng::RenderSettings::fogDensity = 0.01f;
  eng::RenderSettings::fogStartDistance = 0.f;
  eng::RenderSettings::fogEndDistance = 300.f;
  eng::RenderSettings::ambientLight = {0.42f, 0.45f, 0.50f, 1.f};
  eng::MaterialLibrary::reset();
  eng::Overlay::clear();
}

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::setEcho(false);
    eng::Log::clear();
    eng::registerGraphicsTypes(eng::Registry::get());
    eng::registerAudioTypes(eng::Registry::get());
    eng::registerUITypes(eng::Registry::get());
    state::game::defineBusPaintTextures();  // the bus paint the scenes' bus material names
    resetDrawingSettings();
    rt = std::make_unique<eng::Runtime>(eng::RuntimeOptions{{}, 0, 640, 360});
    rt->newEmptyScene("Drawing");
  }
  void TearDown() override {
    rt.reset();
    resetDrawingSettings();
  }
  std::unique_ptr<eng::Runtime> rt;
};

// An RGB picture read back from a PNG; y from the top row, as stored.
struct Picture {
  int w = 0, h = 0;
  // Three bytes per pixel with no padding between rows. It stays empty when the file could not be
  // read, and then no pixel may be asked for.
  std::vector<unsigned char> rgb;
  glm::ivec3 at(int x, int y) const {
    // Unchecked index: with w = 640, at(2, 1) starts at (640 + 2) * 3 = 1926.
    const size_t i = (static_cast<size_t>(y) * w + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // A pixel by screen position with y from the bottom edge, as the game counts it.
  glm::ivec3 atScreen(float x, float yUp) const {
    const int px = std::clamp(static_cast<int>(x), 0, w - 1);
    // Flips the row: in a picture 360 high, yUp 0 is row 359 and yUp 359 is row 0. A position just
    // past an edge is clamped to the border pixel.
    const int py = std::clamp(h - 1 - static_cast<int>(yUp), 0, h - 1);
    return at(px, py);
  }
};

// The largest difference in one channel, not a sum: {255, 0, 255} against {250, 6, 255} gives 6. A
// limit of 8 thus means that each channel is within 8.
inline int colourDistance(const glm::ivec3& a, const glm::ivec3& b) {
  const glm::ivec3 d = glm::abs(a - b);
  return std::max(d.x, std::max(d.y, d.z));
}

// The kind of GL context the window tests draw with: BUS_TEST_GL=es|desktop,
// OpenGL ES 3 when unset (the game's default).
inline eng::GlKind testGlKind() {
  eng::GlKind k = eng::GlKind::Es;
  if (const char* gl = std::getenv("BUS_TEST_GL"); gl && *gl) eng::GlApi::parse(gl, k);
  return k;
}

// A 640x360 test window on the context kind the run asks for, opening no web
// addresses; null where there is no display or no window can be made.
// `quiet`: no sound device, and focus changes caused by other windows on the
// shared display do not pause the game.
inline eng::WindowFrontEnd* openTestWindow(const char* title, bool quiet = false) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return nullptr;
  auto* fe = new eng::WindowFrontEnd();
  fe->openURLs = false;
  if (quiet) {
    fe->audio = false;
    fe->focusEvents = false;
  }
  fe->gl = testGlKind();
  if (!fe->open(640, 360, title)) {
    delete fe;
    return nullptr;
  }
  return fe;
}

class WindowTest : public DrawingTest {
 protected:
  static void SetUpTestSuite() { fe = openTestWindow("render test"); }
  static void TearDownTestSuite() {
    delete fe;
    fe = nullptr;
  }
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: the window tests need a display (xvfb-run)";
    ASSERT_NE(fe, nullptr) << "a DISPLAY is set but no window with OpenGL could be opened";
    ASSERT_EQ(fe->window().kind(), testGlKind()) << "the window fell back to the other kind of context";
    DrawingTest::SetUp();
    eng::Screen::setSize(640, 360);
    es = std::make_unique<eng::EventSystem>();
    rt->addSubsystem(es.get());
    rt->addSubsystem(fe);
    eng::registerRenderCommands(*fe);
    dir = std::filesystem::temp_directory_path() / ("render-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    if (rt) {
      rt->removeSubsystem(fe);
      rt->removeSubsystem(es.get());
    }
    es.reset();
    std::error_code ec;
    // RENDER_TEST_KEEP=1 keeps the screenshots for a look.
    const char* keep = std::getenv("RENDER_TEST_KEEP");
    if (!dir.empty() && !(keep && *keep == '1')) std::filesystem::remove_all(dir, ec);
    DrawingTest::TearDown();
  }

  // A camera at `pos` looking at `target`.
  eng::Camera* camera(eng::Vec3 pos, eng::Vec3 target, eng::Color bg = {0.20f, 0.40f, 0.85f, 1},
                      eng::ClearFlags flags = eng::ClearFlags::SolidColor) {
    eng::GameObject* go = eng::World::create("Main Camera");
    go->setTag("MainCamera");
    // Position comes before lookAt, because the turn depends on where the camera stands.
    go->transform().setPosition(pos);
    go->transform().lookAt(target);
    auto* c = go->addComponent<eng::Camera>();
    c->backgroundColor = bg;
    c->clearFlags = flags;
    return c;
  }
  // Only the angles are set, in degrees; {90, 0, 0} shines straight down. Type, colour and
  // intensity keep the defaults of Light.
  eng::Light* sun(eng::Vec3 euler) {
    eng::GameObject* go = eng::World::create("Sun");
    go->transform().setEulerAngles(euler);
    return go->addComponent<eng::Light>();
  }
  // `pos` is the centre and `size` the full extent, so a box 2 high at y = 1 stands on the ground
  // at y = 0.
  eng::MeshRenderer* solid(const std::string& name, eng::PrimitiveShape shape, eng::Vec3 pos, eng::Vec3 size,
                           eng::Color colour) {
    eng::GameObject* go = eng::World::create(name);
    go->transform().setPosition(pos);
    auto* r = go->addComponent<eng::MeshRenderer>();
    r->mesh = shape;
    r->size = size;
    r->getMaterial().setMainColor(colour);
    return r;
  }
  // Made on first use and then shared by the images and texts of one test. GoogleTest builds a new
  // fixture object per test, so the pointer never outlasts its scene.
  eng::GameObject* canvas() {
    if (!canvas_) {
      canvas_ = eng::World::create("Canvas");
      canvas_->addComponent<eng::Canvas>();
    }
    return canvas_;
  }
  // `centre` is in window pixels from the bottom left: {100, 300} with size {120, 60} covers x 40
  // to 160 and y 270 to 330.
  eng::Image* image(eng::Vec2 centre, eng::Vec2 size, eng::Color colour, const std::string& sprite = "") {
    eng::GameObject* go = eng::World::create("Image", canvas());
    auto* r = go->addComponent<eng::RectTransform>();
    r->anchoredPosition = centre;
    r->sizeDelta = size;
    auto* i = go->addComponent<eng::Image>();
    i->color = colour;
    i->sprite = sprite;
    return i;
  }
  // `fontSize` is an upper limit, since a text too long for its rect is drawn smaller.
  eng::Text* text(eng::Vec2 centre, eng::Vec2 size, const std::string& s, int fontSize = 32) {
    eng::GameObject* go = eng::World::create("Text", canvas());
    auto* r = go->addComponent<eng::RectTransform>();
    r->anchoredPosition = centre;
    r->sizeDelta = size;
    auto* t = go->addComponent<eng::Text>();
    t->text = s;
    t->fontSize = fontSize;
    return t;
  }

  // Runs a frame (which draws) and takes a screenshot through automation.
  Picture shoot(const std::string& name = "shot.png") {
    rt->frame(1.0 / 60);
    const std::string file = (dir / name).string();
    const nlohmann::json answer = eng::Commands::run({{"op", "screenshot"}, {"file", file}});
    // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
    Picture p;
    int n = 0;
    // The final 3 makes stb_image deliver RGB whatever the file holds; n receives the file's own
    // channel count.
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 3);
    EXPECT_NE(data, nullptr) << "the screenshot could not be read back";
    if (data) {
      p.rgb.assign(data, data + static_cast<size_t>(p.w) * p.h * 3);
      stbi_image_free(data);
    }
    return p;
  }
  // The screen point (y up) of a world point through the main camera.
  static eng::Vec2 screenOf(eng::Vec3 world) {
    // Needs a main camera and a point in front of it, as the depth in s.z is dropped.
    const eng::Vec3 s = eng::Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
  }

  static eng::WindowFrontEnd* fe;
  std::unique_ptr<eng::EventSystem> es;
  std::filesystem::path dir;
  eng::GameObject* canvas_ = nullptr;
};

// `inline` lets several test files include this header without defining the pointer twice.
inline eng::WindowFrontEnd* WindowTest::fe = nullptr;

}  // namespace rendertest
