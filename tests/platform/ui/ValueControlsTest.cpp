// Sliders and scrollbars: ranges, rounding, notifications and dragging.
#include <cmath>

#include "UiFixture.h"
#include "platform/core/Screen.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

using namespace eng;
using uitest::UiTest;

TEST_F(UiTest, SliderConstrainsItsValue) {
  struct Case {
    float min, max;
    bool whole;
    float in, out;
  } cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2.f, 1.f},  {0, 1, false, -1.f, 0.f},
      {0, 10, true, 3.4f, 3.f},    {0, 10, true, 3.6f, 4.f}, {0, 10, true, 2.5f, 2.f},
      {0, 10, true, 3.5f, 4.f},    {-5, 5, true, 11.f, 5.f}, {0, 10, true, NAN, 0.f},
  };
  for (const auto& c : cases) {
    auto* s = rect("s", nullptr, {400, 300}, {200, 20})->addComponent<Slider>();
    s->minValue = c.min;
    s->maxValue = c.max;
    s->wholeNumbers = c.whole;
    s->setValue(c.in);
    EXPECT_EQ(s->value, c.out) << c.in << " in " << c.min << ".." << c.max << (c.whole ? " whole" : "");
  }
}

TEST_F(UiTest, SliderNotifiesBindingsAndListenersOnlyOnChange) {
  auto* probe = World::create("Logic")->addComponent<uitest::Probe>();
  auto* s = rect("s", nullptr, {400, 300}, {200, 20})->addComponent<Slider>();
  s->maxValue = 10;
  s->wholeNumbers = true;
  Binding toFloat, toInt, fixed;
  toFloat.target = toInt.target = fixed.target = probe->gameObject();
  toFloat.component = toInt.component = fixed.component = "Probe";
  toFloat.method = "take";
  toInt.method = "level";
  fixed.method = "level";
  fixed.arg = 7;  // its own argument wins over the value
  // Bindings are called in list order with the value already rounded: 3.2 arrives as 3.000000 in
  // the float method and as 3 in the int one.
  s->onValueChanged = {toFloat, toInt, fixed};
  std::vector<float> heard;
  s->addListener([&](float v) { heard.push_back(v); });

  s->setValue(3.2f);
  s->setValue(3.f);  // same value: nothing
  s->setValueWithoutNotify(8);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"take 3.000000", "level 3", "level 7"}));
  EXPECT_EQ(heard, std::vector<float>{3.f});
  EXPECT_EQ(s->value, 8.f);
}

TEST_F(UiTest, DraggingAlongASliderSetsItsValue) {
  GameObject* go = rect("vol", nullptr, {400, 300}, {200, 20});  // track from x 300 to 500
  auto* s = go->addComponent<Slider>();
  s->maxValue = 10;
  s->wholeNumbers = true;
  GameObject* handle = rect("handle", go, {0, 0}, {20, 30});
  s->handleRect = handle->getComponent<RectTransform>();
  std::vector<float> heard;
  s->addListener([&](float v) { heard.push_back(v); });
  s->setValueWithoutNotify(0);
  EXPECT_FLOAT_EQ(handle->getComponent<RectTransform>()->screenPosition().x, 300);

  // x 450 is 150 of 200 along the track, which is 7.5 of 10 and rounds to 8.
  down({450, 300});  // a press on the track jumps there
  EXPECT_EQ(s->value, 8.f);
  move({480, 305});
  move({600, 305});  // past the end
  up({600, 305});
  EXPECT_EQ(s->value, 10.f);
  EXPECT_FLOAT_EQ(handle->getComponent<RectTransform>()->screenPosition().x, 500);
  EXPECT_EQ(heard, (std::vector<float>{8, 9, 10}));

  // Catching the handle a little off its centre does not make it jump.
  down({495, 300});
  EXPECT_EQ(s->value, 10.f);
  // The grip is 5 left of the centre at 500 and keeps that offset, so the centre moves to 400, the
  // middle of the track, which is 5.
  move({395, 300});
  up({395, 300});
  EXPECT_EQ(s->value, 5.f);

  s->interactable = false;
  tap({300, 300});
  EXPECT_EQ(s->value, 5.f);
}

TEST_F(UiTest, SceneValueIsKeptUntilTheRangeIsKnown) {
  const Json entry = {
      {"name", "s"},
      {"components",
       {{{"type", "RectTransform"}, {"size", {200, 20}}},
        {{"type", "Slider"}, {"value", 7.6}, {"minValue", 2}, {"maxValue", 20}, {"wholeNumbers", true}}}}};
  GameObject* go = World::spawn(entry, canvas);
  ASSERT_NE(go, nullptr);
  auto* s = go->getComponent<Slider>();
  EXPECT_EQ(s->value, 8.f);  // brought into range when enabled, with the file's range
  rt->frame(1.0 / 60);
  const FieldInfo* f = s->typeInfo()->field("value");
  ASSERT_NE(f, nullptr);
  ImmediateResolver r;
  f->set(*s, 99, r);  // once running, setting it is like moving it
  EXPECT_EQ(f->get(*s), 20.f);
}

TEST_F(UiTest, ScrollbarFollowsItsHandleAndSnapsToSteps) {
  GameObject* go = rect("lever", nullptr, {600, 300}, {40, 200});  // from y 200 to 400
  auto* sb = go->addComponent<Scrollbar>();
  sb->direction = SliderDirection::TopToBottom;
  sb->size = 0.2f;  // handle 40 high: its centre runs from y 380 (0) to 220 (1)
  GameObject* handle = rect("handle", go, {0, 0}, {40, 10});
  sb->handleRect = handle->getComponent<RectTransform>();
  sb->setValueWithoutNotify(0);
  // The bar sets the handle's length itself, replacing the 10 it was created with: 0.2 of 200 is
  // 40.
  EXPECT_FLOAT_EQ(handle->getComponent<RectTransform>()->rectSize().y, 40);
  EXPECT_FLOAT_EQ(handle->getComponent<RectTransform>()->screenPosition().y, 380);

  std::vector<float> heard;
  sb->addListener([&](float v) { heard.push_back(v); });
  down({600, 380});  // on the handle
  // The centre can travel 160, the track's 200 less the handle's 40. Going from y 380 to 340
  // covers 40 of that, which is 0.25.
  move({600, 340});
  EXPECT_FLOAT_EQ(sb->value, 0.25f);
  move({600, 100});
  up({600, 100});
  EXPECT_FLOAT_EQ(sb->value, 1.f);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.f}));

  // Three steps allow 0, 0.5 and 1, so 0.3 goes to 0.5 and 0.8 goes to 1.
  sb->numberOfSteps = 3;
  sb->setValue(0.3f);
  EXPECT_FLOAT_EQ(sb->value, 0.5f);
  sb->setValue(0.8f);
  EXPECT_FLOAT_EQ(sb->value, 1.f);
}

// A gauge set to the same value every frame places nothing; a new value, a
// new screen size or a new handle places it again.
TEST_F(UiTest, SliderPlacesItsHandleOnlyWhenSomethingMoved) {
  GameObject* go = rect("gauge", nullptr, {400, 300}, {200, 20});  // track from x 300 to 500
  auto* s = go->addComponent<Slider>();
  s->maxValue = 10;
  auto* handle = rect("handle", go, {0, 0}, {20, 30})->getComponent<RectTransform>();
  s->handleRect = handle;
  s->setValue(5);
  EXPECT_FLOAT_EQ(handle->screenPosition().x, 400);
  handle->anchoredPosition.x += 7;  // a mark that only a new placement wipes out
  s->setValue(5);
  EXPECT_FLOAT_EQ(handle->screenPosition().x, 407) << "placed again for an unchanged value";
  s->setValue(10);
  EXPECT_FLOAT_EQ(handle->screenPosition().x, 500);
  handle->anchoredPosition.x += 7;
  Screen::setSize(Screen::width() + 2, Screen::height());
  s->setValue(10);
  EXPECT_NEAR(handle->screenCenter().x, go->getComponent<RectTransform>()->screenCorners()[1].x, 1e-3f)
      << "a new screen size must place it again";
  auto* other = rect("other", go, {0, 0}, {20, 30})->getComponent<RectTransform>();
  s->handleRect = other;
  s->setValue(10);
  EXPECT_NEAR(other->screenCenter().x, go->getComponent<RectTransform>()->screenCorners()[1].x, 1e-3f);
}
