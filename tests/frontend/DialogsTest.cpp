// A dialog that is up keeps the player's taps off the buttons behind it, also
// those that sit on canvases of their own (the selection screen's coin bar and
// paint button), so a stray tap cannot leave the screen under the dialog.
#include "FrontendFixture.h"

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
    for (const char* scene : {"mainMenu", "selection", "garage", "paint", "ModeSelection", "LevelPlay", "LevelSelection"}) {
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
                            << x + rw << ", y " << y << " (the banner: x " << bx << ".." << bx + bw << ", y 0.." << bh << ")";
      }
    }
  }
}
