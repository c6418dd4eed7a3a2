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
