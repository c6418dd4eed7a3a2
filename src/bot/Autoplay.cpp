#include "bot/Autoplay.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "bot/RouteBot.h"
#include "platform/core/Log.h"
#include "state/LevelChain.h"

namespace bot {

std::optional<int> parseAutoplayLevel(const std::string& request) {
  const std::string prefix = "route:";
  if (request.compare(0, prefix.size(), prefix) != 0 || request.size() == prefix.size() || request.size() > prefix.size() + 2)
    return std::nullopt;
  int n = 0;
  for (size_t i = prefix.size(); i < request.size(); ++i) {
    if (request[i] < '0' || request[i] > '9') return std::nullopt;
    n = n * 10 + (request[i] - '0');
  }
  if (!LevelChain::isRoute(n)) return std::nullopt;
  return n;
}

int runAutoplay(const std::string& request) {
  const auto level = parseAutoplayLevel(request);
  if (!level) {
    eng::Log::error("autoplay: \"" + request + "\" is not a level to play; use route:N with N from 1 to " +
                   std::to_string(LevelChain::RouteLevels));
    return 1;
  }
  BotOptions opt;
  opt.log = true;
  const RouteReport r = playRoute(*level, opt);
  std::cout << "Route level " << r.level << ": " << r.result << "\n"
            << "  stops served:  " << r.stopsServed << " of " << r.stops << "\n"
            << "  passengers:    " << r.passengersIn << " got on, " << r.passengersOut << " got off\n"
            << "  fuel left:     " << r.fuelLeft << " units (" << r.refuels << " refuel" << (r.refuels == 1 ? "" : "s") << ")\n"
            << "  obstacle hits: " << r.hits << "\n";
  char buf[96];
  std::snprintf(buf, sizeof buf, "  time left:     %.1f s (drove %.1f s)\n", static_cast<double>(r.timeLeft),
                static_cast<double>(r.seconds));
  std::cout << buf << std::flush;
  return r.completed ? 0 : 1;
}

}  // namespace bot
