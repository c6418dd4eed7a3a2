// Where rects are on the screen.
#include "UiFixture.h"
#include "platform/core/Screen.h"

using namespace eng;
using uitest::UiTest;

namespace {
void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << a.x << "," << a.y;
  EXPECT_NEAR(a.y, b.y, 1e-3) << a.x << "," << a.y;
}
}  // namespace

TEST_F(UiTest, ChildRectsFollowTheirParentsTurnAndScale) {
  GameObject* wheel = rect("wheel", nullptr, {200, 150}, {200, 200});
  GameObject* knob = rect("knob", wheel, {50, 0}, {20, 20});
  auto* w = wheel->getComponent<RectTransform>();
  auto* k = knob->getComponent<RectTransform>();
  expectNear(k->screenPosition(), {250, 150});
  w->rotation = {0, 0, 90};  // anticlockwise
  w->scale = {2, 2, 1};
  expectNear(k->screenPosition(), {200, 250});
  EXPECT_FLOAT_EQ(k->screenAngle(), 90);
  expectNear(k->screenSize(), {40, 40});
  EXPECT_TRUE(k->contains({215, 265}));
  EXPECT_FALSE(k->contains({225, 250}));

  k->setScreenPosition({100, 150});
  expectNear(k->screenPosition(), {100, 150});
  expectNear(k->position, {0, 50});

  w->anchor = {1, 1};  // a root rect placed from the top-right corner
  w->position = {-100, -50};
  expectNear(w->screenPosition(), {Screen::width() - 100.f, Screen::height() - 50.f});
}
