// The scroll view: clipping what it draws and where it can be hit, dragging
// its content within bounds, its scrollbar, and the `rect` command.
#include "UiFixture.h"
#include "platform/core/Commands.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

using namespace eng;
using uitest::UiTest;

namespace {
// A 300 x 200 viewport centred at (640, 360) (y 260..460) over a list of ten
// 50 high buttons that fills the viewport's width.
class ScrollViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    view = rect("View", nullptr, {640, 360}, {300, 200});
    view->addComponent<RectMask2D>();
    scroll = view->addComponent<ScrollRect>();
    GameObject* content = rect("Content", view, {0, 0}, {0, 0}, false);
    auto* cr = content->getComponent<RectTransform>();
    cr->setAnchors({0, 1}, {1, 1});
    cr->pivot = {0.5f, 1};
    content->addComponent<VerticalLayoutGroup>()->childControlWidth = true;
    content->getComponent<VerticalLayoutGroup>()->childForceExpandWidth = true;
    content->addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i)
      button("Row" + std::to_string(i), {0, 0}, &clicks[i], content)
          ->gameObject()
          ->getComponent<RectTransform>()
          ->sizeDelta = {300, 50};
    scroll->content = cr;
    bar = rect("Bar", nullptr, {800, 360}, {20, 200})->addComponent<Scrollbar>();
    bar->direction = SliderDirection::BottomToTop;
    scroll->verticalScrollbar = bar;
    rt->frame(1.0 / 60);  // starts the scroll view
  }
  RectTransform* row(int i) {
    return World::find("Canvas/View/Content/Row" + std::to_string(i))->getComponent<RectTransform>();
  }
  float rowTop(int i) { return row(i)->screenCorners()[2].y; }
  void drag(Vec2 from, Vec2 to) {
    down(from);
    move(from + (to - from) * 0.5f);
    move(to);
    up(to);
  }

  GameObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  Scrollbar* bar = nullptr;
  int clicks[10] = {};
};
}  // namespace

TEST_F(ScrollViewTest, ContentStartsAtTheTopAndOnlyTheViewportShowsOrTakesHits) {
  EXPECT_NEAR(rowTop(0), 460, 1e-3);
  EXPECT_NEAR(row(0)->rectSize().x, 300, 1e-3);  // the group fills the width
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
  EXPECT_NEAR(bar->size, 0.4f, 1e-4);  // 200 of 500 shows
  struct Case {
    Vec2 at;
    const char* want;  // the hit, or nullptr
  } cases[] = {
      {{640, 435}, "Row0"},
      {{640, 285}, "Row3"},
      {{640, 235}, nullptr},  // Row4 lies there, outside the viewport
      {{640, 470}, nullptr},  // above the viewport
  };
  for (const Case& c : cases) {
    GameObject* hit = es->raycast(c.at);
    if (!c.want) {
      EXPECT_EQ(hit, nullptr) << c.at.y << " hit " << (hit ? hit->path() : "");
    } else {
      ASSERT_NE(hit, nullptr) << c.at.y;
      EXPECT_EQ(hit->name(), c.want);
    }
  }
  tap({640, 435});
  EXPECT_EQ(clicks[0], 1);
  // The rect command tells what shows.
  Json a = Commands::run({{"op", "rect"}, {"path", "Canvas/View/Content/Row0"}});
  EXPECT_EQ(a, (Json{{"ok", true}, {"x", 490}, {"y", 410}, {"width", 300}, {"height", 50}, {"visible", true}}));
  a = Commands::run({{"op", "rect"}, {"path", "Canvas/View/Content/Row5"}});
  EXPECT_EQ(a["visible"], false);
  EXPECT_EQ(Commands::run({{"op", "rect"}, {"path", "Canvas/Nope"}})["kind"], "notFound");
}

TEST_F(ScrollViewTest, DraggingScrollsWithinBoundsWithoutClicking) {
  drag({640, 300}, {640, 400});  // 100 up
  EXPECT_NEAR(rowTop(2), 460, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 100.f / 300.f, 1e-4);
  EXPECT_NEAR(bar->value, 1 - 100.f / 300.f, 1e-4);
  for (int c : clicks) EXPECT_EQ(c, 0);  // a drag is not a click
  EXPECT_EQ(es->raycast({640, 435})->name(), "Row2");
  drag({640, 270}, {640, 700});  // far past the end: stops at the last row
  EXPECT_NEAR(row(9)->screenCorners()[0].y, 260, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
  drag({640, 450}, {640, 10});  // far past the start
  EXPECT_NEAR(rowTop(0), 460, 1e-3);
  // The mouse wheel over the list scrolls it a notch at a time; elsewhere it does nothing.
  EXPECT_TRUE(es->scroll({640, 360}, {0, -1}));  // towards the player: further down the list
  EXPECT_NEAR(rowTop(0), 500, 1e-3);
  EXPECT_TRUE(es->scroll({640, 360}, {0, 5}));
  EXPECT_NEAR(rowTop(0), 460, 1e-3);  // not past the top
  EXPECT_FALSE(es->scroll({100, 100}, {0, -1}));
  // Moving the scrollbar scrolls the list.
  bar->setValue(0.5f);
  EXPECT_NEAR(rowTop(3), 460, 1e-3);  // 150 of 300 scrolled: Row3 at the top
  // Content shorter than the viewport stays at the top.
  for (int i = 2; i < 10; ++i) row(i)->gameObject()->setActive(false);
  scroll->clampContent();
  EXPECT_NEAR(rowTop(0), 460, 1e-3);
  drag({640, 430}, {640, 300});
  EXPECT_NEAR(rowTop(0), 460, 1e-3);
}
