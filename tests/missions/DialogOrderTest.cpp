// Dialogs of the mission scenes meeting each other, in the real "GamePlayScene"
// (and "GameParking"):
// whichever two panels can be up at once (pause, empty tank, fuel station,
// time up, failed, complete), the one on top takes the pointer and its
// buttons work, the one below takes none and loses its own dim, a pause
// panel gives way to the dialog that opens over it, and the player can always
// go on playing or leave the level.
#include <memory>
#include <string>

#include "bot/BotFixture.h"
#include "frontend/LevelSelection.h"
#include "frontend/levelPlay.h"
#include "missions/GameControl.h"
#include "missions/Player.h"
#include "missions/uiButtons.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleInput.h"
#include "state/SaveKeys.h"
#include "world/OilTankScript.h"
#include "world/PlayerBus.h"
#include "world/trigger.h"

using bottest::GameFixture;

namespace dialogorder {

constexpr double kDt = 1.0 / 60.0;
const std::string kPanels = "Canvas/Panels/";

class DialogOrder : public GameFixture {
 protected:
  void loadRoute(int n) {
    frontend::levelPlay::LevelNo1 = n;
    eng::Prefs::setInt(state::keys::CurrentLevels, n);
    eng::Time::setTimeScale(1.f);  // as the route list runs
    ASSERT_TRUE(rt().loadSceneNow("GamePlayScene"));
    rt().frame(kDt);
    control_ = eng::World::findObjectOfType<mission::GameControl>();
    ASSERT_NE(control_, nullptr);
  }
  void seconds(double s) {
    for (double t = 0; t < s; t += kDt) rt().frame(kDt);
  }
  static eng::GameObject* panel(const std::string& name) { return eng::World::find(kPanels + name); }
  static bool shown(const std::string& name) {
    eng::GameObject* p = panel(name);
    return p && p->activeInHierarchy();
  }
  // A tap at the centre of a panel's button, through the event system:
  // whether the button took the press, and (when `release`) the click.
  static bool tap(const std::string& button, bool release = true) {
    eng::GameObject* b = eng::World::find(kPanels + button);
    if (!b) ADD_FAILURE() << "no button " << button;
    if (!b) return false;
    const eng::Vec2 at = b->getComponent<eng::RectTransform>()->screenCenter();
    eng::EventSystem* es = eng::EventSystem::current();
    const eng::PointerResult down = es->dispatch({eng::PointerInput::Down, 3, at});
    if (!release) {
      es->dispatch({eng::PointerInput::Up, 3, {-50, -50}});  // released off screen: no click
      return down.pressed.get() == b;
    }
    const eng::PointerResult up = es->dispatch({eng::PointerInput::Up, 3, at});
    if (up.clicked.get() != b)
      ADD_FAILURE() << "hit " << (up.hit ? up.hit->path() : "nothing") << " pressed "
                    << (down.pressed ? down.pressed->path() : "-");
    return up.clicked.get() == b;
  }
  static bool backdropOn(const std::string& name) {
    auto* g = panel(name)->getComponent<eng::Graphic>();
    return g && g->enabled();
  }

  // Opens a dialog the way the game does.
  void open(const std::string& what) {
    if (what == "pause") {
      control_->pause();
      seconds(1.1);
    } else if (what == "pausing") {  // the pause pressed, its second not over
      control_->pause();
      seconds(0.3);
    } else if (what == "empty") {  // the tank runs dry
      world::OilTankScript::counter = 2;
      for (int i = 0; i < 5 && !shown("waringLst"); ++i) rt().frame(kDt);
    } else if (what == "station") {  // what the fuel station does when the bus halts at its pumps
      world::playerBus::setKinematic(true, "test");
      panel("oilDia")->setActive(true);
      rt().frame(kDt);
    } else if (what == "timeUp") {
      control_->timer = 0.01f;
      for (int i = 0; i < 5 && !shown("addTime"); ++i) rt().frame(kDt);
    } else if (what == "failed") {  // a hazard volume; then the ad overlay's 1.5 s
      bus()->onTriggerEnter(*tagged("tDamage"));
      seconds(1.6);
    } else if (what == "complete") {  // the end of the route; then the ad overlay's 1.5 s
      bus()->onTriggerEnter(*tagged("park"));
      seconds(1.6);
    } else {
      FAIL() << "no way to open " << what;
    }
  }
  world::trigger* bus() { return eng::World::findWithTag("Player")->getComponent<world::trigger>(); }
  eng::GameObject* tagged(const std::string& tag) {
    auto go = std::make_unique<eng::GameObject>("Test" + tag);
    go->setTag(tag);
    eng::GameObject* raw = go.get();
    eng::World::scene()->addRootRaw(std::move(go));
    return raw;
  }

  mission::GameControl* control_ = nullptr;
};

// The panel object each opener shows.
std::string panelOf(const std::string& what) {
  if (what == "pause" || what == "pausing") return "pauseDia";
  if (what == "empty") return "waringLst";
  if (what == "station") return "oilDia";
  if (what == "timeUp") return "addTime";
  if (what == "failed") return "fail";
  return what;
}

}  // namespace dialogorder

using dialogorder::DialogOrder;
using dialogorder::panelOf;

TEST_F(DialogOrder, EveryPairOfPanelsThatCanMeet) {
  struct Case {
    const char* below;   // opened first
    const char* top;     // opened over it
    const char* button;  // of the top dialog, pressed by the player
    double wait;         // real seconds after the press
    const char* after;   // what is then on top ("" = driving again), or "scene:<name>"
  };
  const Case cases[] = {
      // A pause panel gives way (also in the second before it shows).
      {"pause", "empty", "waringLst/Dialog/Refill", 2.2, ""},
      {"pause", "empty", "waringLst/Dialog/GiveUp", 0.2, "fail"},
      {"pausing", "empty", "waringLst/Dialog/Refill", 2.2, ""},
      {"pausing", "station", "oilDia/Dialog/Close", 1.2, ""},
      {"pausing", "timeUp", "addTime/Dialog/Close", 1.2, "fail"},
      {"pausing", "failed", "fail/Dialog/Restart", 0.2, "scene:GamePlayScene"},
      {"pausing", "complete", "complete/Dialog/Levels", 0.2, "scene:LevelPlay"},
      // The pause button does nothing under another dialog.
      {"empty", "pause", "waringLst/Dialog/Refill", 2.2, ""},
      {"complete", "pause", "complete/Dialog/Home", 0.2, "scene:loading"},
      // Dialogs over dialogs. (The result panels stop the countdown, so no
      // time-up panel comes over them.)
      {"station", "empty", "waringLst/Dialog/Refill", 2.2, ""},
      {"empty", "timeUp", "addTime/Dialog/Close", 0.2, "fail"},
      {"station", "timeUp", "addTime/Dialog/Close", 0.2, "fail"},
      {"timeUp", "empty", "waringLst/Dialog/Refill", 2.2, "addTime"},
      {"failed", "empty", "waringLst/Dialog/GiveUp", 0.2, "fail"},
      {"complete", "empty", "waringLst/Dialog/Refill", 2.2, "complete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.below) + " then " + c.top + ", pressing " + c.button);
    world::OilTankScript::counter = 4000;
    loadRoute(1);
    open(c.below);
    const std::string below = panelOf(c.below), top = panelOf(c.top);
    const bool pauseBelow = below == "pauseDia";
    const bool pauseOnTop = top == "pauseDia";
    if (std::string(c.below) != "pausing") {
      ASSERT_TRUE(shown(below));
    }
    open(c.top);
    if (pauseBelow) seconds(1.0);                         // the pause's second is over
    const std::string holder = pauseOnTop ? below : top;  // the dialog that holds the game
    ASSERT_TRUE(shown(holder));
    eng::ModalPanel* topPanel = panel(holder)->getComponent<eng::ModalPanel>();
    ASSERT_NE(topPanel, nullptr);
    EXPECT_EQ(eng::ModalPanel::top(), topPanel);
    EXPECT_TRUE(backdropOn(holder));
    if (pauseBelow || pauseOnTop) {
      EXPECT_FALSE(shown("pauseDia")) << "the pause panel gives way to the dialog";
    } else {
      // The one below is still there, dimmed once (without its own dim), and
      // takes no input.
      EXPECT_TRUE(shown(below));
      EXPECT_FALSE(backdropOn(below));
      EXPECT_EQ(eng::ModalPanel::order().size(), 2u);
      eng::GameObject* dialog = panel(below)->findChild("Dialog");
      ASSERT_NE(dialog, nullptr);
      for (const auto& ch : dialog->children()) {
        auto* b = ch->getComponent<eng::Button>();
        if (!b || !ch->activeInHierarchy()) continue;
        EXPECT_FALSE(b->isInteractable()) << ch->path();
        EXPECT_FALSE(tap(below + "/Dialog/" + ch->name(), false)) << ch->path() << " took a press under " << top;
      }
    }
    ASSERT_TRUE(tap(c.button)) << "the top dialog's button works";
    seconds(c.wait);
    const std::string after = c.after;
    if (after.rfind("scene:", 0) == 0) {
      EXPECT_EQ(eng::World::sceneName(), after.substr(6));
      EXPECT_EQ(eng::Time::timeScale(), 1.f);
      continue;
    }
    EXPECT_FALSE(shown("pauseDia")) << "a dropped pause does not come back";
    if (after.empty()) {
      // Driving again: no dialog, time running, the bus free and its brakes off.
      EXPECT_EQ(eng::ModalPanel::top(), nullptr);
      EXPECT_EQ(eng::Time::timeScale(), 1.f);
      EXPECT_GT(world::OilTankScript::counter, 0);
      EXPECT_FALSE(world::playerBus::body()->isKinematic);
      EXPECT_FALSE(eng::World::findWithTag("Player")->getComponent<eng::VehicleInput>()->holding());
    } else {
      ASSERT_TRUE(shown(after));
      EXPECT_EQ(eng::ModalPanel::top(), panel(after)->getComponent<eng::ModalPanel>());
      EXPECT_TRUE(backdropOn(after)) << "the dialog below gets its dim and input back";
      // And it leads on: its first button answers.
      eng::GameObject* dialog = panel(after)->findChild("Dialog");
      for (const auto& ch : dialog->children())
        if (auto* b = ch->getComponent<eng::Button>(); b && ch->activeInHierarchy()) {
          EXPECT_TRUE(b->isInteractable()) << ch->path();
          break;
        }
    }
  }
}

// The free refill pressed with the game frozen (the empty-tank dialog took
// over from the pause panel) waits two seconds of real time, then hands the
// game back running.
TEST_F(DialogOrder, RefillOverAPausedGameWaitsInRealTime) {
  world::OilTankScript::counter = 4000;
  loadRoute(2);
  open("pause");
  ASSERT_EQ(eng::Time::timeScale(), 0.f);
  open("empty");
  ASSERT_TRUE(shown("waringLst"));
  EXPECT_FALSE(shown("pauseDia"));
  EXPECT_EQ(eng::Time::timeScale(), 0.f) << "closing the pause panel that way keeps the game frozen";
  ASSERT_TRUE(tap("waringLst/Dialog/Refill"));
  seconds(1.5);
  EXPECT_TRUE(shown("waringLst")) << "not before two seconds";
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  seconds(0.6);
  EXPECT_FALSE(shown("waringLst"));
  EXPECT_GE(world::OilTankScript::counter, 3990);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

// The second before the pause panel: the bus's controls are let go and its
// brakes held, time runs at normal speed; the panel then freezes the game and
// resume gives the controls back.
TEST_F(DialogOrder, ThePausesSecondHoldsTheBus) {
  loadRoute(1);
  eng::GameObject* busObj = eng::World::findWithTag("Player");
  auto* input = busObj->getComponent<eng::VehicleInput>();
  ASSERT_NE(input, nullptr);
  input->setAutomation(0.5f, 1.f, 0.f, false);  // full throttle, turning
  seconds(4.0);
  auto* rb = busObj->getComponent<eng::RigidBody>();
  const float fast = glm::length(rb->velocity());
  ASSERT_GT(fast, 4.f) << "the bus is under way";
  control_->pause();
  struct Step {
    double at;        // seconds after the press
    float timeScale;  // expected
    bool paused;      // the pause panel is up
  } steps[] = {{0.3, 1.f, false}, {0.9, 1.f, false}, {1.1, 0.f, true}};
  double t = 0;
  for (const Step& s : steps) {
    seconds(s.at - t);
    t = s.at;
    SCOPED_TRACE(s.at);
    EXPECT_EQ(eng::Time::timeScale(), s.timeScale);
    EXPECT_EQ(shown("pauseDia"), s.paused);
    EXPECT_TRUE(input->holding());
    EXPECT_EQ(input->gas, 0.f);
    EXPECT_EQ(input->steer, 0.f);
    EXPECT_EQ(input->brake, 1.f);
  }
  EXPECT_LT(glm::length(rb->velocity()), fast * 0.5f) << "the brakes took the speed off";
  ASSERT_TRUE(tap("pauseDia/Dialog/Resume"));
  seconds(0.5);
  EXPECT_FALSE(input->holding());
  EXPECT_EQ(input->gas, 1.f) << "the player's own input counts again";
}

// The same rules in the parking scene: a level that ends in the pause's second
// drops the pause, and its panel's buttons lead on; the pause button does
// nothing over a result panel.
TEST_F(DialogOrder, ParkingPanelsMeetingThePause) {
  struct Case {
    const char* first;   // "pausing" or "complete"
    const char* then;    // "complete", "failed" or "pause"
    const char* button;  // pressed afterwards
    const char* scene;   // where it leads
  } cases[] = {
      {"pausing", "complete", "complete/Dialog/Levels", "LevelSelection"},
      {"pausing", "failed", "fail/Dialog/Restart", "GameParking"},
      {"complete", "pause", "complete/Dialog/Home", "loading"},
  };
  const std::string at = "Canvas/ParkingPanels/";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.then);
    eng::Time::setTimeScale(1.f);
    frontend::LevelSelection::LevelNo = 3;
    ASSERT_TRUE(rt().loadSceneNow("GameParking"));
    rt().frame(dialogorder::kDt);
    auto* ctl = eng::World::findObjectOfType<mission::uiButtons>();
    auto* player = eng::World::findWithTag("Player")->getComponent<mission::Player>();
    ASSERT_NE(ctl, nullptr);
    ASSERT_NE(player, nullptr);
    auto step = [&](const std::string& what) {
      if (what == "pausing") {
        ctl->pause();
        seconds(0.3);
      } else if (what == "pause") {
        ctl->pause();
        seconds(1.1);
      } else if (what == "complete") {
        player->onTriggerEnter(*tagged("park"));
        seconds(1.6);
      } else if (what == "failed") {
        player->onTriggerEnter(*tagged("tDamage"));
        seconds(1.6);
      }
    };
    step(c.first);
    step(c.then);
    seconds(1.0);
    EXPECT_FALSE(eng::World::find(at + "pauseDia")->activeSelf()) << "no pause panel over the result";
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    eng::GameObject* b = eng::World::find(at + c.button);
    ASSERT_NE(b, nullptr);
    const eng::Vec2 p = b->getComponent<eng::RectTransform>()->screenCenter();
    eng::EventSystem::current()->dispatch({eng::PointerInput::Down, 3, p});
    const eng::PointerResult up = eng::EventSystem::current()->dispatch({eng::PointerInput::Up, 3, p});
    EXPECT_EQ(up.clicked.get(), b) << "the result panel's button works";
    seconds(2.5);
    EXPECT_EQ(eng::World::sceneName(), c.scene);
  }
}
