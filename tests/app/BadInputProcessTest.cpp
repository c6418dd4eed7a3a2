// Hostile input from outside the game, end to end: deeply nested JSON in
// automation lines and in native messages, numbers out of range, and lines
// that could make a command run for ever. Every line gets one answer, an
// error is ok:false with a clear line, and the game goes on.
#include <gtest/gtest.h>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

namespace {
std::string nest(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string s;
  s.reserve(depth * (open.size() + close.size()) + inner.size());
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

void expectGoesOn(GameProcess& g) {
  json a = g.send({{"op", "frames"}, {"n", 2}});
  ASSERT_TRUE(a["ok"]) << a.dump();
}
}  // namespace

TEST(BadInputProcess, DeeplyNestedAutomationLinesAreRefused) {
  GameProcess g;
  const int deep = 100000;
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
  EXPECT_TRUE(a["ok"]) << a.dump().substr(0, 200);
  EXPECT_EQ(a["id"].dump(), nest(60, "[", "7", "]"));
  expectGoesOn(g);
  EXPECT_EQ(g.finish(), 0);
}

TEST(BadInputProcess, DeeplyNestedNativeMessagesAreDropped) {
  GameProcess g;
  const std::vector<std::string> texts = {
      R"({"type":7,"msg":)" + nest(100000, "[", "", "]") + "}",
      R"({"type":14,"msg":")" + nest(100000, "{\\\"a\\\":", "1", "}") + "\"}",
      nest(100000, "{\"x\":", "0", "}"),
  };
  for (const auto& text : texts) {
    const long since = g.send({{"op", "log"}})["next"].get<long>();
    ASSERT_TRUE(g.send({{"op", "host.deliver"}, {"object", "KesReceive"}, {"method", "recieveMessageFromAndroid"}, {"text", text}})["ok"]);
    expectGoesOn(g);
    json log = g.send({{"op", "log"}, {"since", since}});
    bool dropped = false;
    for (const auto& l : log["lines"]) dropped = dropped || l.get<std::string>().find("nested deeper than") != std::string::npos;
    EXPECT_TRUE(dropped) << text.substr(0, 60) << "\n" << log.dump().substr(0, 600);
  }
  EXPECT_EQ(g.finish(), 0);
}
