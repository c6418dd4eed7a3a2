// Autoplay: the command-line face of the bot. runAutoplay lets the bot play in
// the running game (the current Runtime, set up by the runner with its physics
// world and UI event system): "route:N" route level N, "parking:N" parking
// level N, "chain" the whole chain of 35 levels from route level 1 through
// the next buttons. It prints a short account on standard output (one line
// per level for the chain) and answers 0 when everything asked for was
// completed, 1 otherwise (also for a request it does not understand, with an
// error line). Called by the executable for --autoplay and --demo, on the main thread.
#pragma once
#include <optional>
#include <string>

namespace bot {

struct AutoplayRequest {
  enum Kind { Route, Parking, Chain } kind;
  int level;  // 0 for the chain
};

int runAutoplay(const std::string& request);
std::optional<AutoplayRequest> parseAutoplay(const std::string& request);
// The route level of a request "route:N" (N from 1 to 20), or nullopt.
std::optional<int> parseAutoplayLevel(const std::string& request);

}  // namespace bot
