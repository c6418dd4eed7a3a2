// What the UI renderer draws: themed panels and buttons by state, clipping
// inside a scroll view's viewport, texts that shrink to fit and turn with
// their rect, and how a frame of UI goes to GL: one draw for pictures, icons
// and texts, more only where textures of their own take turns, in drawing
// order; a text in a font size not baked yet draws in its first frame; an
// opaque overlay over the whole screen hides the UI under it.
#include <epoxy/gl.h>

#include "RenderFixture.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Theme.h"

namespace rendertest {
namespace {

// A dark background over the whole window, so that drawn pixels stand out.
class UiDrawTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    camera({0, 5, -10}, {0, 0, 0}, {0, 0, 0, 1});
    image({320, 180}, {640, 360}, {0.02f, 0.02f, 0.02f, 1});
  }
  static glm::ivec3 rgb(const eng::Color& c) {
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
  }
  // The box of pixels brighter than `level` inside a window rect (y up).
  static glm::ivec4 brightBox(const Picture& p, int x0, int y0, int x1, int y1, int level = 120) {
    glm::ivec4 b(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const glm::ivec3 c = p.atScreen(float(x), float(y));
        if (c.r + c.g + c.b > 3 * level) b = {std::min(b.x, x), std::min(b.y, y), std::max(b.z, x), std::max(b.w, y)};
      }
    return b;
  }
};

TEST_F(UiDrawTest, ThemedButtonsShowTheirStateAndPanelsTheirColour) {
  const eng::Theme& theme = eng::Theme::current();
  const eng::ThemeButton* go = theme.button("go");
  ASSERT_NE(go, nullptr);
  eng::Image* a = image({120, 250}, {160, 60}, {1, 1, 1, 1});
  a->style = "go";
  a->gameObject()->addComponent<eng::Button>();
  eng::Image* b = image({320, 250}, {160, 60}, {1, 1, 1, 1});
  b->style = "go";
  b->gameObject()->addComponent<eng::Button>()->interactable = false;
  eng::Image* c = image({520, 250}, {160, 60}, {1, 1, 1, 1});
  c->style = "go";
  c->gameObject()->addComponent<eng::Button>()->locked = true;
  eng::Image* panel = image({320, 90}, {400, 120}, {1, 1, 1, 1});
  panel->style = "dialog";
  const Picture p = shoot();
  // The face of the button is the palette colour (its picture is near white
  // there); the corners of the 9-slice picture are rounded off.
  const glm::ivec3 normal = p.atScreen(120, 250), off = p.atScreen(320, 250), locked = p.atScreen(500, 245);
  EXPECT_LE(colourDistance(normal, rgb(go->normal)), 40) << normal.r << "," << normal.g << "," << normal.b;
  EXPECT_GT(colourDistance(normal, off), 40) << "disabled looks different";
  EXPECT_GT(colourDistance(normal, locked), 40) << "locked looks different";
  EXPECT_LE(colourDistance(p.atScreen(41, 221), {5, 5, 5}), 12) << "rounded corner";
  // The lock badge sits in the locked button's top-right corner.
  EXPECT_GT(colourDistance(p.atScreen(586, 266), locked), 40);
  const glm::ivec3 dlg = p.atScreen(320, 90);
  EXPECT_LE(colourDistance(dlg, rgb(theme.panel("dialog")->color)), 40);
  EXPECT_GE(fe->uiRenderer().stats().themed, 4);
}

TEST_F(UiDrawTest, AScrollViewDrawsOnlyInsideItsViewport) {
  eng::Image* view = image({320, 180}, {300, 100}, {0.02f, 0.02f, 0.02f, 1});
  view->gameObject()->addComponent<eng::RectMask2D>();
  eng::GameObject* content = eng::World::create("Content", view->gameObject());
  auto* r = content->addComponent<eng::RectTransform>();
  r->sizeDelta = {300, 300};
  content->addComponent<eng::Image>()->color = {1, 0, 0, 1};
  const Picture p = shoot();
  EXPECT_LE(colourDistance(p.atScreen(320, 180), {255, 0, 0}), 8);
  EXPECT_LE(colourDistance(p.atScreen(320, 228), {255, 0, 0}), 8);
  // Outside the viewport the red list is cut off.
  for (float y : {236.f, 300.f, 124.f, 60.f}) EXPECT_GT(colourDistance(p.atScreen(320, y), {255, 0, 0}), 100) << y;
}

TEST_F(UiDrawTest, TextsShrinkToFitAndTurnWithTheirRect) {
  // A long label in a small rect shrinks until it fits inside it.
  eng::Text* t = text({160, 180}, {200, 40}, "A very long label that does not fit", 40);
  t->color = {1, 1, 1, 1};
  // The same word upright and turned a quarter: its drawn box turns too.
  eng::Text* up = text({420, 300}, {240, 40}, "WWWWWW", 30);
  up->color = {1, 1, 1, 1};
  eng::Text* turned = text({560, 160}, {240, 40}, "WWWWWW", 30);
  turned->color = {1, 1, 1, 1};
  turned->rectTransform()->rotation = {0, 0, 90};
  const Picture p = shoot();
  EXPECT_GE(fe->uiRenderer().stats().shrunk, 1);
  const glm::ivec4 b = brightBox(p, 0, 100, 330, 260);
  ASSERT_LT(b.x, b.z);
  EXPECT_GE(b.x, 58);
  EXPECT_LE(b.z, 262);
  EXPECT_GE(b.y, 158);
  EXPECT_LE(b.w, 202);
  const glm::ivec4 u = brightBox(p, 290, 270, 640, 330), v = brightBox(p, 500, 20, 620, 300);
  ASSERT_LT(u.x, u.z);
  ASSERT_LT(v.y, v.w);
  EXPECT_GT(u.z - u.x, 2 * (u.w - u.y)) << "upright: wide";
  EXPECT_GT(v.w - v.y, 2 * (v.z - v.x)) << "turned: tall";
  EXPECT_NEAR(v.w - v.y, u.z - u.x, 6);
}

// A text in a size the font atlas does not hold yet shows in its size in the
// very frame it first comes in, and the next frame draws it the same.
TEST_F(UiDrawTest, ATextInASizeNotBakedYetDrawsRightInItsFirstFrame) {
  ASSERT_TRUE(fe->rebuildGpuObjects());  // a fresh atlas: each face's smallest size alone
  ASSERT_FALSE(fe->uiRenderer().fonts().sizeBaked("", 64));
  text({320, 200}, {600, 120}, "HHHH", 64)->color = {1, 1, 1, 1};
  // What the UI draws, read back before anything else is drawn over it.
  auto drawn = [&] {
    fe->sceneRenderer().render(640, 360);
    fe->uiRenderer().render(640, 360, {}, 1.f / 60);
    Picture p;
    p.w = 640;
    p.h = 360;
    std::vector<unsigned char> rgba(size_t(p.w) * p.h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, p.w, p.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int y = p.h - 1; y >= 0; --y)
      for (int x = 0; x < p.w; ++x)
        for (int k = 0; k < 3; ++k) p.rgb.push_back(rgba[(size_t(y) * p.w + x) * 4 + k]);
    return p;
  };
  const Picture first = drawn();
  EXPECT_TRUE(fe->uiStats().fontsRebuilt);
  EXPECT_EQ(fe->uiStats().texts, 1);
  EXPECT_TRUE(fe->uiRenderer().fonts().sizeBaked("", 64));
  const glm::ivec4 a = brightBox(first, 0, 100, 640, 300);
  ASSERT_LT(a.y, a.w);
  EXPECT_GT(a.w - a.y, 30) << "capitals 64 pixels high";
  const Picture second = drawn();
  EXPECT_FALSE(fe->uiStats().fontsRebuilt);
  EXPECT_TRUE(first.rgb == second.rgb) << "the first frame drew the text as every later one does";
}

// A full-screen ad covers the screen with an opaque overlay rect: the UI under
// it is not drawn, and shows again in the frame the rect goes or lets it through.
TEST_F(UiDrawTest, AnOpaqueOverlayOverTheWholePictureHidesTheUiUnderIt) {
  image({320, 180}, {200, 100}, {1, 0, 0, 1});
  text({320, 60}, {300, 60}, "Under the ad", 32)->color = {1, 1, 1, 1};
  const struct {
    eng::Vec2 at, size;
    float alpha;
    bool uiDrawn;
  } cases[] = {{{0, 0}, {640, 360}, 1.f, false},
               {{-10, -10}, {700, 400}, 1.f, false},
               {{0, 0}, {640, 360}, 0.9f, true},  // see-through: the UI shows through it
               {{0, 1}, {640, 360}, 1.f, true}};  // a row of the screen left uncovered
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    eng::Overlay::rect(c.at.x, c.at.y, c.size.x, c.size.y, {0, 0, 1, c.alpha}, 5);
    const Picture p = shoot();
    EXPECT_EQ(fe->uiStats().images > 0, c.uiDrawn);
    EXPECT_EQ(fe->uiStats().texts > 0, c.uiDrawn);
    EXPECT_EQ(fe->uiStats().overlay, 1);
    if (!c.uiDrawn) {
      EXPECT_LE(colourDistance(p.atScreen(320, 180), {0, 0, 255}), 2);
    }
  }
  shoot();  // the ad is gone
  EXPECT_GE(fe->uiStats().images, 2);
  EXPECT_EQ(fe->uiStats().texts, 1);
}

// Buttons of the theme, icons of several names and sizes, the game's own HUD
// pictures, texts and a scroll view clipping its list: one draw call, and the
// list is still cut off at the viewport's edge.
TEST_F(UiDrawTest, PicturesIconsTextsAndAClippedListGoOutInOneDraw) {
  const char* icons[] = {"lock", "coin", "wheel", "arrow_left", "pause", "fuel", "horn", "engine"};
  for (int i = 0; i < 8; ++i)
    image({40.f + 70.f * float(i), 320}, {24.f + 8.f * float(i), 24.f + 8.f * float(i)}, {1, 1, 1, 1}, icons[i]);
  for (int i = 0; i < 3; ++i) {
    eng::Image* b = image({100.f + 120.f * float(i), 40}, {110, 50}, {1, 1, 1, 1});
    b->style = "go";
    b->gameObject()->addComponent<eng::Button>();
    text({100.f + 120.f * float(i), 40}, {110, 50}, "Go " + std::to_string(i), 24)->color = {0, 0, 0, 1};
  }
  image({560, 80}, {120, 120}, {1, 1, 1, 1}, "hudRim");
  eng::Image* view = image({320, 180}, {300, 100}, {0.02f, 0.02f, 0.02f, 1});
  view->gameObject()->addComponent<eng::RectMask2D>();
  eng::GameObject* content = eng::World::create("Content", view->gameObject());
  content->addComponent<eng::RectTransform>()->sizeDelta = {300, 300};
  content->addComponent<eng::Image>()->color = {1, 0, 0, 1};
  eng::Overlay::text(10, 350, "overlay", 20, {1, 1, 1, 1});
  const Picture p = shoot();
  EXPECT_EQ(fe->uiRenderer().stats().draws, 1);
  EXPECT_GE(fe->uiRenderer().stats().images, 13);
  const nlohmann::json s = eng::Commands::run({{"op", "stats"}});
  EXPECT_EQ(s["drawsUi"], 1) << s.dump();
  EXPECT_LE(colourDistance(p.atScreen(320, 228), {255, 0, 0}), 8);
  for (float y : {236.f, 124.f}) EXPECT_GT(colourDistance(p.atScreen(320, y), {255, 0, 0}), 100) << y;
  // Each icon shows at its place: white in its middle, over the dark ground.
  for (int i = 0; i < 8; ++i) {
    const glm::ivec4 b = brightBox(p, 5 + 70 * i, 290, 75 + 70 * i, 350);
    EXPECT_LT(b.x, b.z) << icons[i] << " shows nothing";
  }
}

// Two camera pictures, each a texture of its own, take turns with plain
// images: every image is drawn over the one before it, whichever texture it
// comes from, in two draws (one per picture, each with the plain images after it).
TEST_F(UiDrawTest, DrawingOrderHoldsAcrossTexturesOfTheirOwn) {
  auto solidTexture = [](unsigned char r, unsigned char g, unsigned char b) {
    GLuint t = 0;
    const unsigned char px[4] = {r, g, b, 255};
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
  };
  GLuint blue = solidTexture(0, 0, 255), yellow = solidTexture(255, 255, 0);
  fe->textures().adopt("target:one", blue);
  fe->textures().adopt("target:two", yellow);
  image({150, 180}, {160, 160}, {1, 1, 1, 1}, "target:one");
  image({250, 180}, {160, 160}, {1, 0, 0, 1});
  image({350, 180}, {160, 160}, {1, 1, 1, 1}, "target:two");
  image({450, 180}, {160, 160}, {0, 1, 0, 1});
  const Picture p = shoot();
  fe->textures().adopt("target:one", 0);
  fe->textures().adopt("target:two", 0);
  glDeleteTextures(1, &blue);
  glDeleteTextures(1, &yellow);
  EXPECT_EQ(fe->uiRenderer().stats().draws, 2);
  EXPECT_LE(colourDistance(p.atScreen(100, 180), {0, 0, 255}), 8);
  EXPECT_LE(colourDistance(p.atScreen(200, 180), {255, 0, 0}), 8) << "red over blue";
  EXPECT_LE(colourDistance(p.atScreen(300, 180), {255, 255, 0}), 8) << "yellow over red";
  EXPECT_LE(colourDistance(p.atScreen(400, 180), {0, 255, 0}), 8) << "green over yellow";
}

// A screen of small print holds more vertices than 16-bit indices reach; what
// comes after it in the same draw is still drawn where it belongs.
TEST_F(UiDrawTest, MoreVerticesThanShortIndicesReachStillDrawRight) {
  // Four pages of small print on screen, each 45 lines of 100 glyphs: 72,000 vertices.
  std::string page;
  for (int i = 0; i < 45; ++i) page += std::string(100, 'i') + "\n";
  for (int i = 0; i < 4; ++i) text({320, 180}, {640, 360}, page, 8)->color = {0.3f, 0.3f, 0.3f, 1};
  image({320, 180}, {120, 80}, {1, 0, 0, 1});
  const Picture p = shoot();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(fe->uiRenderer().stats().draws, 1);
  for (float x : {270.f, 320.f, 370.f})
    for (float y : {150.f, 180.f, 210.f}) EXPECT_LE(colourDistance(p.atScreen(x, y), {255, 0, 0}), 8) << x << "," << y;
  EXPECT_GT(colourDistance(p.atScreen(100, 300), {255, 0, 0}), 100) << "red only where the image is";
}

}  // namespace
}  // namespace rendertest
