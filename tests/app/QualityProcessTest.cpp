// The graphics quality choice from outside: --quality on the command line for
// one run, the saved choice otherwise, and the buttons of the route pause panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

namespace {
// The static op with only a name reads the value; with a value, as the pause panel test sends it,
// it sets it.
json level(GameProcess& g) { return g.send({{"op", "static"}, {"name", "QualitySettings.level"}})["value"]; }
json automatic(GameProcess& g) { return g.send({{"op", "static"}, {"name", "QualitySettings.automatic"}})["value"]; }
}  // namespace

TEST(QualityProcess, CommandLineAndSavedChoice) {
  struct Case {
    const char* saved;  // GraphicsQuality before the run (nullptr: missing)
    const char* flag;   // --quality (nullptr: not given)
    // Where the choice is automatic these runs settle on level 3. The flag wins over the saved
    // value: saved 4 with --quality 1 gives 1, and with auto gives 3. A saved -1 means automatic,
    // and 99, outside 0 to 5, is treated the same.
    int level;
    bool automatic;
  } cases[] = {
      {nullptr, nullptr, 3, true}, {nullptr, "0", 0, false}, {nullptr, "5", 5, false}, {"4", nullptr, 4, false},
      {"4", "auto", 3, true},      {"4", "1", 1, false},     {"-1", nullptr, 3, true}, {"99", nullptr, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("saved ") + (c.saved ? c.saved : "-") + ", --quality " + (c.flag ? c.flag : "-"));
    std::string dir;
    {
      // This run only lends its data folder's name; the suffix makes a separate folder that the
      // writing run and the checked run can share.
      GameProcess first;
      dir = first.dataDir() + "-q";
      std::filesystem::create_directories(dir);
    }
    if (c.saved) {
      GameProcess w({}, dir);
      ASSERT_TRUE(w.send(
          {{"op", "prefs.set"}, {"key", "GraphicsQuality"}, {"type", "int"}, {"value", std::stoi(c.saved)}})["ok"]);
      // The writer ends before the checked game starts on the same folder, so the choice has to
      // come from the store and not from a running process.
      w.finish();
    }
    std::vector<std::string> args;
    if (c.flag) args = {"--quality", c.flag};
    GameProcess g(args, dir);
    EXPECT_EQ(level(g), c.level);
    EXPECT_EQ(automatic(g), c.automatic);
    // The command line does not change the saved choice.
    json saved = g.send({{"op", "prefs.get"}, {"key", "GraphicsQuality"}, {"type", "int"}});
    if (c.saved) {
      EXPECT_EQ(saved["value"], std::stoi(c.saved));
    }
    g.finish();
    std::filesystem::remove_all(dir);
  }
}

TEST(QualityProcess, BadQualityArgumentStopsWithAMessage) {
  // 6 and -1 lie just outside the levels 0 to 5. -1 is a valid saved value for automatic, but the
  // command line takes only the word auto for that.
  for (const char* bad : {"6", "-1", "high", "2.5", ""}) {
    GameProcess g({"--quality", bad});
    EXPECT_NE(g.finish(), 0) << bad;
  }
}

TEST(QualityProcess, PausePanelButtonsChooseAndSave) {
  GameProcess g;
  ASSERT_TRUE(g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 2}})["ok"]);
  ASSERT_TRUE(g.send({{"op", "load"}, {"scene", "GamePlayScene"}})["ok"]);
  ASSERT_TRUE(g.send({{"op", "call"}, {"component", "GameControl"}, {"method", "pause"}})["ok"]);
  g.send({{"op", "seconds"}, {"s", 1.2}});
  const std::string row = "Canvas/Panels/pauseDia/Quality/";
  struct Case {
    const char* button;
    // The clicks follow one another in one game, so each starts from the choice before it: Auto
    // comes after Q5 and must bring level 5 back to 3 while saving -1.
    int saved, level;
    bool automatic;
  } cases[] = {{"Q0", 0, 0, false}, {"Q5", 5, 5, false}, {"Auto", -1, 3, true}, {"Q2", 2, 2, false}};
  for (const Case& c : cases) {
    json a = g.send({{"op", "click"}, {"path", row + c.button}});
    ASSERT_TRUE(a["ok"]) << a.dump();
    EXPECT_EQ(g.send({{"op", "prefs.get"}, {"key", "GraphicsQuality"}, {"type", "int"}})["value"], c.saved);
    EXPECT_EQ(level(g), c.level) << c.button;
    EXPECT_EQ(automatic(g), c.automatic) << c.button;
    // The chosen button stands out.
    json chosen = g.send({{"op", "get"}, {"path", row + c.button}, {"component", "Image"}, {"field", "color"}});
    // Q4 is never clicked in these cases, so it stands for a button not chosen; a case for Q4
    // would compare it with itself.
    json other = g.send({{"op", "get"}, {"path", row + "Q4"}, {"component", "Image"}, {"field", "color"}});
    EXPECT_NE(chosen["value"], other["value"]) << c.button;
  }
  g.finish();
}
