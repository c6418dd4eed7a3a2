// The language of a run from outside: --lang shows the game's texts in that
// language without saving it, a test tool finds buttons by their English text
// or by what the player reads, and an unknown language stops the run with a
// message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

namespace {
const char* kPlayZh = "\xE5\xBC\x80\xE5\xA7\x8B";  // 开始
}

TEST(LanguageProcess, CommandLineLanguageShowsTheTextsAndSavesNothing) {
  struct Case {
    const char* flag;  // --lang, nullptr: none
    const char* saved;
    const char* shown;  // the main menu's play label
  } cases[] = {
      {"zh-Hans", "", kPlayZh},
      {"en", "", "PLAY"},
      {"en", "zh-Hans", "PLAY"},
      {nullptr, "zh-Hans", kPlayZh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("--lang ") + (c.flag ? c.flag : "-") + ", saved " + c.saved);
    GameProcess first;
    const std::string dir = first.dataDir() + "-l";
    first.finish();
    if (*c.saved) {
      GameProcess w({}, dir);
      ASSERT_TRUE(w.send({{"op", "prefs.set"}, {"key", "Language"}, {"type", "string"}, {"value", c.saved}})["ok"]);
      w.finish();
    }
    std::vector<std::string> args;
    if (c.flag) args = {"--lang", c.flag};
    GameProcess g(args, dir);
    ASSERT_TRUE(g.send({{"op", "load"}, {"scene", "mainMenu"}})["ok"]);
    g.send({{"op", "frames"}, {"n", 2}});
    json a = g.send({{"op", "call"}, {"path", "Canvas/Play/Label"}, {"component", "Text"}, {"method", "shown"}});
    ASSERT_TRUE(a["ok"]) << a.dump();
    EXPECT_EQ(a["value"], c.shown);
    // Found by the English it is written in, and by what the player reads.
    for (const char* label : {"PLAY", c.shown}) {
      json f = g.send({{"op", "find"}, {"text", label}});
      ASSERT_TRUE(f["ok"]) << f.dump();
      EXPECT_EQ(f["paths"], json::array({"Canvas/Play"})) << label;
    }
    EXPECT_EQ(g.send({{"op", "prefs.get"}, {"key", "Language"}, {"type", "string"}})["value"], c.saved);
    g.finish();
    std::filesystem::remove_all(dir);
  }
}

TEST(LanguageProcess, AnUnknownLanguageStopsWithAMessage) {
  for (const char* bad : {"fr", "zh", "ZH-HANS", ""}) {
    GameProcess g({"--lang", bad});
    EXPECT_NE(g.finish(), 0) << bad;
  }
}
