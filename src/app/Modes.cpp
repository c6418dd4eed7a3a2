/*
 * Chooses how a run proceeds and turns its outcome into the exit code. runMode starts the game,
 * then tries the window, automation, the bot and the plain loop in that order, so automation wins
 * when autoplay is also set.
 */
#include "app/Modes.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/AutomationServer.h"
#include "app/StopSignals.h"
#include "bot/Autoplay.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace app {

int runHeadless(GameApp& game) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!StopSignals::requested() && !eng::Application::quitRequested()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    auto now = clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // A long stall is cut short: 250 ms between frames advances the game by 0.1 s.
    game.frame(dt > 0.1 ? 0.1 : dt);
  }
  return 0;
}

int runMode(Options opt, WindowRunner windowed) {
  if (!opt.headless && !windowed) {
    eng::Log::info("this build has no window; running headless");
    // Must precede the construction of game, which copies opt and reads headless in start().
    opt.headless = true;
  }
  GameApp game(opt);
  if (!game.start()) return 1;
  // Declared after game, so it is destroyed first and its watchdog is joined while the store
  // object still exists.
  StopSignals stop(game.store());
  if (!opt.headless) return windowed(game, opt.automation);
  if (opt.automation) {
    eng::Log::info("automation on stdio");
    int rc = serveAutomation(std::cin, std::cout);
    game.shutdown();
    return rc;
  }
  if (opt.demo || !opt.autoplay.empty()) {
    // The bot plays in place of a player; the demo is route level 1. Its loop
    // ends at the end of the frame a stop signal arrives in.
    ExitOnStop exitOnStop(game.store());
    game.runtime().addSubsystem(&exitOnStop);
    int rc = bot::runAutoplay(opt.autoplay.empty() ? "route:1" : opt.autoplay);
    // Has to come before shutdown(), which destroys the runtime that runtime() dereferences.
    game.runtime().removeSubsystem(&exitOnStop);
    game.shutdown();
    return rc;
  }
  int rc = runHeadless(game);
  game.shutdown();
  return rc;
}

}  // namespace app
