// RouteBot: a driver that plays a route level of "GamePlayScene" with the
// inputs a player has. It starts the level as the route list does (the level
// number in levelPlay.LevelNo1 and "CurrentLevels", then the scene load),
// reads the level's driving line, stops, fuel station and depot from the
// scene (RouteMap), and then, frame by frame, steers the bus along the line
// (pure pursuit on the bus's transform) through the vehicle input collector's
// automation input, slows for bends, stops and the depot, opens the door at
// each stop (asking for it with the dashboard's door button on the way in, or
// clicking the door button the bus script shows at the stop), waits for the
// passengers, and takes a free refill (or buys fuel) at the fuel station when
// the tank would not last to the end. It stops at the first of: the complete
// panel, the failed panel, the time-up panel, its own time limit.
//
// Made by tests, the autoplay runner and benchmarks on the main thread, with
// a current Runtime (and its physics world and UI event system) set up; it
// runs that runtime's frames itself, as fast as they compute.
#pragma once
#include "bot/RouteReport.h"

namespace bot {

struct BotOptions {
  double dt = 1.0 / 60.0;    // real seconds per frame
  float maxSeconds = 200.f;  // gives up after this much game time
  float cruise = 15.f;       // m/s on straight road
  bool askDoorEarly = true;  // ask for the door on the way in (else open it at the stop)
  bool log = false;          // progress lines to the log (stops, fuel, end)
  bool trace = false;        // with log: the bus's speed and place twice a second
  bool loadScene = true;     // false: play the route level of the "GamePlayScene" already loaded
};

class RouteBot {
 public:
  explicit RouteBot(BotOptions options = {}) : opt_(options) {}
  // Plays route level `level` (1 to 20) from the current state of the game:
  // statics and store as they are (a fresh store starts with 4000 fuel units).
  RouteReport play(int level);

 private:
  BotOptions opt_;
};

// RouteBot(options).play(level).
RouteReport playRoute(int level, const BotOptions& options = {});

}  // namespace bot
