// Costs of the route scene: one headless frame of the largest route level
// (route 20: five stops, the most obstacles and scenery) with the bus rolling
// along its first straight, and loading the whole scene with its twenty levels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "app/GameApp.h"
#include "app/GameRegistry.h"
#include "frontend/levelPlay.h"
#include "missions/GameControl.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/physics/VehicleController.h"
#include "platform/physics/VehicleInput.h"
#include "platform/store/Prefs.h"
#include "state/SaveKeys.h"
#include "world/OilTankScript.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kLargest = 20;

// Route level 20 on the headless game, kept going for as long as a benchmark runs.
class RouteGame : public bench::BenchGame {
 public:
  explicit RouteGame(const char* host = "sim") : BenchGame("route", host) {}
  void startLevel(int n) { startRouteLevel(n); }

  // Keeps the level going however long the benchmark runs: fuel and countdown
  // topped up (the controller is found once: a search of the scene every frame
  // would cost more than the frame).
  void topUp() {
    OilTankScript::counter = 4000;
    if (!control_) control_ = eng::Handle<GameControl>(eng::World::findObjectOfType<GameControl>());
    if (GameControl* gc = control_.get()) gc->timer = 90.f;
  }

 private:
  eng::Handle<GameControl> control_;
};

eng::VehicleInput* busInput() {
  eng::GameObject* bus = eng::World::findWithTag("Player");
  auto* vc = bus ? bus->getComponent<eng::VehicleController>() : nullptr;
  return vc ? vc->input() : nullptr;
}

// The bus rolling gently down the first straight of route 20; it is put back
// at the start every few seconds so that it never leaves the road.
void routeFrameDriving(benchmark::State& st, const char* host) {
  RouteGame g(host);
  g.startLevel(kLargest);
  eng::GameObject* bus = eng::World::findWithTag("Player");
  eng::GameObject* start = eng::World::find("Levels/Level20/Start");
  eng::VehicleInput* in = busInput();
  if (!bus || !start || !in) {
    st.SkipWithError("route 20 did not start");
    return;
  }
  in->setAutomation(0.f, 0.35f, 0.f, false);
  long n = 0;
  for (auto _ : st) {
    g.rt().frame(kDt);
    g.topUp();
    if (++n % 120 == 0) {  // two seconds: about 15 m, still before the first stop
      bus->transform().setPosition(start->transform().position());
      bus->transform().setRotation(start->transform().rotation());
    }
  }
  st.SetItemsProcessed(st.iterations());
}
void BM_RouteFrameDriving(benchmark::State& st) { routeFrameDriving(st, "sim"); }
BENCHMARK(BM_RouteFrameDriving)->Unit(benchmark::kMicrosecond);
// The same frame without a host application (--host none).
void BM_RouteFrameDrivingNoHost(benchmark::State& st) { routeFrameDriving(st, "none"); }
BENCHMARK(BM_RouteFrameDrivingNoHost)->Unit(benchmark::kMicrosecond);

// Loading "GamePlayScene" with route 20 in play: every level built from its
// file, the driving screen, the bus and its passengers.
void BM_RouteSceneLoad(benchmark::State& st) {
  RouteGame g;
  levelPlay::LevelNo1 = kLargest;
  eng::Prefs::setInt(keys::CurrentLevels, kLargest);
  for (auto _ : st) {
    g.rt().loadSceneNow("GamePlayScene");
    st.PauseTiming();
    g.rt().loadSceneNow("GameParking");
    st.ResumeTiming();
  }
}
BENCHMARK(BM_RouteSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
