// Hostile input from outside the game, end to end: deeply nested JSON in
// automation lines and in native messages, numbers out of range, and lines
// that could make a command run for ever. Every line gets one answer, an
// error is ok:false with a clear line, and the game goes on.
#include <gtest/gtest.h>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

namespace {
// Builds the text by appending, with no recursion here, so a depth of 100000 costs only memory:
// the reserve covers every opening, the inner part and every closing. nest(2, "[", "7", "]") gives
// "[[7]]". An empty inner part is fine for arrays but not for objects, which need a value after
// the last colon, hence the "1" and "0" passed with them.
std::string nest(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string s;
  s.reserve(depth * (open.size() + close.size()) + inner.size());
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// Proof that a refused line did no lasting harm: the process still answers and can step two
// frames. The ASSERT leaves only this helper, so the calling test carries on to its next check
// after a failure.
void expectGoesOn(GameProcess& g) {
  json a = g.send({{"op", "frames"}, {"n", 2}});
  ASSERT_TRUE(a["ok"]) << a.dump();
}
}  // namespace

// The deep value sits in a different field of each command, and two lines are bare arrays with no
// command at all. All must fail alike as "syntax", which shows that the depth is judged while the
// line is read, before its op matters.
TEST(BadInputProcess, DeeplyNestedAutomationLinesAreRefused) {
  GameProcess g;
  const int deep = 100000;
  // The array text is 200000 characters long and the object text 600001, which is why the failure
  // messages below print only the first 80.
  const std::string arrays = nest(deep, "[", "", "]"), objects = nest(deep, "{\"a\":", "1", "}");
  const std::vector<std::string> lines = {
      R"({"op":"scene","id":)" + arrays + "}",
      R"({"op":"set","component":"GameSetting","field":"appChannelType","value":)" + objects + "}",
      R"({"op":"static","name":"levelPlay.LevelNo1","value":)" + arrays + "}",
      R"({"op":"until","expr":{"op":"scene"},"equals":)" + arrays + "}",
      R"({"op":"host.config","video":)" + objects + "}",
      R"({"op":"call","component":"GameSetting","method":"IsAndroid","args":)" + arrays + "}",
      arrays,
      nest(65, "[", "", "]"),  // one level past the limit
  };
  for (const auto& line : lines) {
    json r = g.sendRaw(line);
    EXPECT_FALSE(r["ok"]) << line.substr(0, 80);
    EXPECT_EQ(r["kind"], "syntax") << line.substr(0, 80);
    EXPECT_NE(r["error"].get<std::string>().find("nested deeper than"), std::string::npos) << r.dump();
  }
  // Nesting within the limit still reads.
  json a = g.sendRaw(R"({"op":"scene","id":)" + nest(60, "[", "7", "]") + "}");
  // The object around the id adds a level, so 60 arrays make 61 levels, under the limit of 64 that
  // the last refused line oversteps by one. The id must come back with its nesting intact, so its
  // text is compared whole.
  EXPECT_TRUE(a["ok"]) << a.dump().substr(0, 200);
  EXPECT_EQ(a["id"].dump(), nest(60, "[", "7", "]"));
  expectGoesOn(g);
  EXPECT_EQ(g.finish(), 0);
}

// Three places for the depth: in msg as a real array, in msg as a string that itself holds JSON,
// and in the message as a whole. In the second the outer text is only one level deep, so the depth
// shows only when the string's content is parsed in its turn.
TEST(BadInputProcess, DeeplyNestedNativeMessagesAreDropped) {
  GameProcess g;
  const std::vector<std::string> texts = {
      R"({"type":7,"msg":)" + nest(100000, "[", "", "]") + "}",
      R"({"type":14,"msg":")" + nest(100000, "{\\\"a\\\":", "1", "}") + "\"}",
      nest(100000, "{\"x\":", "0", "}"),
  };
  for (const auto& text : texts) {
    // The log position is taken anew for each message. Without it, the line logged for the first
    // message would satisfy the search for the later two.
    const long since = g.send({{"op", "log"}})["next"].get<long>();
    // An ok here says only that the text was handed over. That the message was dropped is seen in
    // the log, read after two more frames.
    ASSERT_TRUE(g.send({{"op", "host.deliver"},
                        {"object", "KesReceive"},
                        {"method", "recieveMessageFromAndroid"},
                        {"text", text}})["ok"]);
    expectGoesOn(g);
    json log = g.send({{"op", "log"}, {"since", since}});
    bool dropped = false;
    for (const auto& l : log["lines"])
      dropped = dropped || l.get<std::string>().find("nested deeper than") != std::string::npos;
    EXPECT_TRUE(dropped) << text.substr(0, 60) << "\n" << log.dump().substr(0, 600);
  }
  EXPECT_EQ(g.finish(), 0);
}

// These lines are valid JSON, so the expected kind is "badArgument" and not "syntax": the value
// itself is refused. Many of them would turn into a plausible number if merely cut to 32 bits:
// 4294967297 is 2^32 + 1 and would become 1, and -2147483649 would wrap to 2147483647.
TEST(BadInputProcess, NumbersOutOfRangeAreRefusedAndChangeNothing) {
  GameProcess g;
  g.setAnswerTimeout(30);
  // Known values go in first, under the same names the bad lines aim at, so that a refusal which
  // still wrote something shows up in the three reads after the loop.
  ASSERT_TRUE(g.send({{"op", "prefs.set"}, {"key", "coins"}, {"type", "int"}, {"value", 4242}})["ok"]);
  ASSERT_TRUE(g.send({{"op", "prefs.set"}, {"key", "vol"}, {"type", "float"}, {"value", 0.5}})["ok"]);
  ASSERT_TRUE(g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 7}})["ok"]);
  const std::vector<std::string> lines = {
      R"({"op":"prefs.set","key":"coins","type":"int","value":4294967297})",
      R"({"op":"prefs.set","key":"coins","type":"int","value":-2147483649})",
      R"({"op":"prefs.set","key":"coins","type":"int","value":18446744073709551615})",
      R"({"op":"prefs.set","key":"vol","type":"float","value":1e39})",
      R"({"op":"prefs.set","key":"vol","type":"float","value":-1e300})",
      R"({"op":"static","name":"levelPlay.LevelNo1","value":1e12})",
      R"({"op":"static","name":"levelPlay.LevelNo1","value":4294967297})",
      R"({"op":"static","name":"levelPlay.LevelNo1","value":-2147483649})",
      R"({"op":"static","name":"levelPlay.LevelNo1","value":1e300})",
      R"({"op":"set","component":"GameSetting","field":"appChannelType","value":1e12})",
      R"({"op":"log","since":1e30})",
      R"({"op":"log","since":-1})",
      R"({"op":"log","since":0.5})",
      R"({"op":"host.sent","since":1e30})",
      R"({"op":"load","index":1e12})",
      R"({"op":"load","index":-1e12})",
      R"({"op":"seconds","s":1,"dt":1e-300})",
      R"({"op":"frames","n":1e30})",
      R"({"op":"pointer","event":"move","x":1,"y":1,"pointerId":1e12})",
      R"({"op":"time","timeScale":1e39})",
  };
  for (const auto& line : lines) {
    json r = g.sendRaw(line);
    EXPECT_FALSE(r["ok"]) << line;
    EXPECT_EQ(r["kind"], "badArgument") << line << " -> " << r.dump();
  }
  EXPECT_EQ(g.send({{"op", "prefs.get"}, {"key", "coins"}, {"type", "int"}})["value"], 4242);
  // 0.5 has an exact binary form, so passing through a float loses nothing and the plain
  // comparison holds.
  EXPECT_EQ(g.send({{"op", "prefs.get"}, {"key", "vol"}, {"type", "float"}})["value"], 0.5);
  EXPECT_EQ(g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}})["value"], 7);
  // The ends of the ranges still go in.
  EXPECT_TRUE(g.send({{"op", "prefs.set"}, {"key", "coins"}, {"type", "int"}, {"value", 2147483647}})["ok"]);
  EXPECT_EQ(g.send({{"op", "prefs.get"}, {"key", "coins"}, {"type", "int"}})["value"], 2147483647);
  EXPECT_TRUE(g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", -2147483648}})["ok"]);
  expectGoesOn(g);
  EXPECT_EQ(g.finish(), 0);
}

TEST(BadInputProcess, StepsThatCouldRunForEverAreRefusedAndBlankLinesAnswered) {
  GameProcess g;
  g.setAnswerTimeout(20);  // a hang fails here instead of holding the suite
  // The first five lines ask for no progress or for far too many steps: dt 0 never moves the time,
  // and 36000 seconds at 1e-6 would be 36 billion steps. The sixth is a proper wait for a scene
  // that never comes, about four steps of 0.05, and must end as "timeout", so the limits do not
  // refuse ordinary waits.
  struct Case {
    std::string line;
    std::string kind;
  } cases[] = {
      {R"({"op":"until","expr":{"op":"scene"},"equals":"Nowhere","dt":0})", "badArgument"},
      {R"({"op":"until","expr":{"op":"scene"},"equals":"Nowhere","max_seconds":1e12})", "badArgument"},
      {R"({"op":"until","expr":{"op":"scene"},"equals":"Nowhere","max_seconds":1e308})", "badArgument"},
      {R"({"op":"until","expr":{"op":"scene"},"equals":"Nowhere","max_seconds":30000,"dt":1e-300})", "badArgument"},
      {R"({"op":"seconds","s":36000,"dt":1e-6})", "badArgument"},
      {R"({"op":"until","expr":{"op":"scene"},"equals":"Nowhere","max_seconds":0.2,"dt":0.05})", "timeout"},
      {"", "syntax"},
      {"   \t ", "syntax"},
  };
  for (const Case& c : cases) {
    json r = g.sendRaw(c.line);
    EXPECT_FALSE(r["ok"]) << c.line;
    EXPECT_EQ(r["kind"], c.kind) << c.line << " -> " << r.dump();
  }
  // Exactly one answer each: the next answer belongs to the next line.
  json a = g.send({{"op", "scene"}, {"id", "after"}});
  EXPECT_EQ(a["id"], "after");
  EXPECT_EQ(g.finish(), 0);
}
