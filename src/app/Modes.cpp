#include "app/Modes.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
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

namespace {

// A save folder of its own for a run of the bot: its levels, coins and unlocks
// are the bot's, not the player's. Made under the system's temporary folder and
// removed when the run ends.
class ScratchDataDir {
 public:
  ScratchDataDir() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "bus-game-bot-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
  }
  ~ScratchDataDir() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

int runMode(Options opt, WindowRunner windowed) {
  std::optional<ScratchDataDir> scratch;
  if ((opt.demo || !opt.autoplay.empty()) && opt.dataDir.empty()) {
    scratch.emplace();
    if (scratch->path().empty()) {
      eng::Log::error("cannot make a scratch save folder for the bot; give one with --data-dir");
      return 1;
    }
    opt.dataDir = scratch->path().string();
    eng::Log::info("the bot saves into a scratch folder (" + opt.dataDir +
                   ", removed at the end); --data-dir keeps its saves");
  }
  if (!opt.headless && !windowed) {
    eng::Log::info("this build has no window; running headless");
    opt.headless = true;
  }
  GameApp game(opt);
  if (!game.start()) return 1;
  // Headless under automation, the watchdog waits for the first frame the
  // lines step: answering lines alone cannot get stuck the way a frame can.
  const bool linesOnly = opt.headless && opt.automation;
  StopSignals stop(game.store(), !linesOnly);
  if (!opt.headless) return windowed(game, opt.automation);
  if (opt.automation) {
    eng::Log::info("automation on stdio");
    WatchFromFirstFrame watchFrames(stop);
    game.runtime().addSubsystem(&watchFrames);
    int rc = serveAutomation(std::cin, std::cout);
    game.runtime().removeSubsystem(&watchFrames);
    game.shutdown();
    return rc;
  }
  if (opt.demo || !opt.autoplay.empty()) {
    // The bot plays in place of a player; the demo is route level 1. Its loop
    // ends at the end of the frame a stop signal arrives in.
    ExitOnStop exitOnStop(game.store());
    game.runtime().addSubsystem(&exitOnStop);
    int rc = bot::runAutoplay(opt.autoplay.empty() ? "route:1" : opt.autoplay);
    game.runtime().removeSubsystem(&exitOnStop);
    game.shutdown();
    return rc;
  }
  int rc = runHeadless(game);
  game.shutdown();
  return rc;
}

}  // namespace app
