// The level's objective: shown for a few seconds at the start of each level
// while the countdown runs on, and again from the pause panel over the frozen
// game.
#include <string>

#include "BotFixture.h"
#include "missions/GameControl.h"
#include "missions/Objective.h"
#include "missions/uiButtons.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Text.h"
#include "state/SharedStatics.h"

using bottest::GameFixture;

namespace {

// A missing line yields a marker text, so a comparison fails with a readable message instead of a
// crash.
std::string bannerLine(const char* line) {
  eng::GameObject* g = eng::World::find(std::string("Canvas/Objective/Banner/") + line);
  return g ? g->getComponent<eng::Text>()->text : "<none>";
}
// The tests also ask this once the banner has gone, so it depends on find returning an object that
// is not active.
bool bannerUp() { return eng::World::find("Canvas/Objective/Banner")->activeInHierarchy(); }

}  // namespace

TEST_F(GameFixture, TheObjectiveShowsAtTheStartOfEachLevelWithoutStoppingTheCountdown) {
  struct Case {
    const char* scene;
    int level;
    const char* title;
    const char* body;   // a part of what to do
    // Compared whole, spaces included, while the body is only searched for its part. The escaped
    // bytes are the UTF-8 middle dot.
    const char* facts;  // at the start
  } cases[] = {
      {"GamePlayScene", 1, "Level 1: First shift", "Pick up 2 passengers", "1 stop  \xC2\xB7  90 s on the clock"},
      {"GamePlayScene", 6, "Level 6: School run", "let 2 passengers off", "4 stops  \xC2\xB7  90 s on the clock"},
      {"GameParking", 4, "Parking level 4: Up to the dock", "loading dock",
       "3 hits and the level is lost  \xC2\xB7  90 s on the clock"},
      {"GameParking", 1, "Parking level 1: First bay", "green bay",
       "3 hits and the level is lost  \xC2\xB7  90 s on the clock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.level));
    // Both level numbers are set for either scene, so the loop need not know which one a scene
    // reads. They are set before the load, in time for the scene's start.
    state::shared::levelPlay::LevelNo1 = c.level;
    state::shared::LevelSelection::LevelNo = c.level;
    eng::World::loadScene(c.scene);
    // Two frames pass before the scene's name and its banner are checked, leaving room for the
    // load and the first updates.
    rt().frame(1.f / 60.f);
    rt().frame(1.f / 60.f);
    ASSERT_EQ(eng::World::sceneName(), c.scene);
    EXPECT_TRUE(bannerUp());
    EXPECT_EQ(bannerLine("Title"), c.title);
    EXPECT_NE(bannerLine("Text").find(c.body), std::string::npos) << bannerLine("Text");
    EXPECT_EQ(bannerLine("Facts"), c.facts);
    for (int k = 0; k < 3 * 60; ++k) rt().frame(1.f / 60.f);
    EXPECT_TRUE(bannerUp()) << "still up after 3 s";
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    // Each kind of level keeps its countdown in a component of its own.
    const float timer = std::string(c.scene) == "GameParking"
                            ? eng::World::findObjectOfType<mission::uiButtons>()->timer
                            : eng::World::findObjectOfType<mission::GameControl>()->timer;
    // About 3.03 s of frames have run, so a clock started at 90 stands near 87; a stopped one
    // would still read 90.
    EXPECT_LT(timer, 87.5f) << "the countdown runs beneath it";
    // Four more seconds bring the total to about 7, past the banner's six.
    for (int k = 0; k < 4 * 60; ++k) rt().frame(1.f / 60.f);
    EXPECT_FALSE(bannerUp()) << "gone after its six seconds";
  }
  // A scene opened without a level in play has nothing to tell.
  state::shared::levelPlay::LevelNo1 = 0;
  // The other level number still holds 1 from the last case, so the hidden banner also shows that
  // this scene does not go by it.
  eng::World::loadScene("GamePlayScene");
  rt().frame(1.f / 60.f);
  rt().frame(1.f / 60.f);
  EXPECT_FALSE(bannerUp());
}

TEST_F(GameFixture, ThePausePanelShowsTheObjectiveAgainOverTheFrozenGame) {
  for (const char* scene : {"GamePlayScene", "GameParking"}) {
    SCOPED_TRACE(scene);
    state::shared::levelPlay::LevelNo1 = 2;
    state::shared::LevelSelection::LevelNo = 2;
    eng::World::loadScene(scene);
    // Eight seconds outlast the showing at the start, so a banner seen later can only come from
    // the button.
    for (int k = 0; k < 8 * 60; ++k) rt().frame(1.f / 60.f);
    ASSERT_FALSE(bannerUp());
    const bool route = std::string(scene) == "GamePlayScene";
    if (route) eng::World::findObjectOfType<mission::GameControl>()->pause();
    else eng::World::findObjectOfType<mission::uiButtons>()->pause();
    // The freeze is not expected at once: the time scale is checked after 1.5 s of frames.
    for (int k = 0; k < 90; ++k) rt().frame(1.f / 60.f);
    ASSERT_EQ(eng::Time::timeScale(), 0.f);
    const std::string button =
        route ? "Canvas/Panels/pauseDia/Dialog/Objective" : "Canvas/ParkingPanels/pauseDia/Dialog/Objective";
    eng::GameObject* b = eng::World::find(button);
    ASSERT_TRUE(b && b->activeInHierarchy());
    b->getComponent<eng::Button>()->click();
    rt().frame(1.f / 60.f);
    EXPECT_TRUE(bannerUp());
    // Drawn over the pause panel that asked for it, not hidden beneath it.
    ASSERT_NE(eng::ModalPanel::top(), nullptr);
    // The two are compared by the sort order of the canvases they belong to; the higher one is
    // drawn later, on top.
    const eng::Canvas* over = eng::Canvas::of(eng::World::find("Canvas/Objective/Banner"));
    const eng::Canvas* pauseLayer = eng::Canvas::of(eng::ModalPanel::top()->gameObject());
    ASSERT_TRUE(over && pauseLayer);
    EXPECT_GT(over->sortOrder, pauseLayer->sortOrder);
    // In mid-level the line tells the time left, where at the start it gave the time on the clock.
    EXPECT_NE(bannerLine("Facts").find(" s left"), std::string::npos) << bannerLine("Facts");
    EXPECT_EQ(eng::Time::timeScale(), 0.f) << "showing it does not start the game";
    // Seven seconds of frames at time scale 0: a banner timed by scaled time would never go away.
    for (int k = 0; k < 7 * 60; ++k) rt().frame(1.f / 60.f);
    EXPECT_FALSE(bannerUp()) << "it counts real time, the game being frozen";
    // The time scale is global, so it is set running again for the next scene, whose opening
    // seconds must pass normally.
    eng::Time::setTimeScale(1.f);
  }
}

// Shown at the start, the banner makes way for a dialog that opens in its
// seconds (here the pause panel), so it never covers that dialog.
TEST_F(GameFixture, TheStartBannerGivesWayToADialogThatOpens) {
  // Both kinds of level are tried, since each pauses through its own component.
  for (const char* scene : {"GamePlayScene", "GameParking"}) {
    SCOPED_TRACE(scene);
    state::shared::levelPlay::LevelNo1 = 1;
    state::shared::LevelSelection::LevelNo = 1;
    eng::World::loadScene(scene);
    // One second in, well within the banner's six, so it must still be up when the pause is asked
    // for.
    for (int k = 0; k < 60; ++k) rt().frame(1.f / 60.f);
    ASSERT_TRUE(bannerUp());
    if (std::string(scene) == "GamePlayScene") eng::World::findObjectOfType<mission::GameControl>()->pause();
    else eng::World::findObjectOfType<mission::uiButtons>()->pause();
    // Only 2.5 s have passed after these frames, so the banner cannot have run out by itself; its
    // absence is due to the dialog, which the next check confirms is open.
    for (int k = 0; k < 90; ++k) rt().frame(1.f / 60.f);
    ASSERT_NE(eng::ModalPanel::top(), nullptr);
    EXPECT_FALSE(bannerUp());
    eng::Time::setTimeScale(1.f);
  }
}
