// Autoplay: the command-line face of the bot. runAutoplay("route:N") lets the
// bot play route level N in the running game (the current Runtime, set up by
// the runner with its physics world and UI event system), prints a short
// account of it on standard output and answers 0 when the level was completed,
// 1 otherwise (also for a request it does not understand, with an error line).
// Called by the executable for --autoplay and --demo, on the main thread.
#pragma once
#include <optional>
#include <string>

namespace bot {

int runAutoplay(const std::string& request);
// The route level of a request "route:N" (N from 1 to 20), or nullopt.
std::optional<int> parseAutoplayLevel(const std::string& request);

}  // namespace bot
