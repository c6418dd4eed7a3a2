// BenchGame: the game as the executable runs it headless, on a throw-away data
// folder of its own (removed again at the end), for benchmarks that measure
// whole frames. Made on the benchmark's thread; owns the GameApp.
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "app/GameRegistry.h"
#include "frontend/levelPlay.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/store/Prefs.h"
#include "state/SaveKeys.h"

namespace bench {

inline constexpr double kFrameDt = 1.0 / 60.0;

class BenchGame {
 public:
  // `name` tells the data folders of different benchmarks apart; `host` is
  // the --host choice ("sim" or "none").
  explicit BenchGame(const std::string& name, const char* host = "sim") {
    eng::Log::setEcho(false);
    app::registerGame();
    eng::Registry::get().resetStatics();
    static std::atomic<int> made{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("bus-bench-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::remove_all(dir_);
    app::Options opt;
    opt.headless = true;
    opt.dataDir = dir_.string();
    opt.host = host;
    game_ = std::make_unique<app::GameApp>(opt);
    game_->start();
  }
  ~BenchGame() {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  eng::Runtime& rt() { return game_->runtime(); }
  app::GameApp& app() { return *game_; }

  // Starts route level n as the level list does and lets the bus go.
  void startRouteLevel(int n) {
    frontend::levelPlay::LevelNo1 = n;
    eng::Prefs::setInt(state::keys::CurrentLevels, n);
    rt().loadSceneNow("GamePlayScene");
    rt().frames(30, kFrameDt);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<app::GameApp> game_;
};

}  // namespace bench
