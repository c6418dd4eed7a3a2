// ParkingBot: a driver that plays a parking level of "GameParking" with the
// inputs a player has. It starts the level as the parking list does (the level
// number in LevelSelection.LevelNo, then the scene load) or takes the level
// already loaded (when the chain arrived through a next button), reads the
// level's way in (its Guide legs: forward and reverse stretches ending in the
// target bay) from the scene, and then, frame by frame, follows each leg with
// pure pursuit from the rear axle through the vehicle input collector's
// automation input: forward legs with the gas pedal, reverse legs with the
// brake pedal after selecting reverse at a standstill (the automatic box's
// rule), slowing to a stop at the end of each leg and creeping into the bay
// until the level completes. It stops at the first of: the complete panel, the
// failed panel, the time-up panel, its own time limit.
//
// Made by tests, the autoplay runner and the chain player on the main thread,
// with a current Runtime (physics world and UI event system) set up.
#pragma once
#include <string>

namespace bot {

struct ParkingReport {
  int level = 0;
  bool completed = false;
  std::string result;      // "completed", or why not
  std::string finishedBy;  // "park" or "Finish" (what the target bay holds)
  int hits = 0;            // counted hits (Player.count going down, or a failing hit)
  int legs = 0, legsDriven = 0;
  float timeLeft = 0.f;  // seconds left on the countdown
  float seconds = 0.f;   // game time driven
  long frames = 0;
};

struct ParkingOptions {
  double dt = 1.0 / 60.0;
  float maxSeconds = 100.f;
  bool loadScene = true;  // false: play the level of the "GameParking" already loaded
  bool log = false;
  bool trace = false;  // with log: place, speed and leg once a second
};

ParkingReport playParking(int level, const ParkingOptions& options = {});

// "parking 7: completed (park), 0 hits, 41.3 s left, 48.7 s driven".
std::string summary(const ParkingReport& r);

}  // namespace bot
