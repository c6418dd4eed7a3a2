// Where rects are on the screen: anchors, pivot, stretch, nesting, the canvas
// scaler, the older scene fields, layout groups and content fitting.
#include "UiFixture.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutGroup.h"

using namespace eng;
using uitest::UiTest;

namespace {
using Vec4 = glm::vec4;
// Both messages print the whole point that was got, so a failure on one axis also shows the other.
// The checks are not fatal, so x and y are both reported.
void expectNear(Vec2 a, Vec2 b, const std::string& what = "") {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what << " x (" << a.x << "," << a.y << ")";
  EXPECT_NEAR(a.y, b.y, 1e-3) << what << " y (" << a.x << "," << a.y << ")";
}
// The drawn rect as {left, bottom, right, top} in screen pixels.
Vec4 box(const RectTransform* r) {
  // Corners 0 and 2 are opposite ones, bottom-left and top-right, and the other two are not looked
  // at. This gives the edges of an upright rect; for a turned one, these two corners would not
  // bound it.
  const auto k = r->screenCorners();
  return {k[0].x, k[0].y, k[2].x, k[2].y};
}
// The edge number in a failure follows the order of the box: 0 left, 1 bottom, 2 right, 3 top.
void expectBox(const RectTransform* r, Vec4 want, const std::string& what) {
  const Vec4 b = box(r);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[i], want[i], 1e-3) << what << " edge " << i;
}

// Restores the screen size a test changes.
struct ScreenSize {
  // The size is read when the object is made, so it must be declared before the test's first
  // Screen::setSize. The destructor also runs when a failed ASSERT leaves the test early, so later
  // tests don't inherit the changed size.
  int w = Screen::width(), h = Screen::height();
  ~ScreenSize() { Screen::setSize(w, h); }
};
}  // namespace

TEST_F(UiTest, ChildRectsFollowTheirParentsTurnAndScale) {
  GameObject* wheel = rect("wheel", nullptr, {200, 150}, {200, 200});
  GameObject* knob = rect("knob", wheel, {50, 0}, {20, 20});
  auto* w = wheel->getComponent<RectTransform>();
  auto* k = knob->getComponent<RectTransform>();
  expectNear(k->screenPosition(), {250, 150});
  w->rotation = {0, 0, 90};  // anticlockwise
  w->scale = {2, 2, 1};
  // The offset (50, 0) doubles to (100, 0), turns to (0, 100) and is added to the wheel's (200,
  // 150).
  expectNear(k->screenPosition(), {200, 250});
  EXPECT_FLOAT_EQ(k->screenAngle(), 90);
  expectNear(k->screenSize(), {40, 40});
  // The knob now covers x 180..220 and y 230..270. The first point is inside only if the hit test
  // counts the parent's scale, as the unscaled knob would end at x 210; the second is 5 pixels
  // past the right edge.
  EXPECT_TRUE(k->contains({215, 265}));
  EXPECT_FALSE(k->contains({225, 250}));

  // Setting a screen position has to undo the parent's turn and scale. The target is (-100, 0)
  // from the wheel's centre; turned back by 90 degrees that is (0, 100), and halved it is the (0,
  // 50) expected below.
  k->setScreenPosition({100, 150});
  expectNear(k->screenPosition(), {100, 150});
  expectNear(k->anchoredPosition, {0, 50});

  w->setAnchors({1, 1}, {1, 1});  // a root rect placed from the top-right corner
  // Offsets from the top-right corner are negative when they point into the screen. The wheel's
  // turn and scale are still set, but they act about its pivot and so leave the screen position
  // alone.
  w->anchoredPosition = {-100, -50};
  expectNear(w->screenPosition(), {Screen::width() - 100.f, Screen::height() - 50.f});
}

// A child in a 400 x 200 parent whose centre is at (640, 360): the parent's
// edges are x 440..840 and y 260..460.
TEST_F(UiTest, AnchorsPivotAndStretchPlaceAChildInItsParent) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Vec4 want;  // left, bottom, right, top
  };
  // A rect's size is the span between its anchors plus sizeDelta, and pos places the pivot
  // relative to the anchors. For the left column the span is 0 x 200, so the size is 80 x 200; the
  // pivot, on its left edge, lies at 440 + 5 = 445, giving x 445..525. For the inset case 400 - 20
  // leaves 380, centred as 450..830.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 690, 385}},
      {"offset from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}, {620, 315, 720, 365}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {450, 280, 550, 330}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {780, 400, 830, 450}},
      {"left pivot at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {100, 50}, {640, 335, 740, 385}},
      {"pivot does not move a centred anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {1, 1},
       {0, 0},
       {100, 50},
       {540, 310, 640, 360}},
      {"stretch both ways", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {440, 260, 840, 460}},
      {"stretch with a 10/20 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {450, 280, 830, 440}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {440, 430, 840, 460}},
      {"left column, 5 in", {0, 0}, {0, 1}, {0, 0.5f}, {5, 0}, {80, 0}, {445, 260, 525, 460}},
      {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {640, 260, 840, 460}},
  };
  GameObject* parent = rect("parent", nullptr, {640, 360}, {400, 200});
  for (const Case& c : cases) {
    GameObject* go = rect(c.what, parent, {0, 0});
    auto* r = go->getComponent<RectTransform>();
    // Anchors, pivot, position and size are all written for every case, so the values the helper
    // starts with do not affect the result.
    r->setAnchors(c.anchorMin, c.anchorMax);
    r->pivot = c.pivot;
    r->anchoredPosition = c.pos;
    r->sizeDelta = c.sizeDelta;
    expectBox(r, c.want, c.what);
    // The screen position is the pivot, and setting it moves the rect there.
    const Vec2 pv(c.want.x + (c.want.z - c.want.x) * c.pivot.x, c.want.y + (c.want.w - c.want.y) * c.pivot.y);
    // For the top bar, pivot (0.5, 1) in the box 440, 430, 840, 460 gives (640, 460).
    expectNear(r->screenPosition(), pv, c.what);
    // All four edges must shift by the same (7, -3), so the move may not change the size, not even
    // of a stretched rect.
    r->setScreenPosition(pv + Vec2(7, -3));
    expectBox(r, c.want + Vec4(7, -3, 7, -3), std::string(c.what) + " moved");
  }
}

TEST_F(UiTest, NestedStretchedRectsFollowTheirParentsSize) {
  GameObject* outer = rect("outer", nullptr, {640, 360}, {400, 200});
  GameObject* mid = rect("mid", outer, {0, 0});
  auto* m = mid->getComponent<RectTransform>();
  m->setAnchors({0, 0}, {1, 1});
  m->sizeDelta = {-40, -40};  // 20 in on every side
  GameObject* inner = rect("inner", mid, {0, 0});
  auto* i = inner->getComponent<RectTransform>();
  i->setAnchors({1, 0}, {1, 0});
  i->pivot = {1, 0};
  i->sizeDelta = {30, 30};
  // The middle rect spans x 460..820 and y 280..440. The inner one has its bottom-right corner on
  // the middle's, at (820, 280), and reaches 30 left and up from there.
  expectBox(i, {790, 280, 820, 310}, "inner at outer's size");
  // Growing the outer rect moves the inner one with the stretched middle.
  outer->getComponent<RectTransform>()->sizeDelta = {600, 300};
  // The outer rect now spans x 340..940 and y 210..510, and 20 comes off every side. No frame runs
  // between the change and this check, so rects must be up to date whenever they are read.
  expectBox(m, {360, 230, 920, 490}, "mid");
  expectBox(i, {890, 230, 920, 260}, "inner after growing");
  EXPECT_NEAR(m->rectSize().x, 560, 1e-3);
  // With stretched anchors the size asked for cannot simply be stored as sizeDelta: in a 600 x 300
  // parent, 500 x 200 takes a sizeDelta of (-100, -100).
  m->setSize({500, 200});  // whatever the anchors
  EXPECT_NEAR(m->rectSize().x, 500, 1e-3);
  EXPECT_NEAR(m->rectSize().y, 200, 1e-3);
}

// A canvas with the default scaler (1280 x 720, Expand) at the sizes players
// have, and a control pinned 20 px in from the bottom-right corner.
TEST_F(UiTest, TheCanvasScalerFitsTheDesignToEveryScreen) {
  struct Case {
    int w, h;
    float scale;
    Vec2 areaMin, designSize;  // where the canvas lies (pixels) and its size in design units
  };
  // The scale is the smaller of w / 1280 and h / 720, and the design size is the screen divided by
  // it. At 2400 x 1080 the ratios are 1.875 and 1.5, so 1.5 is used and the width becomes 2400 /
  // 1.5 = 1600. Portrait differs: the design height stays 720, which makes a band 720 * 0.5625 =
  // 405 pixels high, centred with (1280 - 405) / 2 = 437.5 below it.
  const Case cases[] = {
      {1280, 720, 1.f, {0, 0}, {1280, 720}},          {1920, 1080, 1.5f, {0, 0}, {1280, 720}},
      {2400, 1080, 1.5f, {0, 0}, {1600, 720}},         // 20:9 phone: wider design space
      {2048, 1536, 1.6f, {0, 0}, {1280, 960}},         // 4:3 tablet: taller design space
      {720, 1280, 0.5625f, {0, 437.5f}, {1280, 720}},  // portrait: the landscape band, scaled to the width
  };
  ScreenSize keep;
  GameObject* root = World::create("Scaled");
  // No CanvasScaler is added until after the loop, so the loop checks what a canvas does without
  // one.
  root->addComponent<Canvas>();
  auto* cr = root->addComponent<RectTransform>();
  GameObject* corner = rect("corner", root, {-20, 20}, {100, 100});
  auto* k = corner->getComponent<RectTransform>();
  k->setAnchors({1, 0}, {1, 0});
  k->pivot = {1, 0};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    Screen::setSize(c.w, c.h);
    EXPECT_NEAR(cr->screenScale().x, c.scale, 1e-4) << what;
    expectNear(cr->rectSize(), c.designSize, what + " design size");
    const Vec2 areaMax = c.areaMin + c.designSize * c.scale;
    expectBox(cr, {c.areaMin.x, c.areaMin.y, areaMax.x, areaMax.y}, what + " canvas");
    const float s = c.scale;
    // The control is 100 units wide and 20 in from the corner, so its far edges are 120 units from
    // it. At 1920 x 1080 the box is 1740, 30, 1890, 180.
    expectBox(k, {areaMax.x - 120 * s, c.areaMin.y + 20 * s, areaMax.x - 20 * s, c.areaMin.y + 120 * s},
              what + " corner");
    // Hits follow what is drawn.
    EXPECT_TRUE(k->contains({areaMax.x - 70 * s, c.areaMin.y + 70 * s})) << what;
    // 70 units in is the middle of the control (20 + 100 / 2), while 10 units in falls in the
    // margin beside it.
    EXPECT_FALSE(k->contains({areaMax.x - 10 * s, c.areaMin.y + 70 * s})) << what;
  }
  // The width/height match blends the two ratios.
  auto* sc = root->addComponent<CanvasScaler>();
  sc->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  Screen::setSize(2400, 1080);
  // The blend is geometric: halfway between 1.875 and 1.5 is the root of their product, about
  // 1.677. The plain average, 1.6875, would fail the check.
  for (auto [match, want] : {std::pair{0.f, 1.875f}, {1.f, 1.5f}, {0.5f, std::sqrt(1.875f * 1.5f)}}) {
    sc->matchWidthOrHeight = match;
    EXPECT_NEAR(cr->screenScale().x, want, 1e-4) << "match " << match;
  }
  // Shrink takes the larger of the two ratios, here the width's.
  sc->screenMatchMode = ScreenMatchMode::Shrink;
  EXPECT_NEAR(cr->screenScale().x, 1.875f, 1e-4);
  // The driven canvas rect does not move when told to.
  cr->setScreenPosition({5, 5});
  expectNear(cr->screenCenter(), {1200, 540});
}

TEST_F(UiTest, OlderSceneFieldsLoadAsTheSameRects) {
  ScreenSize keep;
  Screen::setSize(1280, 720);
  // The root and Child use the older position and size, and Child leaves out the anchor, so the
  // centre anchor expected below is the default. New describes the same rect with the current
  // fields.
  const Json scene = {
      {"name", "Old"},
      {"components",
       {{{"type", "Canvas"}},
        {{"type", "RectTransform"}, {"position", {0, 0}}, {"size", {1280, 720}}, {"anchor", {0.5, 0.5}}}}},
      {"children",
       {{{"name", "Child"},
         {"components", {{{"type", "RectTransform"}, {"position", {-470, 320}}, {"size", {300, 60}}}}}},
        {{"name", "New"},
         {"components",
          {{{"type", "RectTransform"},
            {"anchorMin", {0, 1}},
            {"anchorMax", {0, 1}},
            {"pivot", {0, 1}},
            {"anchoredPosition", {20, -10}},
            {"sizeDelta", {300, 60}}}}}}}}};
  GameObject* c = World::spawn(scene, nullptr);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(World::find("Old/Child"), nullptr);
  auto* old = World::find("Old/Child")->getComponent<RectTransform>();
  expectNear(old->anchorMin(), {0.5f, 0.5f});
  expectNear(old->anchoredPosition, {-470, 320});
  // Child's centre is (640 - 470, 360 + 320) = (170, 680), with 150 and 30 to its edges. New hangs
  // from the corner (0, 720) with its top-left at (20, 710), which gives the same box.
  expectBox(old, {20, 650, 320, 710}, "older child");
  expectBox(World::find("Old/New")->getComponent<RectTransform>(), {20, 650, 320, 710}, "the same, anchored top-left");
  Screen::setSize(1920, 1080);
  // The scene is not loaded again: the edges of the existing rect are 1.5 times what they were.
  expectBox(old, {30, 975, 480, 1065}, "older child at 1920x1080");
}

TEST_F(UiTest, LayoutGroupsPlaceTheirChildren) {
  // A 400 x 200 panel with its bottom-left corner at (100, 100): top-left inner
  // corner at (110, 290) with padding 10.
  struct Case {
    const char* what;
    std::function<void(GameObject*)> group;
    std::vector<Vec4> want;  // three children of 60 x 40
  };
  const std::vector<Case> cases = {
      {"row",
       [](GameObject* g) {
         // The children keep their 60 x 40 and start at the inner top-left corner; the second
         // begins at 110 + 60 + 5 = 175.
         auto* h = g->addComponent<HorizontalLayoutGroup>();
         h->padding = {10, 10, 10, 10};
         h->spacing = 5;
       },
       {{110, 250, 170, 290}, {175, 250, 235, 290}, {240, 250, 300, 290}}},
      {"row centred",
       [](GameObject* g) {
         // The row is 3 * 60 + 2 * 10 = 200 wide in an inner width of 380, so 90 is left on either
         // side and it starts at 200.
         auto* h = g->addComponent<HorizontalLayoutGroup>();
         h->padding = {10, 10, 10, 10};
         h->spacing = 10;
         h->childAlignment = TextAnchor::MiddleCenter;
       },
       {{200, 180, 260, 220}, {270, 180, 330, 220}, {340, 180, 400, 220}}},
      {"row sharing the width",
       [](GameObject* g) {
         auto* h = g->addComponent<HorizontalLayoutGroup>();
         h->padding = {10, 10, 10, 10};
         h->spacing = 10;
         // The two gaps leave 380 - 20 = 360, so each child gets 120 in place of its own 60, and
         // the full inner height of 180.
         h->childControlWidth = h->childForceExpandWidth = true;
         h->childControlHeight = h->childForceExpandHeight = true;
       },
       {{110, 110, 230, 290}, {240, 110, 360, 290}, {370, 110, 490, 290}}},
      {"column from the bottom right",
       [](GameObject* g) {
         auto* v = g->addComponent<VerticalLayoutGroup>();
         v->padding = {10, 10, 10, 10};
         v->spacing = 5;
         // Alignment moves the column as a block and keeps the order, first child on top. The
         // block is 3 * 40 + 2 * 5 = 130 high and stands on the inner bottom edge at 110, so it
         // reaches up to 240.
         v->childAlignment = TextAnchor::LowerRight;
       },
       {{430, 200, 490, 240}, {430, 155, 490, 195}, {430, 110, 490, 150}}},
      {"grid of two columns",
       [](GameObject* g) {
         auto* gr = g->addComponent<GridLayoutGroup>();
         gr->padding = {10, 10, 10, 10};
         // The cell size replaces the children's own 60 x 40. The second column starts at 110 + 50
         // + 4 = 164, and the second row's top is at 290 - 30 - 6 = 254.
         gr->cellSize = {50, 30};
         gr->spacing = {4, 6};
         gr->constraint = GridConstraint::FixedColumnCount;
         gr->constraintCount = 2;
       },
       {{110, 260, 160, 290}, {164, 260, 214, 290}, {110, 224, 160, 254}}},
      {"flexible grid: as many columns as fit",
       [](GameObject* g) {
         auto* gr = g->addComponent<GridLayoutGroup>();
         gr->padding = {10, 10, 10, 10};
         // Two columns take 150 + 10 + 150 = 310 of the inner 380; a third would need 470, so the
         // third child wraps.
         gr->cellSize = {150, 30};
         gr->spacing = {10, 10};
       },
       {{110, 260, 260, 290}, {270, 260, 420, 290}, {110, 220, 260, 250}}},
  };
  for (const Case& c : cases) {
    GameObject* panel = rect(std::string("panel ") + c.what, nullptr, {300, 200}, {400, 200});
    c.group(panel);
    std::vector<RectTransform*> kids;
    // The children start far from their expected places, so one that the group failed to move
    // would show up.
    for (int i = 0; i < 3; ++i)
      kids.push_back(rect(std::string(1, char('a' + i)), panel, {999, 999}, {60, 40})->getComponent<RectTransform>());
    for (size_t i = 0; i < kids.size(); ++i)
      expectBox(kids[i], c.want[i], std::string(c.what) + " #" + std::to_string(i));
    // The pointers in kids belong to this panel's children and must not be used after this.
    World::destroy(panel);
  }
}

TEST_F(UiTest, ContentFittingSizesARectToItsGroupAndSkipsHiddenChildren) {
  GameObject* list = rect("list", nullptr, {640, 600}, {300, 10});
  auto* lr = list->getComponent<RectTransform>();
  lr->pivot = {0.5f, 1};  // grows down from its top edge
  auto* v = list->addComponent<VerticalLayoutGroup>();
  // The last two values are the top and bottom padding, the 8s in the heights expected below.
  v->padding = {4, 4, 8, 8};
  v->spacing = 2;
  auto* fit = list->addComponent<ContentSizeFitter>();
  fit->verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 5; ++i) rect("row" + std::to_string(i), list, {0, 0}, {280, 40});
  // The fitted height, 224, replaces the 10 the list was made with.
  EXPECT_NEAR(lr->rectSize().y, 8 + 5 * 40 + 4 * 2 + 8, 1e-3);
  EXPECT_NEAR(lr->rectSize().x, 300, 1e-3);  // width not fitted
  expectBox(lr, {490, 600 - 224, 790, 600}, "list");
  World::find("Canvas/list/row4")->setActive(false);
  // A hidden row takes its gap with it: 224 - 40 - 2 = 182.
  EXPECT_NEAR(lr->rectSize().y, 8 + 4 * 40 + 3 * 2 + 8, 1e-3);
  // A child that ignores the layout keeps its own place.
  GameObject* free = rect("free", list, {0, 0}, {10, 10});
  free->addComponent<LayoutElement>()->ignoreLayout = true;
  // The list still measures 182, so its middle is at 600 - 91 = 509, and the free child is centred
  // there without adding to the height.
  expectBox(free->getComponent<RectTransform>(), {635, 600 - 182 / 2.f - 5, 645, 600 - 182 / 2.f + 5}, "free");
  // A preferred size from a layout element.
  World::find("Canvas/list/row0")->addComponent<LayoutElement>()->preferredHeight = 100;
  // The preferred height stands in for the row's own 40, so the list grows by 60, from 182 to 242.
  EXPECT_NEAR(lr->rectSize().y, 8 + 100 + 3 * 40 + 3 * 2 + 8, 1e-3);
}
