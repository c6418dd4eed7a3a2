/*
 * Formats a finished report as one line of text for the log.
 */
#include "bot/RouteReport.h"

#include <cstdio>

namespace bot {

std::string summary(const RouteReport& r) {
  char buf[320];
  // snprintf cuts off a line too long for the buffer, so a long result text cannot overrun it.
  std::snprintf(buf, sizeof buf,
                "route %d: %s, %d/%d stops served, %d passengers in, %d out, %d refuel%s, %d hit%s, fuel %d, "
                "%.1f s left, %.1f s driven",
                r.level, r.result.c_str(), r.stopsServed, r.stops, r.passengersIn, r.passengersOut, r.refuels,
                r.refuels == 1 ? "" : "s", r.hits, r.hits == 1 ? "" : "s", r.fuelLeft, static_cast<double>(r.timeLeft),
                static_cast<double>(r.seconds));
  return buf;
}

}  // namespace bot
