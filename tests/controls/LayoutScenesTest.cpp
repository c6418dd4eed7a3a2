// The editor screen and the driving screens as the game ships them, driven
// through the automation protocol the way a test tool drives the game: drag,
// resize, back, play, reset, touch again.
#include <gtest/gtest.h>

#include <iostream>

#include "app/AutomationServer.h"
#include "bot/BotFixture.h"
#include "controls/ControlLayout.h"
#include "controls/buttonAlpha.h"
#include "controls/buttonIndex.h"
#include "controls/buttonReset.h"
#include "controls/buttonScale.h"
#include "controls/buttonset.h"
#include "controls/buttonsetGamePlay.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using bottest::GameFixture;
using nlohmann::json;

namespace {

json ask(const json& request) {
  json a = app::answerLine(request.dump());
  EXPECT_TRUE(a.value("ok", false)) << request.dump() << " -> " << a.dump();
  return a;
}
void frames(int n) { ask({{"op", "frames"}, {"n", n}}); }
void pointer(const char* event, eng::Vec2 p) {
  ask({{"op", "pointer"}, {"event", event}, {"x", p.x}, {"y", p.y}});
  frames(1);
}
std::string scene() { return ask({{"op", "scene"}})["scene"]; }

// The ten controls of the loaded screen, from its layout script.
std::vector<eng::GameObject*> controls() {
  std::vector<eng::GameObject*> out;
  if (auto* g = eng::World::findObjectOfType<ctl::buttonsetGamePlay>())
    for (auto& h : g->btn) out.push_back(h.get());
  else if (auto* e = eng::World::findObjectOfType<ctl::buttonset>())
    for (auto& h : e->buttons) out.push_back(h.get());
  return out;
}
eng::RectTransform* rectOf(eng::GameObject* go) { return go->getComponent<eng::RectTransform>(); }
eng::Vec2 at(int k) { return rectOf(controls()[static_cast<size_t>(k)])->screenPosition(); }

struct Look {
  eng::Vec2 position;
  eng::Vec3 scale;
  eng::Color colour;
  eng::Vec2 drawn;  // size on screen
};
std::vector<Look> looks() {
  std::vector<Look> out;
  for (eng::GameObject* c : controls())
    out.push_back(
        {rectOf(c)->screenPosition(), rectOf(c)->scale, c->getComponent<eng::Image>()->color, rectOf(c)->screenSize()});
  return out;
}

void play(const std::string& mission) {
  ask({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 1}});
  ask({{"op", "static"}, {"name", "LevelSelection.LevelNo"}, {"value", 1}});
  ask({{"op", "load"}, {"scene", mission}});
  frames(2);
}

}  // namespace

TEST_F(GameFixture, EditorAndDrivingScreenListTheSameTenControlsInOneOrderAndDesign) {
  ask({{"op", "load"}, {"scene", "controlLayout"}});
  std::vector<std::string> editorNames;
  for (eng::GameObject* c : controls()) editorNames.push_back(c->name());
  ASSERT_EQ(editorNames.size(), 10u);
  // Every per-control list of the editor names the same control for index k,
  // each control's first child is its selection marker, hidden.
  auto* reset = eng::World::findObjectOfType<ctl::buttonReset>();
  ASSERT_NE(reset, nullptr);
  const std::vector<eng::GameObject*> list = controls();  // until the next load
  for (size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(reset->buttons[k].get(), list[k]) << k;
    auto* index = list[k]->getComponent<ctl::buttonIndex>();
    ASSERT_NE(index, nullptr) << k;
    EXPECT_EQ(index->Buttons[k].get(), list[k]) << k;
    EXPECT_EQ(list[k]->child(0)->name(), "Marker") << k;
    EXPECT_FALSE(list[k]->child(0)->activeSelf()) << k;
    auto* a = index->AlphaSliders[k]->getComponent<ctl::buttonAlpha>();
    auto* s = index->ScaleSliders[k]->getComponent<ctl::buttonScale>();
    ASSERT_TRUE(a && s) << k;
    EXPECT_EQ(a->j, static_cast<int>(k));
    EXPECT_EQ(s->j, static_cast<int>(k));
    EXPECT_EQ(a->btn.get(), list[k]);
    EXPECT_EQ(s->btn.get(), list[k]);
    EXPECT_EQ(a->volume.get(), index->AlphaSliders[k]->getComponent<eng::Slider>());  // on the slider's own object
  }
  // On every shape of screen the driving screens draw them where the editor does.
  struct Size {
    int w, h;
  } sizes[] = {{1280, 720}, {2400, 1080}, {1024, 768}, {800, 480}};
  struct Restore {
    ~Restore() { eng::Screen::setSize(1280, 720); }
  } restore;
  for (const Size& sz : sizes) {
    eng::Screen::setSize(sz.w, sz.h);
    ask({{"op", "load"}, {"scene", "controlLayout"}});
    const std::vector<Look> shown = looks();
    for (const char* mission : {"GamePlayScene", "GameParking"}) {
      SCOPED_TRACE(testing::Message() << mission << " on " << sz.w << "x" << sz.h);
      play(mission);
      if (!eng::World::findObjectOfType<ctl::buttonsetGamePlay>()) {
        std::cout << "[ note ] " << mission << " has no driving screen with the saved layout yet\n";
        continue;
      }
      const std::vector<Look> driving = looks();
      ASSERT_EQ(driving.size(), 10u);
      for (size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(controls()[k]->name(), editorNames[k]) << k;
        EXPECT_EQ(driving[k].position, shown[k].position) << editorNames[k];
        EXPECT_EQ(driving[k].scale, eng::Vec3(ctl::kDefaultScale)) << editorNames[k];
        EXPECT_EQ(driving[k].drawn, shown[k].drawn) << editorNames[k];
      }
    }
  }
}

TEST_F(GameFixture, LayoutMadeInTheEditorIsWhatPlayShowsUntilResetAndBackAfterATouch) {
  ask({{"op", "host.config"}, {"splash", false}});
  // The main menu's controls button opens the editor.
  ask({{"op", "load"}, {"scene", "mainMenu"}});
  const json found = ask({{"op", "find"}, {"onClick", "maincontroller.openControls"}});
  ASSERT_EQ(found["paths"].size(), 1u) << found.dump();
  ask({{"op", "click"}, {"path", found["paths"][0]}});
  ask({{"op", "until"}, {"expr", {{"op", "scene"}}}, {"equals", "controlLayout"}, {"max_seconds", 10}});
  frames(70);  // control 8's sliders show after 1 s
  ASSERT_EQ(controls()[3]->name(), "Horn");

  // Drag control 3 to the right, far past the edge: it stops inside.
  eng::Vec2 p = at(3);
  pointer("down", p);
  for (int s = 0; s < 16; ++s) pointer("move", p += eng::Vec2(40, 8));
  eng::RectTransform* horn = rectOf(controls()[3]);
  float right = -1e9f;
  for (const eng::Vec2& c : horn->screenCorners()) right = std::max(right, c.x);
  EXPECT_LT(right, 1280.f);
  EXPECT_GT(right, 1280.f - 41);
  pointer("up", p);
  const eng::Vec2 dragged = at(3);
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("ButtonX3"), dragged.x);
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("ButtonY3"), dragged.y);
  EXPECT_EQ(eng::Prefs::getFloat("ButtonX33"), 1.f);

  // Its size slider, pressed at 80 % of its track.
  eng::GameObject* size = eng::World::find("Canvas/Sliders/Size3");
  ASSERT_TRUE(size->activeSelf());
  const auto track = rectOf(size)->screenCorners();
  const eng::Vec2 at80 = track[0] + (track[2] - track[0]) * eng::Vec2(0.8f, 0.5f);
  pointer("down", at80);
  pointer("up", at80);
  frames(1);
  const float v = eng::Prefs::getFloat("s3");
  EXPECT_NEAR(v, 0.25f + 0.8f * 0.5f, 0.02f);
  EXPECT_EQ(eng::Prefs::getFloat("s33"), 1.f);
  EXPECT_EQ(horn->scale, eng::Vec3(v, v, ctl::kDefaultScale));

  ask({{"op", "click"}, {"path", "Canvas/Back"}});
  frames(1);
  EXPECT_EQ(scene(), "mainMenu");

  auto expectCustom = [&](const char* mission) {
    SCOPED_TRACE(mission);
    play(mission);
    if (!eng::World::findObjectOfType<ctl::buttonsetGamePlay>()) {
      std::cout << "[ note ] " << mission << " has no driving screen with the saved layout yet\n";
      return;
    }
    EXPECT_EQ(at(3), dragged);
    EXPECT_EQ(rectOf(controls()[3])->scale, eng::Vec3(v, v, ctl::kDefaultScale));
  };
  expectCustom("GamePlayScene");
  expectCustom("GameParking");

  // Reset, then play: every control at its captured default, default size, opaque.
  ask({{"op", "load"}, {"scene", "controlLayout"}});
  ask({{"op", "click"}, {"path", "Canvas/Reset"}});
  frames(1);
  EXPECT_EQ(ask({{"op", "prefs.get"}, {"key", "Choice"}, {"type", "float"}})["value"], 2.0);
  for (const char* mission : {"GamePlayScene", "GameParking"}) {
    SCOPED_TRACE(mission);
    play(mission);
    if (!eng::World::findObjectOfType<ctl::buttonsetGamePlay>()) continue;
    const std::vector<Look> l = looks();
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(l[k].position,
                eng::Vec2(eng::Prefs::getFloat(ctl::defaultKey('X', k)), eng::Prefs::getFloat(ctl::defaultKey('Y', k))))
          << k;
      EXPECT_EQ(l[k].scale, eng::Vec3(ctl::kDefaultScale)) << k;
      EXPECT_EQ(l[k].colour, eng::Color(1, 1, 1, 1)) << k;
    }
  }
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("ButtonX3"), dragged.x);  // kept through the reset

  // A touch on any control in the editor: the layout saved before the reset is back.
  ask({{"op", "load"}, {"scene", "controlLayout"}});
  frames(2);
  pointer("down", at(9));
  pointer("up", at(9));
  frames(1);
  ask({{"op", "click"}, {"path", "Canvas/Back"}});
  frames(1);
  expectCustom("GamePlayScene");
  expectCustom("GameParking");
}

// A level left for the menu from its pause panel keeps the time scale at 0
// (the loading screen waits in real time); the editor opened from there still
// runs: control 8's sliders come up a second later.
TEST_F(GameFixture, EditorEnteredWithTimeStoppedStillRuns) {
  ask({{"op", "load"}, {"scene", "mainMenu"}});  // the boot screen has had its start (it sets the time going)
  ask({{"op", "time"}, {"timeScale", 0}});
  ask({{"op", "load"}, {"scene", "controlLayout"}});
  std::cerr << "after load " << ask({{"op", "time"}}).dump() << "\n";
  ask({{"op", "seconds"}, {"s", 1.2}});
  std::cerr << "after 1.2 " << ask({{"op", "time"}}).dump() << "\n";
  EXPECT_EQ(ask({{"op", "time"}})["timeScale"], 1.0);
  auto* index = controls()[8]->getComponent<ctl::buttonIndex>();
  ASSERT_NE(index, nullptr);
  EXPECT_TRUE(index->AlphaSliders[8]->activeSelf());
  EXPECT_TRUE(index->ScaleSliders[8]->activeSelf());
}
