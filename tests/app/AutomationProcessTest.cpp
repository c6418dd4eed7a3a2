// The automation protocol end to end: bus-game as a child process driven
// through JSON lines.
#include <gtest/gtest.h>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

// One process takes the whole sequence, so a line that ended the game or left a second answer
// behind would show in the checks that follow it. The id of a request comes back in its answer,
// which ties the two together.
TEST(AutomationProcess, AnswersEveryLineInOrderAndSurvivesBadInput) {
  GameProcess g;
  json a = g.send({{"op", "scene"}, {"id", 1}});
  EXPECT_TRUE(a["ok"]);
  EXPECT_EQ(a["id"], 1);
  EXPECT_EQ(a["index"], 0);

  struct Bad {
    std::string line;
    std::string kind;
  };
  // The kind "syntax" covers text that does not parse, JSON that is not an object, and an object
  // without "op"; the other kinds need a readable request. The until row times out after 0.1 s
  // because nothing in this test sets LevelNo1 to 5. The bytes ff and fe cannot occur in UTF-8,
  // and json::dump would throw on them, so these rows are kept as raw text.
  const std::vector<Bad> bad = {
      {"this is not json", "syntax"},
      {"[1,2,3]", "syntax"},
      {R"({"no":"op"})", "syntax"},
      {R"({"op":"fly"})", "unknownOp"},
      {R"({"op":"frames","n":-3})", "badArgument"},
      {R"({"op":"frames","n":"many"})", "badArgument"},
      {R"({"op":"get","path":"Nowhere","component":"Recorder","field":"x"})", "notFound"},
      {R"({"op":"object","path":"Nowhere"})", "notFound"},
      {R"({"op":"static","name":"Nope.field"})", "notFound"},
      {R"({"op":"static","name":"levelPlay.LevelNo1","value":"twelve"})", "badArgument"},
      {R"({"op":"prefs.get","key":"Sound","type":"double"})", "badArgument"},
      {R"({"op":"load","scene":"NoSuchScene"})", "notFound"},
      {R"({"op":"load","index":99})", "notFound"},
      {R"({"op":"until","expr":{"op":"static","name":"levelPlay.LevelNo1"},"equals":5,"max_seconds":0.1})", "timeout"},
      {"{\"op\":\"key\",\"key\":\"\xff\xfe\"}", "syntax"},
  };
  for (const auto& b : bad) {
    json r = g.sendRaw(b.line);
    EXPECT_FALSE(r["ok"]) << b.line;
    EXPECT_EQ(r["kind"], b.kind) << b.line << " -> " << r.dump();
    // The type is checked first because get throws on a value that is not a string.
    EXPECT_TRUE(r["error"].is_string() && !r["error"].get<std::string>().empty());
  }
  // The game went on.
  a = g.send({{"op", "frames"}, {"n", 10}});
  EXPECT_TRUE(a["ok"]);
  // Only a lower bound, since commands before this one may have run frames too.
  EXPECT_GE(a["frame"].get<long>(), 10);
  EXPECT_EQ(a["scene"], "Boot");
  EXPECT_TRUE(g.send({{"op", "quit"}})["ok"]);
  EXPECT_EQ(g.finish(), 0);
}

TEST(AutomationProcess, StaticsPrefsTimeAndLog) {
  GameProcess g;
  EXPECT_EQ(g.send({{"op", "static"}, {"name", "GameControl.isTimer"}})["value"], true);
  EXPECT_EQ(g.send({{"op", "static"}, {"name", "OilTankScript.counter"}})["value"], 4000);
  // With a "value" the static is written and the answer carries the new value; without one it is
  // only read. The 12 stored here is what shows that statics.reset brings back 0.
  EXPECT_EQ(g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 12}})["value"], 12);
  EXPECT_TRUE(g.send({{"op", "statics.reset"}})["ok"]);
  EXPECT_EQ(g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}})["value"], 0);

  // An int and a float under the same key are kept apart.
  EXPECT_TRUE(g.send({{"op", "prefs.set"}, {"key", "Sound"}, {"type", "int"}, {"value", 1}})["ok"]);
  EXPECT_TRUE(g.send({{"op", "prefs.set"}, {"key", "Sound"}, {"type", "float"}, {"value", 0.25}})["ok"]);
  EXPECT_EQ(g.send({{"op", "prefs.get"}, {"key", "Sound"}, {"type", "int"}})["value"], 1);
  EXPECT_FLOAT_EQ(g.send({{"op", "prefs.get"}, {"key", "Sound"}, {"type", "float"}})["value"].get<float>(), 0.25f);
  EXPECT_EQ(g.send({{"op", "prefs.get"}, {"key", "missing"}, {"type", "string"}})["value"], "");

  // Taken after a whole frame, so it is the scaled time at which the clock is stopped by the next
  // request.
  const double before = g.send({{"op", "frames"}, {"n", 1}})["time"].get<double>();
  json t = g.send({{"op", "time"}, {"timeScale", 0}});
  EXPECT_EQ(t["timeScale"], 0);
  json f = g.send({{"op", "frames"}, {"n", 30}});
  EXPECT_DOUBLE_EQ(f["time"].get<double>(), before);  // scaled time stands still
  // With the time scale still at 0, real time has to go on, or a wait counted in seconds could not
  // end.
  json s = g.send({{"op", "seconds"}, {"s", 1.0}});
  EXPECT_NEAR(s["realTime"].get<double>() - f["realTime"].get<double>(), 1.0, 0.02);

  json lg = g.send({{"op", "log"}});
  ASSERT_TRUE(lg["ok"]);
  bool sawLoad = false;
  for (auto& l : lg["lines"]) sawLoad = sawLoad || l == "scene loaded: Boot";
  EXPECT_TRUE(sawLoad);
  EXPECT_GT(lg["next"].get<int>(), 0);
  g.finish();
}

// Three processes in turn open the directory that g created. g stays in scope throughout because
// its destructor deletes that directory, while again and third were handed the path and leave it
// in place.
TEST(AutomationProcess, StoreSurvivesTheProcess) {
  std::string dir;
  {
    GameProcess g;
    dir = g.dataDir();
    EXPECT_TRUE(g.send({{"op", "prefs.set"}, {"key", "level16"}, {"type", "int"}, {"value", 1}})["ok"]);
    g.send({{"op", "frames"}, {"n", 1}});  // committed at the end of the frame
    GameProcess again({}, dir);
    EXPECT_EQ(again.send({{"op", "prefs.get"}, {"key", "level16"}, {"type", "int"}})["value"], 1);
    EXPECT_TRUE(again.send({{"op", "prefs.clear"}})["ok"]);
    // Clearing gets a frame to be committed too, just as the write did, before the third process
    // reads.
    again.send({{"op", "frames"}, {"n", 1}});
    again.finish();
    GameProcess third({}, dir);
    EXPECT_EQ(third.send({{"op", "prefs.get"}, {"key", "level16"}, {"type", "int"}})["value"], 0);
    third.finish();
  }
  // The destructor of g has normally removed the directory by now; remove_all does not treat a
  // missing path as an error.
  std::filesystem::remove_all(dir);
}
