/*
 * Plays levels with the bot from a short text request and prints a report on standard output. The
 * request is parsed into a kind and a level number, the kind picks the bot to run, and the bot's
 * report becomes both the printed lines and the exit code: 0 when completed, 1 otherwise. A
 * request that does not parse logs an error and also gives 1, with no bot started.
 */
#include "bot/Autoplay.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "bot/ChainPlay.h"
#include "bot/ParkingBot.h"
#include "bot/RouteBot.h"
#include "platform/core/Log.h"
#include "state/LevelChain.h"

namespace bot {

namespace autoplaycli {

// "prefix:N" with N from 1 to hi, or nullopt.
std::optional<int> numberAfter(const std::string& request, const std::string& prefix, int hi) {
  // At least one and at most two characters may follow the prefix: "route:12" passes, while
  // "route:" and "route:007" are refused. This keeps n at 99 or less, so the sum below cannot
  // overflow, and a limit above 99 could not be reached.
  if (request.compare(0, prefix.size(), prefix) != 0 || request.size() == prefix.size() ||
      request.size() > prefix.size() + 2)
    return std::nullopt;
  int n = 0;
  for (size_t i = prefix.size(); i < request.size(); ++i) {
    if (request[i] < '0' || request[i] > '9') return std::nullopt;
    // For "route:12" n becomes 1, then 1 * 10 + 2 = 12. A leading zero is harmless: "05" gives 5.
    n = n * 10 + (request[i] - '0');
  }
  // Zero passes the digit test and is refused here.
  if (n < 1 || n > hi) return std::nullopt;
  return n;
}

// The last line of a level's report; the exit code of the run (0: completed).
int endReport(float timeLeft, float seconds, bool completed) {
  // snprintf cuts a line that would not fit instead of writing past the buffer.
  char buf[96];
  std::snprintf(buf, sizeof buf, "  time left:     %.1f s (drove %.1f s)\n", static_cast<double>(timeLeft),
                static_cast<double>(seconds));
  // Flushed at once: the stop watchdog can end the process with _Exit, which does not write out
  // buffered stream text.
  std::cout << buf << std::flush;
  return completed ? 0 : 1;
}

// Prints the report whether or not the level was completed; only the exit code from endReport
// depends on it.
int playRouteLevel(int level) {
  BotOptions opt;
  opt.log = true;
  const RouteReport r = playRoute(level, opt);
  std::cout << "Route level " << r.level << ": " << r.result << "\n"
            << "  stops served:  " << r.stopsServed << " of " << r.stops << "\n"
            << "  passengers:    " << r.passengersIn << " got on, " << r.passengersOut << " got off\n"
            << "  fuel left:     " << r.fuelLeft << " units (" << r.refuels << " refuel" << (r.refuels == 1 ? "" : "s")
            << ")\n"
            << "  obstacle hits: " << r.hits << "\n";
  return endReport(r.timeLeft, r.seconds, r.completed);
}

int playParkingLevel(int level) {
  ParkingOptions opt;
  opt.log = true;
  // Only the variable's presence counts, so setting it to 0 turns the trace on too.
  opt.trace = std::getenv("BUS_BOT_TRACE") != nullptr;
  const ParkingReport r = playParking(level, opt);
  // A completed run prints one leg more than legsDriven: with 2 counted and 3 in the level it
  // shows 3 of 3. A run that fails shows the plain count, and a dash for what finished it.
  std::cout << "Parking level " << r.level << ": " << r.result << "\n"
            << "  finished by:   " << (r.completed ? r.finishedBy : std::string("-")) << "\n"
            << "  legs driven:   " << r.legsDriven + (r.completed ? 1 : 0) << " of " << r.legs << "\n"
            << "  hits:          " << r.hits << "\n";
  return endReport(r.timeLeft, r.seconds, r.completed);
}

// Each line is printed and flushed from the callback as playChain hands it over, so progress shows
// while the chain is still running; the summary follows when it returns.
int playWholeChain() {
  const ChainReport r = playChain([](const ChainLine& l) { std::cout << describe(l) << std::endl; });
  std::cout << "Chain: " << r.result << "\n"
            << "  resident memory after level 3: " << r.residentAfterThird << " kB, at the end: " << r.residentAtEnd
            << " kB\n"
            << std::flush;
  return r.completed ? 0 : 1;
}

}  // namespace autoplaycli

// Accepts route requests alone; a parking level or the chain gives nullopt here, though
// parseAutoplay takes them.
std::optional<int> parseAutoplayLevel(const std::string& request) {
  return autoplaycli::numberAfter(request, "route:", state::LevelChain::RouteLevels);
}

// The chain carries level 0, which runAutoplay does not read. The prefixes differ, so at most one
// of the two numbered forms can match, each against its own limit.
std::optional<AutoplayRequest> parseAutoplay(const std::string& request) {
  if (request == "chain") return AutoplayRequest{AutoplayRequest::Chain, 0};
  if (auto n = autoplaycli::numberAfter(request, "route:", state::LevelChain::RouteLevels))
    return AutoplayRequest{AutoplayRequest::Route, *n};
  if (auto n = autoplaycli::numberAfter(request, "parking:", state::LevelChain::ParkingLevels))
    return AutoplayRequest{AutoplayRequest::Parking, *n};
  return std::nullopt;
}

int runAutoplay(const std::string& request) {
  const auto req = parseAutoplay(request);
  if (!req) {
    eng::Log::error("autoplay: \"" + request + "\" is not a level to play; use route:N (N from 1 to " +
                    std::to_string(state::LevelChain::RouteLevels) + "), parking:N (1 to " +
                    std::to_string(state::LevelChain::ParkingLevels) + ") or chain");
    return 1;
  }
  switch (req->kind) {
    case AutoplayRequest::Route: return autoplaycli::playRouteLevel(req->level);
    case AutoplayRequest::Parking: return autoplaycli::playParkingLevel(req->level);
    case AutoplayRequest::Chain: return autoplaycli::playWholeChain();
  }
  // Reached only if kind holds none of the three values above; it counts as a failed run.
  return 1;
}

}  // namespace bot
