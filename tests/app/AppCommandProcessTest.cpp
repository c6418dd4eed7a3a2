// The automation's `app` command on the running game, headless and with the
// window: the phone's events reach the game the same way in both.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

namespace {

bool windowless() {
  const char* d = std::getenv("DISPLAY");
  return !d || !*d;
}

int exitsSent(GameProcess& g, size_t since) {
  int n = 0;
  const json sent = g.send({{"op", "host.sent"}, {"since", since}});
  for (const auto& m : sent["messages"])
    if (m["type"] == 8) ++n;  // the exit request to the native SDK
  return n;
}

}  // namespace

// A phone may end an application in the background without a word: what
// was changed must be on disk by then. Without the event (the first row) the
// change of the frame not yet finished is lost to the kill, which shows the
// test can tell.
TEST(AppCommandProcess, BackgroundWritesTheStoreBeforeTheGameCanBeKilled) {
  struct Case {
    const char* name;
    bool headless;
    bool background;
    int expected;
  } cases[] = {{"no event", true, false, 0}, {"headless", true, true, 5}, {"window", false, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.headless && windowless()) continue;
    std::string dir;
    {
      GameProcess g({"--host-config", "splash=false"}, "", c.headless);
      dir = g.dataDir();
      g.send({{"op", "frames"}, {"n", 3}});
      ASSERT_TRUE(g.send({{"op", "prefs.set"}, {"key", "PhoneKill"}, {"type", "int"}, {"value", 5}})["ok"]);
      if (c.background) {
        const json a = g.send({{"op", "app"}, {"event", "background"}});
        ASSERT_TRUE(a.value("ok", false)) << a.dump();
        EXPECT_EQ(a["background"], true);
        EXPECT_EQ(g.send({{"op", "time"}})["timeScale"], 0.0) << "the scripts did not hear of the pause";
      }
      kill(g.pid(), SIGKILL);
      waitpid(g.pid(), nullptr, 0);
      g.forget();
      GameProcess again({"--host-config", "splash=false"}, dir, true);
      EXPECT_EQ(again.send({{"op", "prefs.get"}, {"key", "PhoneKill"}, {"type", "int"}})["value"], c.expected);
      again.finish();
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(AppCommandProcess, EventsReachTheGameHeadlessAndWindowed) {
  for (bool headless : {true, false}) {
    SCOPED_TRACE(headless ? "headless" : "window");
    if (!headless && windowless()) continue;
    GameProcess g({"--channel", "android", "--host-config", "splash=false"}, "", headless);
    g.send({{"op", "load"}, {"scene", "mainMenu"}});
    g.send({{"op", "frames"}, {"n", 3}});

    EXPECT_TRUE(g.send({{"op", "app"}, {"event", "background"}})["background"]);
    g.send({{"op", "frames"}, {"n", 2}});
    EXPECT_EQ(g.send({{"op", "time"}})["timeScale"], 0.0);
    EXPECT_FALSE(g.send({{"op", "app"}, {"event", "foreground"}})["background"]);
    g.send({{"op", "frames"}, {"n", 1}});
    EXPECT_EQ(g.send({{"op", "time"}})["timeScale"], 1.0);

    const size_t since = g.send({{"op", "host.sent"}})["next"];
    EXPECT_TRUE(g.send({{"op", "app"}, {"event", "back"}})["ok"]);
    g.send({{"op", "frames"}, {"n", 1}});
    EXPECT_EQ(exitsSent(g, since), 1) << "the back key on Android asks the SDK to exit once";

    const size_t line = g.send({{"op", "log"}})["next"];
    EXPECT_TRUE(g.send({{"op", "app"}, {"event", "lowMemory"}})["ok"]);
    bool said = false;
    const json lines = g.send({{"op", "log"}, {"since", line}});
    for (const auto& l : lines["lines"]) said = said || l.get<std::string>().find("low memory") != std::string::npos;
    EXPECT_TRUE(said);

    const json stats = g.send({{"op", "stats"}});
    if (headless) {
      EXPECT_EQ(stats["kind"], "unavailable");
      EXPECT_EQ(g.send({{"op", "app"}, {"event", "background"}, {"loseContext", true}})["kind"], "unavailable");
    } else {
      EXPECT_TRUE(stats.value("ok", false)) << stats.dump();
      EXPECT_GT(stats["drawsUi"].get<int>(), 0);
      EXPECT_GT(stats["textureBytes"].get<long long>(), 0);
      EXPECT_TRUE(stats["gl"] == "es" || stats["gl"] == "desktop");
    }
    for (const json& bad : {json{{"op", "app"}}, json{{"op", "app"}, {"event", "sleep"}},
                            json{{"op", "app"}, {"event", "foreground"}, {"loseContext", "yes"}}}) {
      const json a = g.send(bad);
      EXPECT_FALSE(a.value("ok", true)) << bad.dump();
      EXPECT_EQ(a["kind"], "badArgument") << bad.dump() << " -> " << a.dump();
    }
    g.finish();
  }
}

// With the window, a context thrown away in the background is made again on
// return and the game draws as before.
TEST(AppCommandProcess, WindowedContextLostInTheBackgroundIsMadeAgain) {
  if (windowless()) GTEST_SKIP() << "no display";
  GameProcess g({"--size", "640x360", "--host-config", "splash=false"}, "", false);
  g.send({{"op", "load"}, {"scene", "mainMenu"}});
  g.send({{"op", "frames"}, {"n", 3}});
  const json before = g.send({{"op", "stats"}});
  const json away = g.send({{"op", "app"}, {"event", "background"}, {"loseContext", true}});
  EXPECT_EQ(away["contextLost"], true) << away.dump();
  EXPECT_EQ(g.send({{"op", "screenshot"}, {"file", g.dataDir() + "/away.png"}})["kind"], "unavailable");
  const json back = g.send({{"op", "app"}, {"event", "foreground"}});
  EXPECT_EQ(back["contextLost"], false);
  g.send({{"op", "frames"}, {"n", 2}});
  const json after = g.send({{"op", "stats"}});
  EXPECT_EQ(after["contextRebuilds"], 1);
  EXPECT_EQ(after["drawsUi"], before["drawsUi"]);
  EXPECT_TRUE(g.send({{"op", "screenshot"}, {"file", g.dataDir() + "/back.png"}})["ok"]);
  g.finish();
}
