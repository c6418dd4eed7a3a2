// The window draws what the scene holds: 3D through the camera, the UI over
// it, overlay items on top; quality levels, fog and paint show in the
// picture; screenshots go through the automation command.
//
// Sections (the tests in the order they stand):
//   fixtures and helpers: SceneTest
//   SceneTest: SceneAndUiShowInTheScreenshot, FadeGroupsFillAmountAndPressedButtonsShow,
//     SpritesSkyAndBareControlsDraw, OverlayDrawsOverTheUiAndIsTakenByTheFrame, ChineseTextGetsItsGlyphs,
//     PaintingTheSharedBusMaterialRepaintsTheBus, QualityLevelsChangeThePicture,
//     FogTintsTheDistanceExceptAtTheLowestLevel, CamerasDrawByDepthAndOnlyWhenActive,
//     PointLightsAndSeeThroughMaterials, EveryQualityLevelDrawsWithoutGlErrors, CameraPicturesTakeTurnsOneAFrame,
//     EveryLevelsShadowMapAndSamplesAreTheOnesItAsksFor, AViewDrawnIntoTheWindowKeepsToItsPlace,
//     TheLowestLevelMakesSurfaceTexturesAtHalfTheSize,
//     StatsCountDrawCallsTrianglesAndTextureBytes, SmallShapesOfManyColoursMergeIntoOneDrawAndKeepTheirLooks
//   WindowTest: ClearColoursAloneGoStraightToTheWindowAndTheFirst3DFrameBuildsThePrograms,
//     ScreenshotCommandChecksItsFile
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "RenderFixture.h"
#include "platform/render/GlApi.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace rendertest {
namespace {

using nlohmann::json;

// Ground, three coloured boxes, a camera above and behind, a sun from above.
class SceneTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skip or a fatal failure returns only from WindowTest::SetUp, so without this check the
    // scene would be built with no runtime.
    if (IsSkipped() || HasFatalFailure()) return;
    cam = camera({0, 6, -12}, {0, 0, 2});
    sunLight = sun({50, 30, 0});
    ground = solid("Ground", eng::PrimitiveShape::Plane, {0, 0, 0}, {200, 1, 200}, kGround);
    // The three solids are 2 high with their centres at y = 1, so they stand on the plane. Centres
    // 3 apart in x leave a gap of 1 between neighbours.
    solid("Red", eng::PrimitiveShape::Box, {-3, 1, 2}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
    solid("Blue", eng::PrimitiveShape::Sphere, {0, 1, 4}, {2, 2, 2}, {0.1f, 0.2f, 0.9f, 1});
    solid("Yellow", eng::PrimitiveShape::Cylinder, {3, 1, 2}, {2, 2, 2}, {0.95f, 0.85f, 0.1f, 1});
  }
  // Green is the largest channel by a clear margin, so the tests can recognise lit ground by
  // comparing channels instead of matching an exact colour.
  static constexpr eng::Color kGround{0.25f, 0.55f, 0.20f, 1};
  eng::Camera* cam = nullptr;
  eng::Light* sunLight = nullptr;
  eng::MeshRenderer* ground = nullptr;
};

TEST_F(SceneTest, SceneAndUiShowInTheScreenshot) {
  eng::Image* img = image({100, 300}, {120, 60}, {1, 0, 1, 1});
  text({400, 320}, {300, 60}, "Level 12", 40)->color = {1, 1, 1, 1};
  const Picture p = shoot();
  // Fatal, because the positions below are fixed for a 640 x 360 picture.
  ASSERT_EQ(p.w, 640);
  ASSERT_EQ(p.h, 360);

  // The image's rect has the image's colour, and only inside it.
  EXPECT_LE(colourDistance(p.atScreen(100, 300), {255, 0, 255}), 8);
  EXPECT_LE(colourDistance(p.atScreen(50, 285), {255, 0, 255}), 8);
  // The image ends at x = 100 + 60 = 160, so 175 is 15 pixels outside, while (50, 285) above is
  // still inside near the lower left corner.
  EXPECT_GT(colourDistance(p.atScreen(175, 300), {255, 0, 255}), 60);

  // The sky (top) and the ground (bottom) differ; the ground is green.
  const glm::ivec3 sky = p.atScreen(600, 350), land = p.atScreen(320, 10);
  EXPECT_GT(colourDistance(sky, land), 60);
  EXPECT_GT(land.g, land.r);
  EXPECT_GT(land.g, land.b);
  // The default background {0.20, 0.40, 0.85} times 255 gives 51, 102 and 217 after rounding.
  EXPECT_LE(colourDistance(sky, {51, 102, 217}), 10) << "the camera clears to its background colour";

  // Each solid shows in its own colour where the camera sees its centre.
  const struct {
    eng::Vec3 at;
    // Compares channels rather than exact colours, because lighting changes how bright a solid
    // looks. The lambdas capture nothing, so they convert to plain function pointers.
    bool (*looks)(glm::ivec3);
  } solids[] = {{{-3, 1, 2}, [](glm::ivec3 c) { return c.r > 2 * c.g && c.r > 2 * c.b; }},
                {{0, 1, 4}, [](glm::ivec3 c) { return c.b > 2 * c.r && c.b > c.g; }},
                {{3, 1, 2}, [](glm::ivec3 c) { return c.r > 2 * c.b && c.g > 2 * c.b; }}};
  for (const auto& s : solids) {
    // The camera has not moved since the shot, so the projection still fits the picture. The pixel
    // shows the front surface that covers the solid's centre.
    const eng::Vec2 at = screenOf(s.at);
    const glm::ivec3 c = p.atScreen(at.x, at.y);
    EXPECT_TRUE(s.looks(c)) << "at " << at.x << "," << at.y << ": " << c.r << " " << c.g << " " << c.b;
  }

  // The text drew light pixels in its rect.
  int light = 0;
  // The loop covers the text's rect: 400 plus or minus 150 across and 320 plus or minus 30 up.
  for (int x = 250; x < 550; ++x)
    for (int y = 290; y < 350; ++y) {
      const glm::ivec3 c = p.atScreen(float(x), float(y));
      if (c.r > 200 && c.g > 200 && c.b > 200) ++light;
    }
  EXPECT_GT(light, 100);

  // Guards against a nearly flat picture by counting coarse colours on every fourth pixel.
  // Dividing by 32 leaves 8 steps per channel: the sky {51, 102, 217} becomes {1, 3, 6}, stored as
  // 64 + 24 + 6 = 94.
  std::set<int> colours;
  for (int y = 0; y < p.h; y += 4)
    for (int x = 0; x < p.w; x += 4) {
      const glm::ivec3 c = p.at(x, y) / 32;
      colours.insert(c.r * 64 + c.g * 8 + c.b);
    }
  EXPECT_GE(colours.size(), 8u);
  // The ground and the three solids make four, so more than 3 means that none of them was left
  // out.
  EXPECT_GT(fe->sceneStats().drawn, 3);
  EXPECT_GE(fe->uiStats().images, 1);
  EXPECT_GE(fe->uiStats().texts, 1);

  // Hiding the image shows the scene behind it.
  img->gameObject()->setActive(false);
  const Picture q = shoot("hidden.png");
  EXPECT_GT(colourDistance(q.atScreen(100, 300), {255, 0, 255}), 60);
}

TEST_F(SceneTest, FadeGroupsFillAmountAndPressedButtonsShow) {
  // The rect spans x 220 to 420, so a fill of 0.5 ends at 320. The samples at 260 and 380 lie well
  // to either side of that edge.
  eng::Image* half = image({320, 60}, {200, 40}, {1, 1, 1, 1});
  half->fillAmount = 0.5f;
  eng::Image* faded = image({520, 60}, {100, 40}, {1, 0, 0, 1});
  faded->gameObject()->addComponent<eng::CanvasGroup>()->alpha = 0.f;
  eng::Image* pressed = image({80, 150}, {100, 40}, {1, 1, 1, 1});
  pressed->gameObject()->addComponent<eng::Button>();
  eng::Image* off = image({80, 250}, {100, 40}, {1, 1, 1, 1});
  off->gameObject()->addComponent<eng::Button>()->interactable = false;
  // The press is sent before the frame and stays held through it, because no Up follows until
  // after the first picture.
  es->dispatch({eng::PointerInput::Down, 0, {80, 150}});  // held down over the first button
  const Picture p = shoot();
  EXPECT_LE(colourDistance(p.atScreen(260, 60), {255, 255, 255}), 8) << "the filled left half";
  EXPECT_GT(colourDistance(p.atScreen(380, 60), {255, 255, 255}), 40) << "the empty right half";
  EXPECT_GT(colourDistance(p.atScreen(520, 60), {255, 0, 0}), 60) << "alpha 0 hides it";
  // 199 is about 78 percent of 255, the darkening applied to a white button while it is held.
  EXPECT_LE(colourDistance(p.atScreen(80, 150), {199, 199, 199}), 8) << "a held button darkens";
  // Only an upper bound, since the final colour also depends on the scene behind the button.
  EXPECT_LT(p.atScreen(80, 250).r, 230) << "a button that is not interactable fades into what is behind it";
  es->dispatch({eng::PointerInput::Up, 0, {80, 150}});
  EXPECT_LE(colourDistance(shoot("released.png").atScreen(80, 150), {255, 255, 255}), 8);
}

TEST_F(SceneTest, SpritesSkyAndBareControlsDraw) {
  cam->clearFlags = eng::ClearFlags::Skybox;
  image({100, 100}, {80, 80}, {1, 0, 0, 1}, "circle");
  auto* go = eng::World::create("Volume", canvas());
  auto* r = go->addComponent<eng::RectTransform>();
  r->anchoredPosition = {400, 100};
  r->sizeDelta = {200, 20};
  auto* slider = go->addComponent<eng::Slider>();
  // The bar spans x 300 to 500, so a value of 0.75 puts the end of the fill near 450; 330 is
  // sampled in the fill and 480 in the empty track.
  slider->setValue(0.75f);
  const Picture p = shoot();
  EXPECT_LE(colourDistance(p.atScreen(100, 100), {255, 0, 0}), 8) << "the icon in its colour";
  // The circle has radius 40 around (100, 100). The point (63, 63) is 37 away on both axes, about
  // 52 in all, so it is inside the rect but outside the circle.
  EXPECT_GT(colourDistance(p.atScreen(63, 63), {255, 0, 0}), 60) << "the circle's corner shows the scene";
  const glm::ivec3 fill = p.atScreen(330, 100), track = p.atScreen(480, 100);
  EXPECT_GT(colourDistance(fill, track), 60) << "a slider with no pictures still shows its value";
  EXPECT_EQ(fe->uiStats().controls, 1);
  // The sky is a gradient from the zenith down to the horizon.
  EXPECT_GT(colourDistance(p.atScreen(600, 359), p.atScreen(600, 300)), 10);
}

TEST_F(SceneTest, OverlayDrawsOverTheUiAndIsTakenByTheFrame) {
  image({320, 180}, {200, 100}, {0, 0, 1, 1});
  // Covers x 270 to 370 and y 150 to 210, inside the blue image's 220 to 420 and 130 to 230. At
  // (320, 180) both overlap and the overlay must win; at (400, 180) there is only the image.
  eng::Overlay::rect(270, 150, 100, 60, {1, 0.5f, 0, 1});
  const Picture p = shoot();
  EXPECT_LE(colourDistance(p.atScreen(320, 180), {255, 128, 0}), 8);
  EXPECT_LE(colourDistance(p.atScreen(400, 180), {0, 0, 255}), 8);
  EXPECT_TRUE(eng::Overlay::items().empty()) << "a drawn frame takes the overlay list";
  EXPECT_EQ(fe->uiStats().overlay, 1) << "a screenshot between frames still shows the last frame's overlay";
}

TEST_F(SceneTest, ChineseTextGetsItsGlyphs) {
  eng::Text* t = text({320, 200}, {400, 80}, "", 40);
  t->color = {1, 1, 1, 1};
  const Picture blank = shoot("blank.png");
  t->text = "登录成功，奖励已发放";
  const Picture shown = shoot("chinese.png");
  EXPECT_GE(fe->uiStats().texts, 1);
  int changed = 0;
  for (int x = 140; x < 500; ++x)
    for (int y = 170; y < 230; ++y)
      if (colourDistance(blank.atScreen(float(x), float(y)), shown.atScreen(float(x), float(y))) > 80) ++changed;
  EXPECT_GT(changed, 300) << "the Chinese characters drew";
  // Drawn from the CJK font, not as fallback marks: the atlas grew by these characters.
  for (unsigned c : {0x767Bu, 0x5F55u, 0x5956u, 0x653Eu})
    EXPECT_TRUE(fe->uiRenderer().fonts().hasGlyph(c)) << std::hex << c;
  EXPECT_TRUE(fe->uiRenderer().fonts().hasGlyph('A'));
}

TEST_F(SceneTest, PaintingTheSharedBusMaterialRepaintsTheBus) {
  eng::MaterialRef body = eng::MaterialLibrary::define("busBody", {{"_MainTex", "texVehicle1"}});
  // The box fills y 0 to 3 and z -1.5 to 1.5. The sampled point, at y = 0.4 + 0.9 = 1.3 and z =
  // -1.5, is thus on the face turned to the camera at z = -12.
  eng::MeshRenderer* bus = solid("Bus", eng::PrimitiveShape::Box, {0, 1.5f, 0}, {3, 3, 3}, {1, 1, 1, 1});
  // The bus shares this material with `body`, so setting a texture through `body` later repaints
  // it without touching the renderer.
  bus->setMaterial(body);
  // A point on the body band of the side facing the camera.
  const eng::Vec2 at = screenOf({0, 0.4f + 0.3f * 3, -1.5f});
  const glm::ivec3 red = shoot("red.png").atScreen(at.x, at.y);
  body->setTexture("_MainTex", "texVehicle5");
  const glm::ivec3 blue = shoot("blue.png").atScreen(at.x, at.y);
  // Checks only which channel leads, because light and shade alter the exact colours of both
  // textures.
  EXPECT_GT(red.r, red.b) << red.r << " " << red.g << " " << red.b;
  EXPECT_GT(blue.b, blue.r) << blue.r << " " << blue.g << " " << blue.b;
}

TEST_F(SceneTest, QualityLevelsChangeThePicture) {
  // A floating box throws its shadow straight down onto the ground.
  sunLight->transform().setEulerAngles({90, 0, 0});
  // With the sun straight above, the shadow covers x -10 to -6 and z 10 to 14, and the sampled
  // point (-8, 0, 12) is its middle. The camera sees that point beneath the box: at z = 10 the
  // line of sight is at y = 0.5, under the box's lower face at 2.75.
  solid("Roof", eng::PrimitiveShape::Box, {-8, 3, 12}, {4, 0.5f, 4}, {0.8f, 0.8f, 0.8f, 1});
  const eng::Vec2 under = screenOf({-8, 0, 12});

  eng::QualitySettings::setQualityLevel(1);
  const glm::ivec3 lit = shoot("low.png").atScreen(under.x, under.y);
  EXPECT_FALSE(fe->sceneStats().shadows);
  // The 3D view is drawn three quarters as wide as the window here and half as wide at level 0.
  // The point `under` is in window pixels, so it serves both compared shots.
  EXPECT_EQ(fe->sceneStats().viewWidth, 480);

  eng::QualitySettings::setQualityLevel(4);
  const glm::ivec3 shaded = shoot("high.png").atScreen(under.x, under.y);
  EXPECT_TRUE(fe->sceneStats().shadows);
  EXPECT_EQ(fe->sceneStats().viewWidth, 640);
  // The margin asks for a green value more than 30 lower, so a small difference from the changed
  // resolution does not pass as a shadow.
  EXPECT_LT(shaded.g + 30, lit.g) << "the shadow darkens the ground under the box";

  eng::QualitySettings::setQualityLevel(0);
  // The picture is not used; the call is made for the frame, which refreshes the statistics
  // checked next.
  shoot("lowest.png");
  EXPECT_EQ(fe->sceneStats().viewWidth, 320);
  EXPECT_EQ(fe->sceneStats().samples, 0);
}

TEST_F(SceneTest, FogTintsTheDistanceExceptAtTheLowestLevel) {
  eng::RenderSettings::fog = true;
  eng::RenderSettings::fogMode = eng::FogMode::Linear;
  eng::RenderSettings::fogStartDistance = 5;
  // Linear fog is complete from 40 onwards. The ground point at z = 60 is about 72 from the
  // camera, so it must come out in the plain fog colour, white.
  eng::RenderSettings::fogEndDistance = 40;
  eng::RenderSettings::fogColor = {1, 1, 1, 1};
  const eng::Vec2 far = screenOf({0, 0, 60});
  const glm::ivec3 fogged = shoot("fog.png").atScreen(far.x, far.y);
  EXPECT_TRUE(fe->sceneStats().fog);
  EXPECT_LE(colourDistance(fogged, {255, 255, 255}), 12);
  // RenderSettings::fog stays true, so the level alone has to switch the fog off.
  eng::QualitySettings::setQualityLevel(0);
  const glm::ivec3 clear = shoot("nofog.png").atScreen(far.x, far.y);
  EXPECT_FALSE(fe->sceneStats().fog);
  EXPECT_GT(clear.g, clear.r) << "the plain green ground";
}

TEST_F(SceneTest, CamerasDrawByDepthAndOnlyWhenActive) {
  // A second camera over the right half, drawn after the first.
  eng::Camera* inset = camera({0, 50, 0}, {0, 0, 0.01f}, {1, 0, 0, 1});
  inset->gameObject()->setTag("Untagged");
  inset->depth = 1;
  inset->viewport = {0.5f, 0.5f, 0.5f, 0.5f};
  ground->gameObject()->setActive(false);
  Picture p = shoot("two.png");
  EXPECT_LE(colourDistance(p.atScreen(600, 340), {255, 0, 0}), 8) << "the inset's background on top";
  EXPECT_LE(colourDistance(p.atScreen(40, 20), {51, 102, 217}), 8) << "the main camera elsewhere";
  EXPECT_EQ(fe->sceneStats().cameras, 2);

  inset->depth = -1;  // now drawn first, and the main camera covers it
  p = shoot("under.png");
  EXPECT_LE(colourDistance(p.atScreen(600, 340), {51, 102, 217}), 8);
  EXPECT_EQ(fe->sceneStats().cameras, 1) << "a camera covered whole by a later one is not drawn at all";

  // A stop's camera taking over the whole view with the sky: only it draws,
  // and the sky, drawn after the scene, shows only where nothing stands.
  ground->gameObject()->setActive(true);
  eng::Camera* stop = camera({0, 6, -12}, {0, 0, 2});
  stop->gameObject()->setTag("Untagged");
  stop->depth = 2;
  stop->clearFlags = eng::ClearFlags::Skybox;
  p = shoot("stop.png");
  EXPECT_EQ(fe->sceneStats().cameras, 1);
  const eng::Vec2 red = screenOf({-3, 1, 1});
  const glm::ivec3 c = p.atScreen(red.x, red.y), land = p.atScreen(320, 10), sky = p.atScreen(320, 355);
  EXPECT_TRUE(c.r > 2 * c.g && c.r > 2 * c.b) << c.r << " " << c.g << " " << c.b;
  EXPECT_GT(land.g, land.b) << "the ground, not the sky, below the horizon";
  EXPECT_GT(sky.b, sky.g) << "the sky above it";
  stop->gameObject()->setActive(false);
  ground->gameObject()->setActive(false);

  cam->gameObject()->setActive(false);
  inset->gameObject()->setActive(false);
  p = shoot("none.png");
  EXPECT_EQ(fe->sceneStats().cameras, 0);
  EXPECT_LE(colourDistance(p.atScreen(320, 180), {0, 0, 0}), 2) << "no camera: black";
}

TEST_F(SceneTest, PointLightsAndSeeThroughMaterials) {
  // Night: no sun, no ambient light; a lamp beside the red box only.
  sunLight->setEnabled(false);
  eng::RenderSettings::ambientLight = {0, 0, 0, 1};
  eng::GameObject* lamp = eng::World::create("Lamp");
  lamp->transform().setPosition({-3, 1.5f, 0});
  auto* l = lamp->addComponent<eng::Light>();
  l->type = eng::LightType::Point;
  l->range = 4;
  l->intensity = 2;
  eng::MeshRenderer* glass =
      solid("Glass", eng::PrimitiveShape::Box, {3, 1, 0.5f}, {1.5f, 1.5f, 0.2f}, {1, 1, 1, 0.5f});
  const eng::Vec2 red = screenOf({-3, 1, 1}), yellow = screenOf({3, 1, 1});
  Picture p = shoot();
  EXPECT_GT(p.atScreen(red.x, red.y).r, 100) << "the box beside the lamp is lit";
  EXPECT_LT(p.atScreen(yellow.x, yellow.y).r, 20) << "the far one is dark";
  // A half-transparent pane in front lets the lamp-lit scene behind show through.
  glass->transform().setPosition({-3, 1, 0.5f});
  const glm::ivec3 behind = shoot("glass.png").atScreen(red.x, red.y);
  EXPECT_GT(behind.r, 60);
  EXPECT_GT(colourDistance(behind, p.atScreen(red.x, red.y)), 5);
}

// The window's pixel at (x, y) from the bottom left, read back from what was drawn.
glm::ivec3 drawnPixel(int x, int y) {
  unsigned char px[4] = {};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  return {px[0], px[1], px[2]};
}

// The boot screen draws nothing 3D: its frames are the cameras' clear colours,
// cleared straight into the window, and the 3D programs wait for the first
// frame with something 3D in it, which then shows it.
TEST_F(WindowTest, ClearColoursAloneGoStraightToTheWindowAndTheFirst3DFrameBuildsThePrograms) {
  camera({0, 6, -12}, {0, 0, 2}, {1, 0, 0, 1});
  eng::Camera* right = camera({0, 6, -12}, {0, 0, 2}, {0, 0, 1, 1});
  right->viewport = {0.5f, 0, 0.5f, 1};
  right->depth = 1;
  camera({0, 6, -12}, {0, 0, 2}, {0, 1, 0, 1}, eng::ClearFlags::Depth)->depth = 2;  // leaves the colours
  eng::SceneRenderer r(fe->textures());
  ASSERT_TRUE(r.init());
  rt->frame(1.0 / 60);
  // The picture 40 pixels above the window's bottom edge, as in a letterboxed window.
  r.render(640, 280, 0, 40);
  EXPECT_FALSE(r.programsBuilt());
  EXPECT_EQ(r.stats().cameras, 3);
  EXPECT_LE(colourDistance(drawnPixel(100, 180), {255, 0, 0}), 2);
  EXPECT_LE(colourDistance(drawnPixel(540, 180), {0, 0, 255}), 2);
  EXPECT_LE(colourDistance(drawnPixel(540, 300), {0, 0, 255}), 2) << "up to the picture's top edge";
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  r.render(640, 280, 0, 40);
  EXPECT_LE(colourDistance(drawnPixel(100, 20), {255, 255, 255}), 2) << "below the picture stays as it was";

  solid("Box", eng::PrimitiveShape::Box, {-1, 1, 2}, {3, 3, 3}, {1, 1, 1, 1});
  rt->frame(1.0 / 60);
  r.render(640, 360);
  EXPECT_TRUE(r.programsBuilt());
  EXPECT_GE(r.stats().drawn, 1);
  const eng::Vec2 box = screenOf({-1, 1, 2});
  EXPECT_GT(drawnPixel(int(box.x), int(box.y)).g, 100) << "the box shows where the red clear colour was";
  EXPECT_LE(colourDistance(drawnPixel(40, 340), {255, 0, 0}), 2);
}

TEST_F(WindowTest, ScreenshotCommandChecksItsFile) {
  // In order: no file, a file that is not a string, an ending other than PNG, and a folder that
  // does not exist. Each must be answered with an error kind.
  const struct {
    nlohmann::json request;
    const char* kind;
  } bad[] = {{{{"op", "screenshot"}}, "badArgument"},
             {{{"op", "screenshot"}, {"file", 7}}, "badArgument"},
             {{{"op", "screenshot"}, {"file", (dir / "shot.txt").string()}}, "badArgument"},
             {{{"op", "screenshot"}, {"file", (dir / "missing" / "x.png").string()}}, "badArgument"}};
  for (const auto& c : bad) {
    const nlohmann::json a = eng::Commands::run(c.request);
    // The default is the opposite of the expected value, so an answer with no "ok" field fails as
    // well.
    EXPECT_EQ(a.value("ok", true), false) << c.request.dump();
    EXPECT_EQ(a.value("kind", ""), c.kind) << c.request.dump();
  }
  rt->frame(1.0 / 60);
  // The upper-case ending must be accepted, so the check of the file name ignores case. A frame
  // runs first, so the window has been drawn before it is captured.
  const nlohmann::json ok = eng::Commands::run({{"op", "screenshot"}, {"file", (dir / "x.PNG").string()}});
  EXPECT_EQ(ok.value("ok", false), true) << ok.dump();
  EXPECT_EQ(ok.value("width", 0), 640);
  EXPECT_EQ(ok.value("height", 0), 360);
  EXPECT_TRUE(std::filesystem::exists(dir / "x.PNG"));
}

// The 3D pass asks nothing of GL that the context does not have: on an
// OpenGL ES 3 context a desktop-only call or enum (glDrawBuffer, a float
// depth upload, ...) is an error. Every quality level, so shadows, fog,
// multisampling and a camera's own picture are all drawn. The UI drawer is
// the system's prebuilt one: built for desktop GL, it asks an ES context for
// two desktop states (polygon mode, primitive restart), which the context
// refuses as unknown names and which change nothing.
TEST_F(SceneTest, EveryQualityLevelDrawsWithoutGlErrors) {
  eng::RenderSettings::fog = true;
  eng::Camera* map = camera({0, 40, 0}, {0, 0, 0.01f});
  map->gameObject()->setTag("Untagged");
  map->targetTexture = "target:map";
  image({540, 260}, {160, 160}, {1, 1, 1, 1}, "target:map");
  for (int level = 0; level <= 5; ++level) {
    SCOPED_TRACE(level);
    eng::QualitySettings::setQualityLevel(level);
    rt->frame(1.0 / 60);
    while (glGetError() != GL_NO_ERROR) {
    }
    fe->sceneRenderer().render(640, 360);
    fe->sceneRenderer().render(640, 360);  // the camera picture is drawn every other frame
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    fe->uiRenderer().render(640, 360, {}, 1.f / 60);
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
      EXPECT_TRUE(eng::GlApi::isEs()) << "the desktop context refused something: " << e;
      EXPECT_EQ(e, GLenum(GL_INVALID_ENUM));
    }
  }
  EXPECT_TRUE(fe->sceneStats().shadows);
  EXPECT_GT(fe->sceneStats().samples, 0);
}

// The shadow map and the multisampled buffers are what the high levels spend
// memory on: every level draws with the map its profile names (none above
// 1024 texels) and never with more samples than it asks for (a driver that
// only has a higher count draws that level without), and at the top level a
// floating roof still throws a clear shadow onto the ground.
TEST_F(SceneTest, EveryLevelsShadowMapAndSamplesAreTheOnesItAsksFor) {
  sunLight->transform().setEulerAngles({90, 0, 0});
  solid("Roof", eng::PrimitiveShape::Box, {-8, 3, 12}, {4, 0.5f, 4}, {0.8f, 0.8f, 0.8f, 1});
  const eng::Vec2 under = screenOf({-8, 0, 12}), open = screenOf({-1, 0, 12});
  for (int level = 0; level < eng::QualitySettings::kLevels; ++level) {
    SCOPED_TRACE(level);
    const eng::QualityProfile q = eng::QualitySettings::profile(level);
    eng::QualitySettings::setQualityLevel(level);
    const Picture p = shoot("level" + std::to_string(level) + ".png");
    const eng::SceneRenderer::Stats& st = fe->sceneStats();
    EXPECT_LE(q.shadowMapSize, 1024);
    EXPECT_EQ(st.shadowMap, q.shadows ? q.shadowMapSize : 0);
    EXPECT_LE(st.samples, q.msaaSamples);
    if (q.shadows) {
      EXPECT_LT(p.atScreen(under.x, under.y).g + 30, p.atScreen(open.x, open.y).g) << "the roof's shadow";
    }
  }
}

// A full-size view without multisampling is drawn straight into the window:
// it lands where it is asked to, in its own band, as the view drawn through
// a smaller picture and stretched does.
TEST_F(SceneTest, AViewDrawnIntoTheWindowKeepsToItsPlace) {
  auto drawAt = [&](int level) {
    eng::QualitySettings::setQualityLevel(level);
    rt->frame(1.0 / 60);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 640, 360);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    fe->sceneRenderer().render(320, 180, 200, 100);
    std::vector<unsigned char> px(640 * 360 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 640, 360, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  auto at = [](const std::vector<unsigned char>& px, int x, int y) {
    const unsigned char* c = &px[(size_t(y) * 640 + size_t(x)) * 4];
    return glm::ivec3(c[0], c[1], c[2]);
  };
  const std::vector<unsigned char> direct = drawAt(2), stretched = drawAt(1);
  EXPECT_EQ(fe->sceneStats().viewWidth, 240);
  for (auto [x, y] : {std::pair{100, 50}, {560, 300}, {199, 150}, {520, 150}, {300, 99}, {300, 280}})
    EXPECT_LE(colourDistance(at(direct, x, y), {255, 0, 255}), 4) << "outside the band at " << x << "," << y;
  // Inside: the green ground at the bottom of the view and the red box, as
  // the stretched picture has them.
  for (auto [x, y] : {std::pair{360, 110}, {280, 200}}) {
    EXPECT_GT(colourDistance(at(direct, x, y), {255, 0, 255}), 100) << x << "," << y;
    EXPECT_LE(colourDistance(at(direct, x, y), at(stretched, x, y)), 40) << x << "," << y;
  }
}

// The lowest level draws its 3D view at half size and makes the surface
// textures at half size too: a change of level makes them again at the new
// size, and the surface still shows its texture.
TEST_F(SceneTest, TheLowestLevelMakesSurfaceTexturesAtHalfTheSize) {
  eng::TextureCache& tc = fe->textures();
  tc.setReduction(0);
  const long long empty = eng::GlCounters::textureBytes();
  tc.surface("facade1");
  const long long full = eng::GlCounters::textureBytes() - empty;
  ASSERT_GT(full, 0);
  tc.setReduction(1);
  EXPECT_EQ(eng::GlCounters::textureBytes(), empty) << "the textures of the old size are gone";
  tc.surface("facade1");
  EXPECT_NEAR(double(eng::GlCounters::textureBytes() - empty) / double(full), 0.25, 0.01);
  tc.setReduction(0);

  ground->getMaterial().setMainTexture("wood");
  ground->getMaterial().setColor("_Color", {1, 1, 1, 1});
  eng::QualitySettings::setQualityLevel(1);
  const eng::Vec2 spot = screenOf({-6, 0, 6});
  const glm::ivec3 fine = shoot("fine.png").atScreen(spot.x, spot.y);
  EXPECT_EQ(tc.reduction(), 0);
  eng::QualitySettings::setQualityLevel(0);
  const glm::ivec3 coarse = shoot("coarse.png").atScreen(spot.x, spot.y);
  EXPECT_EQ(tc.reduction(), 1);
  EXPECT_GT(coarse.r, coarse.b + 30) << "the wood still shows";
  EXPECT_GT(fine.r, fine.b + 30);
  eng::QualitySettings::setQualityLevel(1);
  shoot();
  EXPECT_EQ(tc.reduction(), 0);
}

// Two camera pictures (a map and a mirror) take turns: once both are made,
// every frame draws the screen's camera and exactly one picture, each picture
// every other frame.
TEST_F(SceneTest, CameraPicturesTakeTurnsOneAFrame) {
  for (const char* name : {"target:map", "target:mirror"}) {
    eng::Camera* c = camera({0, 40, 0}, {0, 0, 0.01f});
    c->gameObject()->setTag("Untagged");
    c->targetTexture = name;
    image({100, 100}, {80, 80}, {1, 1, 1, 1}, name);
  }
  for (int i = 0; i < 3; ++i) fe->sceneRenderer().render(640, 360);  // both new ones drawn at once
  for (int i = 0; i < 6; ++i) {
    fe->sceneRenderer().render(640, 360);
    EXPECT_EQ(fe->sceneRenderer().stats().cameras, 2) << "frame " << i;
  }
}

// The counters count what GL is asked to draw. Small shapes on one texture
// merge into one draw: one more box of its own colour adds its 12 triangles
// (24 with the shadow map, where it joins the one draw of the small casters)
// and no draw; one on a texture nothing else uses is one more draw.
TEST_F(SceneTest, StatsCountDrawCallsTrianglesAndTextureBytes) {
  struct Case {
    int level;
    const char* texture;
    long draws;      // per added box
    long triangles;  // per added box
  } cases[] = {{1, "", 0, 12}, {4, "", 0, 24}, {1, "concrete", 1, 12}, {4, "concrete", 1, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.texture);
    eng::QualitySettings::setQualityLevel(c.level);
    shoot();
    const json before = eng::Commands::run({{"op", "stats"}});
    ASSERT_TRUE(before.value("ok", false)) << before.dump();
    EXPECT_EQ(before["gl"], eng::GlApi::name());
    eng::MeshRenderer* box = solid("Extra", eng::PrimitiveShape::Box, {0, 1, 0}, {1, 1, 1}, {1, 0, 1, 1});
    if (*c.texture) box->getMaterial().setMainTexture(c.texture);
    shoot();
    const json after = eng::Commands::run({{"op", "stats"}});
    EXPECT_EQ(after["draws3d"].get<long>() - before["draws3d"].get<long>(), c.draws);
    EXPECT_EQ(after["triangles"].get<long long>() - before["triangles"].get<long long>(), c.triangles);
    EXPECT_EQ(after["drawsUi"], before["drawsUi"]);
    eng::World::destroy(box->gameObject());
    shoot();
  }
  eng::QualitySettings::setQualityLevel(1);
  shoot();
  const json before = eng::Commands::run({{"op", "stats"}});
  solid("Checked", eng::PrimitiveShape::Box, {0, 1, 0}, {1, 1, 1}, {1, 1, 1, 1})->getMaterial().setMainTexture("brick");
  shoot();
  const json after = eng::Commands::run({{"op", "stats"}});
  EXPECT_EQ(after["triangles"].get<long long>() - before["triangles"].get<long long>(), 12);
  EXPECT_GT(after["textureBytes"].get<long long>(), before["textureBytes"].get<long long>());
  EXPECT_EQ(after["textures"].get<long>(), before["textures"].get<long>() + 1);
  image({100, 100}, {50, 50}, {1, 1, 1, 1});
  shoot();
  const json withUi = eng::Commands::run({{"op", "stats"}});
  EXPECT_GT(withUi["triangles"].get<long long>(), after["triangles"].get<long long>());
  EXPECT_GE(withUi["drawsUi"].get<long>(), 1);
  EXPECT_GE(after["fps"].get<int>(), 1);
}

// A row of cars each painted its own colour (one mirrored) costs no draw of
// its own: they join the merged draw of the small shapes; every car still
// shows its own colour where it stands, and one moved between frames shows
// where it went, not where it was merged before.
TEST_F(SceneTest, SmallShapesOfManyColoursMergeIntoOneDrawAndKeepTheirLooks) {
  eng::QualitySettings::setQualityLevel(1);
  shoot();
  const json before = eng::Commands::run({{"op", "stats"}});
  const eng::Color colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.1f, 1}, {0.1f, 0.2f, 0.9f, 1}};
  std::vector<eng::MeshRenderer*> cars;
  for (int i = 0; i < 6; ++i) {
    cars.push_back(solid("Car" + std::to_string(i), eng::PrimitiveShape::Box, {-5.f + 2.f * float(i), 0.6f, -4},
                         {1.4f, 1.2f, 1.4f}, colours[i % 3]));
  }
  cars[0]->transform().setLocalScale({-1, 1, 1});  // mirrored: its faces must turn round with it
  const Picture p = shoot();
  const json after = eng::Commands::run({{"op", "stats"}});
  EXPECT_EQ(after["draws3d"].get<long>(), before["draws3d"].get<long>());
  EXPECT_EQ(after["triangles"].get<long long>() - before["triangles"].get<long long>(), 6 * 12);
  auto dominant = [](glm::ivec3 c) { return c.r > c.g && c.r > c.b ? 0 : c.g > c.b ? 1 : 2; };
  for (int i = 0; i < 6; ++i) {
    const eng::Vec2 at = screenOf(cars[size_t(i)]->transform().position() + eng::Vec3(0, 0, -0.7f));
    const glm::ivec3 c = p.atScreen(at.x, at.y);
    EXPECT_EQ(dominant(c), i % 3) << "car " << i << ": " << c.r << " " << c.g << " " << c.b;
  }
  // The blue car lifted 3 m: blue shows up there, and the ground where it stood.
  const eng::Vec3 was = cars[2]->transform().position();
  cars[2]->transform().setPosition(was + eng::Vec3(0, 3, 0));
  const Picture q = shoot();
  const eng::Vec2 up = screenOf(was + eng::Vec3(0, 3, -0.7f)), down = screenOf(was + eng::Vec3(0, -0.3f, -0.9f));
  EXPECT_EQ(dominant(q.atScreen(up.x, up.y)), 2);
  EXPECT_GT(colourDistance(q.atScreen(down.x, down.y), p.atScreen(down.x, down.y)), 30) << "the car left its place";
}

}  // namespace
}  // namespace rendertest
