// A dialog that is up keeps the player's taps off the buttons behind it, also
// those that sit on canvases of their own (the selection screen's coin bar and
// paint button), so a stray tap cannot leave the screen under the dialog.
#include "FrontendFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using fetest::FrontendTest;
using fetest::Json;

TEST_F(FrontendTest, OpenDialogsCoverTheButtonsBehindThem) {
  struct Case {
    const char* scene;
    const char* open;     // the button that opens the dialog
    const char* openArg;  // its argument, or null
    const char* behind;   // a button under the dialog
  };
  const Case cases[] = {
      {"selection", "vehicleSelection.openCoins", nullptr, "Canvas3/Paint"},
      {"selection", "vehicleSelection.openCoins", nullptr, "Canvas1/CoinBar/Plus"},
      {"selection", "vehicleSelection.openCoins", nullptr, "Canvas/Select"},
      {"mainMenu", "maincontroller.settings", nullptr, "Canvas/Play"},
      {"garage", "garage.StoreFunction", "Lock1", "Canvas/Main/Select"},  // no coins: the short-of-coins dialog
  };
  for (const Case& c : cases) {
    load(c.scene);
    if (std::string(c.scene) == "garage") {  // bus 1 on display, where its buy button is
      click("garage.StoreFunction", "Right");
      run(0.5);
    }
    click(c.open, c.openArg ? Json(c.openArg) : Json(nullptr));
    run(0.3);
    const Json a = cmd({{"op", "click"}, {"path", c.behind}});
    EXPECT_FALSE(a["ok"].get<bool>()) << c.scene << " " << c.behind << ": " << a.dump();
    EXPECT_EQ(a.value("kind", ""), "notInteractable") << a.dump();
    run(0.2);
    EXPECT_EQ(eng::World::sceneName(), c.scene) << c.behind;
  }
}

// The publisher's banner sits across the bottom middle of the screen, 728 x 90
// at 1280 x 720 and scaled with the screen; a button under it would take the
// banner's taps (they open the ad) instead of its own.
TEST_F(FrontendTest, NoMenuButtonSitsUnderTheBanner) {
  for (auto [w, h] : {std::pair{1280, 720}, {2400, 1080}, {1920, 1080}}) {
    ok({{"op", "screen"}, {"width", w}, {"height", h}});
    const double u = std::max(0.5, std::min(w / 1280.0, h / 720.0));
    const double bw = std::min<double>(w, 728 * u), bh = 90 * u, bx = (w - bw) / 2;
    for (const char* scene :
         {"mainMenu", "selection", "garage", "paint", "ModeSelection", "LevelPlay", "LevelSelection"}) {
      load(scene);
      if (std::string(scene) == "garage") {  // every bus once, with its buy button
        for (int i = 0; i < 4; ++i) {
          click("garage.StoreFunction", "Right");
          run(0.5);
        }
      }
      const Json found = cmd({{"op", "find"}, {"component", "Button"}, {"all", true}});  // held: the loop reads into it
      ASSERT_FALSE(found["paths"].empty()) << scene;
      for (const Json& p : found["paths"]) {
        const Json r = ok({{"op", "rect"}, {"path", p}});
        if (!r["visible"].get<bool>()) continue;
        const double x = r["x"], y = r["y"], rw = r["width"];
        const bool under = x < bx + bw && x + rw > bx && y < bh;
        EXPECT_FALSE(under) << w << "x" << h << " " << scene << ": " << p.get<std::string>() << " at x " << x << ".."
                            << x + rw << ", y " << y << " (the banner: x " << bx << ".." << bx + bw << ", y 0.." << bh
                            << ")";
      }
    }
  }
}

// After "Next level" the loading overlay covers the result panel for the two
// seconds before the next level loads, in both mission scenes: a second tap on
// Next (or on Restart) cannot start a second step that skips a level.
TEST_F(FrontendTest, LoadingOverlayCoversTheResultPanelAfterNext) {
  struct Case {
    const char* scene;
    const char* finishedBy;  // the bus script whose complete panel is shown
    const char* next;
    const char* restart;
  };
  const Case cases[] = {
      {"GamePlayScene", "trigger", "GameControl.next", "GameControl.restart"},
      {"GameParking", "Player", "uiButtons.next", "uiButtons.restart"},
  };
  for (const Case& c : cases) {
    ok({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 3}});
    ok({{"op", "static"}, {"name", "LevelSelection.LevelNo"}, {"value", 3}});
    load(c.scene);
    const Json panel = ok({{"op", "get"}, {"component", c.finishedBy}, {"field", "complete"}})["value"];
    ok({{"op", "set"}, {"path", panel["path"]}, {"field", "active"}, {"value", true}});
    run(0.1);
    click(c.next);
    run(0.2);
    for (const char* behind : {c.next, c.restart}) {
      const Json a = cmd({{"op", "click"}, {"path", button(behind)}});
      EXPECT_EQ(a.value("kind", ""), "notInteractable") << c.scene << " " << behind << ": " << a.dump();
    }
    run(2.5);
    // One step on: route level 3 is followed by parking level 3, parking level 3 by route level 4.
    EXPECT_EQ(stat("levelPlay.LevelNo1"), 4) << c.scene;
    EXPECT_EQ(stat("LevelSelection.LevelNo"), std::string(c.scene) == "GamePlayScene" ? 3 : 4) << c.scene;
  }
}

// No two parts of a dialog (its title, its message, its buttons, sliders and
// counters) lie on top of each other, on any screen that has dialogs, at the
// design size and on a wide phone.
TEST_F(FrontendTest, DialogPartsDoNotOverlap) {
  ok({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 2}});
  ok({{"op", "static"}, {"name", "LevelSelection.LevelNo"}, {"value", 2}});
  auto overlap = [](const Json& a, const Json& b) {
    const double ax = a["x"], ay = a["y"], aw = a["width"], ah = a["height"];
    const double bx = b["x"], by = b["y"], bw = b["width"], bh = b["height"];
    return ax < bx + bw - 1 && bx < ax + aw - 1 && ay < by + bh - 1 && by < ay + ah - 1;  // a shared edge is no overlap
  };
  for (auto [w, h] : {std::pair{1280, 720}, {2400, 1080}}) {
    ok({{"op", "screen"}, {"width", w}, {"height", h}});
    for (const char* scene : {"Boot", "mainMenu", "selection", "garage", "GamePlayScene", "GameParking"}) {
      load(scene);
      Json dialogs = Json::array();  // the menus call their dialog boxes Panel, the driving screens Dialog
      for (const char* name : {"Dialog", "Panel"}) {
        const Json found =
            cmd({{"op", "find"}, {"name", name}, {"all", true}, {"inactive", true}});  // held for the loop
        for (const Json& p : found["paths"]) dialogs.push_back(p);
      }
      ASSERT_FALSE(dialogs.empty()) << scene;
      for (const Json& d : dialogs) {
        eng::GameObject* dialog = eng::World::find(d.get<std::string>());
        ASSERT_NE(dialog, nullptr) << d;
        std::vector<eng::GameObject*> shown;  // the dialog's panel and whatever holds it, shown for the look
        for (eng::GameObject* g = dialog; g; g = g->parent())
          if (!g->activeSelf()) {
            g->setActive(true);
            shown.push_back(g);
          }
        game->frame(1.0 / 60);
        std::vector<std::pair<std::string, Json>> parts;
        for (auto& c : dialog->children())
          if (c->activeSelf() &&
              (c->getComponent<eng::Text>() || c->getComponent<eng::Button>() || c->getComponent<eng::Slider>()))
            parts.emplace_back(c->path(), ok({{"op", "rect"}, {"path", c->path()}}));
        for (size_t i = 0; i < parts.size(); ++i)
          for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(parts[i].second, parts[j].second))
                << w << "x" << h << " " << scene << ": " << parts[i].first << " " << parts[i].second.dump()
                << " lies on " << parts[j].first << " " << parts[j].second.dump();
        for (eng::GameObject* g : shown) g->setActive(false);
      }
    }
  }
}
