// The Door button of the driving controls: at a stop it opens the door there,
// as the stop's own prompt does; while driving it asks for the door at the
// next stop, which then opens as the bus arrives.
#include <gtest/gtest.h>

#include "GameProcess.h"

using apptest::GameProcess;
using nlohmann::json;

namespace {
json value(GameProcess& g, const json& req) { return g.send(req)["value"]; }
json statik(GameProcess& g, const char* name) { return value(g, {{"op", "static"}, {"name", name}}); }
// Comparing with true, instead of converting, makes an answer without a value count as false and
// not throw.
bool active(GameProcess& g, const char* path) {
  return value(g, {{"op", "get"}, {"path", path}, {"field", "active"}}) == true;
}
bool kinematic(GameProcess& g) {
  return value(g, {{"op", "get"}, {"path", "Bus"}, {"component", "RigidBody"}, {"field", "isKinematic"}}) == true;
}
}  // namespace

// Both cases end in the same state, checked once after the branches: passengers walking, prompt
// gone, no request pending. They differ in when the button is clicked, and so in what opens the
// door.
TEST(DoorButtonProcess, OpensTheDoorAtTheStopOrAsksForItWhileDriving) {
  struct Case {
    const char* what;
    bool pressAtTheStop;  // else pressed while driving, before the stop
  } cases[] = {{"pressed at the stop", true}, {"pressed while driving", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameProcess g({"--host-config", "splash=false,nativeLucency=false,inters=false,banner=false"});
    ASSERT_TRUE(g.send({{"op", "static"}, {"name", "levelPlay.LevelNo1"}, {"value", 1}})["ok"]);
    ASSERT_TRUE(g.send({{"op", "load"}, {"scene", "GamePlayScene"}})["ok"]);
    g.send({{"op", "frames"}, {"n", 5}});
    if (!c.pressAtTheStop) {
      // Clicked before any throttle is given, so the bus is not yet at the stop and the click can
      // only leave a request, seen in doorClikd one frame later.
      ASSERT_TRUE(g.send({{"op", "click"}, {"path", "Canvas/Controls/DoorRequest"}})["ok"]);
      g.send({{"op", "frames"}, {"n", 1}});
      EXPECT_EQ(statik(g, "trigger.doorClikd"), true);
    }
    ASSERT_TRUE(g.send({{"op", "drive"}, {"throttle", 1}})["ok"]);
    if (c.pressAtTheStop) {
      // The stop's prompt becoming active is the sign of arrival. The wait advances the game by
      // 0.1 seconds a step, for at most 20 seconds of game time.
      ASSERT_TRUE(g.send({{"op", "until"},
                          {"expr", {{"op", "get"}, {"path", "Canvas/HUD/DoorPick"}, {"field", "active"}}},
                          {"equals", true},
                          {"max_seconds", 20},
                          {"dt", 0.1}})["ok"]);
      g.send({{"op", "drive"}, {"throttle", 0}});
      EXPECT_TRUE(kinematic(g)) << "standing at the stop";
      json a = g.send({{"op", "click"}, {"path", "Canvas/Controls/DoorRequest"}});
      ASSERT_TRUE(a["ok"]) << a.dump();
      g.send({{"op", "frames"}, {"n", 1}});
    } else {
      // The button is not clicked again in this case and the throttle is never taken back, so
      // isMove can turn true only through the earlier request.
      ASSERT_TRUE(g.send({{"op", "until"},
                          {"expr", {{"op", "static"}, {"name", "trigger.isMove"}}},
                          {"equals", true},
                          {"max_seconds", 20},
                          {"dt", 0.1}})["ok"])
          << "the requested door opens as the bus arrives";
    }
    EXPECT_EQ(statik(g, "trigger.isMove"), true) << "the door opened and the passengers walk";
    EXPECT_FALSE(active(g, "Canvas/HUD/DoorPick"));
    // A request left standing would open the door at the following stop without a press.
    EXPECT_EQ(statik(g, "trigger.doorClikd"), false) << "no request is left for the next stop";
    // 5.5 seconds in steps of 0.1 pass the five-second hold with half a second to spare.
    g.send({{"op", "seconds"}, {"s", 5.5}, {"dt", 0.1}});
    EXPECT_FALSE(kinematic(g)) << "released five seconds after the door";
    g.finish();
  }
}
