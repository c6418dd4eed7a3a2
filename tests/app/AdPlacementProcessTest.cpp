// Where the ad furniture goes on the driving screen: the "Ad loading..." note
// of a level end stays clear of the buttons of the panels it shows over.
#include <gtest/gtest.h>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

// Drives the running game through JSON commands and compares the note's rectangle with each button
// of both end panels, one panel at a time.
TEST(AdPlacementProcess, AdLoadingNoteLeavesThePanelButtonsFree) {
  GameProcess g;
  // The level number is set before the scene loads, so it is already in place when the scene's
  // scripts start.
  ASSERT_TRUE(g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 1}})["ok"]);
  ASSERT_TRUE(g.send({{"op", "load"}, {"scene", "GamePlayScene"}})["ok"]);
  ASSERT_TRUE(
      g.send({{"op", "set"}, {"path", "Canvas/Overlays/AdLoading"}, {"field", "active"}, {"value", true}})["ok"]);
  for (const char* panel : {"Canvas/Panels/complete", "Canvas/Panels/fail"}) {
    SCOPED_TRACE(panel);
    ASSERT_TRUE(g.send({{"op", "set"}, {"path", panel}, {"field", "active"}, {"value", true}})["ok"]);
    g.send({{"op", "frames"}, {"n", 1}});
    json note = g.send({{"op", "rect"}, {"path", "Canvas/Overlays/AdLoading/Label"}});
    ASSERT_TRUE(note["ok"]) << note.dump();
    json buttons = g.send({{"op", "find"}, {"component", "Button"}, {"all", true}});
    int checked = 0;
    for (const auto& p : buttons["paths"]) {
      const std::string path = p.get<std::string>();
      // Searching backwards from position 0 can match only at the start, so this keeps just the
      // paths that begin with the panel's path.
      if (path.rfind(panel, 0) != 0) continue;
      json b = g.send({{"op", "rect"}, {"path", path}});
      ASSERT_TRUE(b["ok"]) << b.dump();
      // Two rectangles overlap only if they cross on both axes. The comparisons are strict, so a
      // note ending at x 100 does not overlap a button starting at 100.
      const bool overlap = note["x"].get<double>() < b["x"].get<double>() + b["width"].get<double>() &&
                           b["x"].get<double>() < note["x"].get<double>() + note["width"].get<double>() &&
                           note["y"].get<double>() < b["y"].get<double>() + b["height"].get<double>() &&
                           b["y"].get<double>() < note["y"].get<double>() + note["height"].get<double>();
      EXPECT_FALSE(overlap) << path << " " << b.dump() << " under " << note.dump();
      ++checked;
    }
    // Without this the test would pass with nothing compared if no button path matched.
    EXPECT_GE(checked, 2) << "the panel's buttons were found";
    // Switched off again so that the next panel is measured without this one showing.
    ASSERT_TRUE(g.send({{"op", "set"}, {"path", panel}, {"field", "active"}, {"value", false}})["ok"]);
  }
  g.finish();
}
