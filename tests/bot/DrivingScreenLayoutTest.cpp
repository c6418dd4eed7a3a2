// The driving screen of "GamePlayScene" at the screen sizes players have: the
// ten driving controls, every active button and the gauges stay inside the
// screen, none overlaps another, and they grow with the screen.
#include <array>
#include <map>

#include "BotFixture.h"
#include "frontend/levelPlay.h"
#include "platform/core/Commands.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "state/SaveKeys.h"

using bottest::GameFixture;

namespace {

// Edges in screen pixels, as floats because the layout may place things between whole pixels. The
// area comes out positive only while r is beyond l and t beyond b, which holds for boxes built
// from a position and a positive size.
struct Box {
  float l, b, r, t;
  float area() const { return (r - l) * (t - b); }
};

// Where automation says the object is drawn.
Box boxOf(const eng::GameObject* go) {
  // Goes through the automation command rather than reading the RectTransform, so the test judges
  // the same numbers a driving script would get. The checks are EXPECTs since gtest's fatal
  // assertions need a function returning void.
  const nlohmann::json a = eng::Commands::run({{"op", "rect"}, {"path", go->path()}});
  EXPECT_TRUE(a["ok"]) << a.dump();
  EXPECT_TRUE(a["visible"]) << go->path();
  const float x = a["x"], y = a["y"], w = a["width"], h = a["height"];
  return {x, y, x + w, y + h};
}

// Walks the tree parent first. An inactive object ends the descent, as nothing below it can be
// active in the hierarchy either. A button's children are still searched, so a button nested in
// another is collected too.
void collectButtons(eng::GameObject* go, std::vector<eng::GameObject*>& out) {
  if (!go->activeInHierarchy()) return;
  if (go->getComponent<eng::Button>()) out.push_back(go);
  for (auto& c : go->children()) collectButtons(c.get(), out);
}

// These go into the item list first and in this order, so the first std::size(kControls) boxes of
// each size are the controls; the search for the largest control relies on that.
const char* const kControls[] = {"Canvas/Controls/Streeng/SteeringWheel",
                                 "Canvas/Controls/Gas",
                                 "Canvas/Controls/Brake",
                                 "Canvas/Controls/Horn",
                                 "Canvas/Controls/LeftIndicator",
                                 "Canvas/Controls/Headlights",
                                 "Canvas/Controls/Engine",
                                 "Canvas/Controls/Hazard",
                                 "Canvas/Controls/RightIndicator",
                                 "Canvas/Controls/DoorRequest"};
const char* const kGauges[] = {"Canvas/HUD/Timer", "Canvas/HUD/Fuel", "Canvas/HUD/Health", "Canvas/HUD/Lives"};

}  // namespace

TEST_F(GameFixture, DrivingScreenFitsEveryScreenWithoutOverlaps) {
  frontend::levelPlay::LevelNo1 = 1;
  eng::Prefs::setInt(state::keys::CurrentLevels, 1);
  ASSERT_TRUE(rt().loadSceneNow("GamePlayScene"));
  rt().frames(5, 1.0 / 60);
  // The screen size outlives the loop's commands, so it is kept here and put back once the sizes
  // have been tried.
  const int keepW = eng::Screen::width(), keepH = eng::Screen::height();

  std::vector<eng::GameObject*> items;
  for (const char* p : kControls) {
    eng::GameObject* go = eng::World::find(p);
    ASSERT_NE(go, nullptr) << p;
    ASSERT_TRUE(go->activeInHierarchy()) << p;
    items.push_back(go);
  }
  std::vector<eng::GameObject*> buttons;
  collectButtons(eng::World::find("Canvas"), buttons);
  EXPECT_GE(buttons.size(), 8u);
  // A control may carry a Button itself. Listed twice, it would be compared with itself and
  // reported as an overlap of its full size.
  for (eng::GameObject* b : buttons)
    if (std::find(items.begin(), items.end(), b) == items.end()) items.push_back(b);
  for (const char* p : kGauges) items.push_back(eng::World::find(p));

  struct Size {
    int w, h;
  };
  // The widths must differ, being the keys of the map below, and the 720 wide portrait size must
  // stay last for the check on refused sizes.
  const Size sizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {2048, 1536}, {720, 1280}};
  std::map<int, float> largest;  // screen width -> the largest control's width
  for (const Size& s : sizes) {
    const nlohmann::json a = eng::Commands::run({{"op", "screen"}, {"width", s.w}, {"height", s.h}});
    ASSERT_EQ(a, (nlohmann::json{{"ok", true}, {"width", s.w}, {"height", s.h}}));
    const std::string at = std::to_string(s.w) + "x" + std::to_string(s.h) + ": ";
    std::vector<Box> boxes;
    for (eng::GameObject* go : items) {
      const Box b = boxOf(go);
      // Half a pixel of slack on each side absorbs rounding.
      EXPECT_TRUE(b.l >= -0.5f && b.b >= -0.5f && b.r <= s.w + 0.5f && b.t <= s.h + 0.5f)
          << at << go->path() << " at " << b.l << "," << b.b << " .. " << b.r << "," << b.t;
      boxes.push_back(b);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        // The shared length on each axis, negative when there is a gap: spans 0..100 and 90..200
        // give 100 - 90 = 10. Boxes overlap only if both axes share more than half a pixel, so
        // neighbours that merely touch pass.
        const float ox = std::min(boxes[i].r, boxes[j].r) - std::max(boxes[i].l, boxes[j].l);
        const float oy = std::min(boxes[i].t, boxes[j].t) - std::max(boxes[i].b, boxes[j].b);
        EXPECT_FALSE(ox > 0.5f && oy > 0.5f) << at << items[i]->path() << " overlaps " << items[j]->path();
      }
    // Picks the control with the largest area and notes its width, which need not be the greatest
    // width among them.
    float big = 0, bigArea = 0;
    for (size_t i = 0; i < std::size(kControls); ++i)
      if (boxes[i].area() > bigArea) {
        bigArea = boxes[i].area();
        big = boxes[i].r - boxes[i].l;
      }
    largest[s.w] = big;
  }
  for (const nlohmann::json& bad :
       {nlohmann::json{{"op", "screen"}, {"width", 0}}, nlohmann::json{{"op", "screen"}, {"height", 1.5}},
        nlohmann::json{{"op", "screen"}, {"width", "wide"}}})
    EXPECT_EQ(eng::Commands::run(bad)["kind"], "badArgument") << bad.dump();
  // 720 is the width of the last size in the table, still in force after the three refused
  // commands.
  EXPECT_EQ(eng::Screen::width(), 720);  // a refused size changes nothing
  eng::Screen::setSize(keepW, keepH);
  // 1920x1080 is 1.5 times 1280x720 both ways, so the ratio may lie between 1.425 and 1.575.
  EXPECT_NEAR(largest[1920] / largest[1280], 1.5f, 1.5f * 0.05f);
  // Wider and taller screens keep the controls' size in proportion to the height or width that limits them.
  EXPECT_NEAR(largest[2400] / largest[1280], 1.5f, 1.5f * 0.05f);
  // Here width is the limit: 2048/1280 = 1.6 against 1536/720 = 2.13. At 2400x1080 it is height,
  // 1080/720 = 1.5 against 1.875.
  EXPECT_NEAR(largest[2048] / largest[1280], 1.6f, 1.6f * 0.05f);
}
