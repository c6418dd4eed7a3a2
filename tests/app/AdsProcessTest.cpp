// Rewarded videos end to end through the automation protocol, the way a
// player meets them: the route countdown runs out, the time-up panel offers
// extra time for a video, the simulated native SDK plays it while the game
// stands still, and the reward arrives once.
#include <gtest/gtest.h>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

namespace {

json timeScale(GameProcess& g) { return g.send({{"op", "time"}})["timeScale"]; }
double timer(GameProcess& g) {
  return g.send({{"op", "get"}, {"component", "GameControl"}, {"field", "timer"}})["value"].get<double>();
}
bool panelActive(GameProcess& g) {
  return g.send({{"op", "get"}, {"path", "Canvas/Panels/addTime"}, {"field", "active"}})["value"].get<bool>();
}

// Route level 1 with its countdown about to run out.
void toTimeUp(GameProcess& g) {
  ASSERT_TRUE(g.send({{"op", "seconds"}, {"s", 1.0}})["ok"]);  // login
  ASSERT_TRUE(g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 1}})["ok"]);
  json a = g.send({{"op", "load"}, {"scene", "GamePlayScene"}});
  ASSERT_TRUE(a["ok"]) << a.dump();
  ASSERT_TRUE(g.send({{"op", "set"}, {"component", "GameControl"}, {"field", "timer"}, {"value", 0.2}})["ok"]);
  g.send({{"op", "seconds"}, {"s", 0.5}});
  ASSERT_TRUE(panelActive(g));
  ASSERT_EQ(timeScale(g), 0);
}

}  // namespace

TEST(AdsProcess, ExtraTimeVideoRewardsOnceAndResumes) {
  GameProcess g({"--host-config", "splash=false,videoSeconds=3"});
  toTimeUp(g);
  const size_t sentBefore = g.send({{"op", "host.sent"}})["next"].get<size_t>();
  json a =
      g.send({{"op", "call"}, {"path", "Canvas/Panels/addTime"}, {"component", "AddTime1"}, {"method", "AdsTime"}});
  ASSERT_TRUE(a["ok"]) << a.dump();
  g.send({{"op", "frames"}, {"n", 5}});
  EXPECT_EQ(timeScale(g), 0) << "the game stands still while the video plays";
  json sent = g.send({{"op", "host.sent"}, {"since", sentBefore}});
  bool asked = false;
  for (auto& m : sent["messages"]) asked = asked || m["type"] == 5;
  EXPECT_TRUE(asked) << sent.dump();
  // The simulated video ends by itself after its seconds of real time.
  a = g.send({{"op", "until"}, {"expr", {{"op", "time"}}}, {"equals", 1}, {"max_seconds", 8}});
  ASSERT_TRUE(a["ok"]) << a.dump();
  const double t = timer(g);
  EXPECT_GT(t, 115.0);
  EXPECT_LE(t, 120.0);
  EXPECT_FALSE(panelActive(g));
  g.send({{"op", "seconds"}, {"s", 2.0}});
  EXPECT_LT(timer(g), t) << "the countdown runs again";
  EXPECT_GT(timer(g), 110.0) << "the reward came once";
  EXPECT_EQ(g.send({{"op", "prefs.get"}, {"key", "AdsNum"}, {"type", "int"}})["value"], 1);
  g.finish();
}

TEST(AdsProcess, VideoClosedEarlyGivesNoExtraTime) {
  GameProcess g({"--host-config", "splash=false,videoSeconds=3"});
  toTimeUp(g);
  ASSERT_TRUE(g.send(
      {{"op", "call"}, {"path", "Canvas/Panels/addTime"}, {"component", "AddTime1"}, {"method", "AdsTime"}})["ok"]);
  g.send({{"op", "frames"}, {"n", 5}});
  ASSERT_TRUE(g.send({{"op", "host.video"}, {"reward", false}})["ok"]);
  g.send({{"op", "frames"}, {"n", 5}});
  EXPECT_LT(timer(g), 1.0);
  EXPECT_EQ(g.send({{"op", "prefs.get"}, {"key", "AdsNum"}, {"type", "int"}})["value"], 0);
  EXPECT_EQ(g.send({{"op", "host.video"}, {"reward", true}})["kind"], "unavailable");
  g.finish();
}
