// A fresh game for each test: a temporary data folder (an empty store), every
// static field back to its value at program start, and the game as the
// executable runs it headless (its registrations, physics world, UI event
// system and simulated host), started in its boot scene. Tests load
// "GamePlayScene" as the level list would.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/GameRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/EventSystem.h"

namespace bottest {

// The bodies the level tables play: every body of the selection ring; the
// sanitizer build, many times slower, plays the city bus only.
inline std::vector<int> bodiesToPlay() {
#if defined(__SANITIZE_ADDRESS__)
  return {0};
#else
  std::vector<int> all;
  for (int k = 0; k < 3; ++k) all.push_back(k);
  return all;
#endif
}

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::setEcho(false);
    app::registerGame();  // before the reset: statics remember their start value when registered
    eng::Registry::get().resetStatics();
    eng::MaterialLibrary::reset();
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("bus-bot-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    app::Options opt;
    opt.headless = true;
    opt.dataDir = dir_.string();
    game_ = std::make_unique<app::GameApp>(opt);
    ASSERT_TRUE(game_->start());
    ASSERT_NE(eng::PhysicsWorld::current(), nullptr);
    ASSERT_NE(eng::EventSystem::current(), nullptr);
  }
  void TearDown() override {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  eng::Runtime& rt() { return game_->runtime(); }

  std::filesystem::path dir_;
  std::unique_ptr<app::GameApp> game_;
};

}  // namespace bottest
