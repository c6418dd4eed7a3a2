// RouteReport: what happened when the bot played one route level: how many
// stops it served and passengers it moved, the fuel and countdown left, and
// how the level ended. Filled by RouteBot; a value type.
#pragma once
#include <string>

namespace bot {

struct RouteReport {
  int level = 0;
  int stopsServed = 0;     // stops at which the bot opened the door
  int passengersIn = 0;    // waiting passengers who reached the bus
  int passengersOut = 0;   // seated passengers who got off
  int fuelLeft = 0;        // fuel units in the tank at the end
  float timeLeft = 0.f;    // seconds left on the level's countdown
  bool completed = false;  // the bus reached the end of the route ("park")
  std::string result;      // "completed", or why not ("failed: ...", "time up", ...)
  // More detail for tests and the account.
  int stops = 0;        // stops on the route
  int refuels = 0;      // fuel taken at the station (free refills or purchases)
  int hits = 0;         // counted contacts with obstacles
  float seconds = 0.f;  // game time the bot drove
  long frames = 0;      // frames it played
};

// One line for people: "route 5: completed, 3/3 stops, 2 in, 2 out, fuel 1840, 21.3 s left".
std::string summary(const RouteReport& r);

}  // namespace bot
