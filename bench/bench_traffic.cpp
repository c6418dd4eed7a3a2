// What traffic costs: one headless frame of route 20 (the largest route
// level) with the bus rolling along its first straight, without traffic and
// with 50 traffic vehicles (kinematic bodies driven by PathMover along the
// road's driving line, in both lanes). In both, a prop switches a trigger
// volume off and on every 10 frames (as guide volumes, mover waypoints and
// walkers do), which makes the physics take in a change. Quote the ratio of
// the two frame times: BM_RouteTraffic/50 over BM_RouteTraffic/0.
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
#include "platform/physics/Collider.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/Prefs.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "state/SaveKeys.h"
#include "world/OilTankScript.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kLevel = 20;

class TrafficGame : public bench::BenchGame {
 public:
  TrafficGame() : BenchGame("traffic") {}
  void startLevel(int n) { startRouteLevel(n); }
  // Keeps the level going however long the benchmark runs: fuel and countdown topped up.
  static void topUp(mission::GameControl* gc) {
    world::OilTankScript::counter = 4000;
    if (gc) gc->timer = 90.f;
  }
};

// `count` vehicles spread along the level's driving line, every other one in
// the other lane going the other way.
void addTraffic(eng::GameObject* level, int count) {
  eng::GameObject* route = level->findChild("Route");
  if (!route || route->childCount() < 8) return;
  const size_t points = route->childCount();
  eng::GameObject* traffic = eng::World::create("BenchTraffic", level);
  std::vector<eng::GameObject*> wps, back;
  for (size_t i = 0; i < points; i += 2) wps.push_back(route->child(i));
  for (size_t i = wps.size(); i-- > 0;) back.push_back(wps[i]);
  for (int k = 0; k < count; ++k) {
    const bool oncoming = k % 2 == 1;
    const auto& path = oncoming ? back : wps;
    const size_t at = static_cast<size_t>(k) * path.size() / static_cast<size_t>(count);
    eng::GameObject* car = eng::World::create("car" + std::to_string(k), traffic);
    car->setTag("Car");
    car->transform().setPosition(path[at]->transform().position() + eng::Vec3(0, 0.8f, 0));
    auto* rb = car->addComponent<eng::RigidBody>();
    rb->isKinematic = true;
    car->addComponent<eng::BoxCollider>()->size = {2.f, 1.5f, 4.4f};
    auto* m = car->addComponent<eng::PathMover>();
    for (auto* w : path) m->waypoints.emplace_back(w);
    m->current = static_cast<int>(std::min(at + 1, path.size() - 1));
    m->laneOffset = oncoming ? 5.f : 0.f;  // the driving line is the right lane; the left one is 5 m over
    m->speed = 9.f;
    m->atEnd = "restart";
  }
}

void BM_RouteTraffic(benchmark::State& st) {
  TrafficGame g;
  g.startLevel(kLevel);
  eng::GameObject* level = eng::World::find("Levels/Level20");
  eng::GameObject* bus = eng::World::findWithTag("Player");
  eng::GameObject* start = eng::World::find("Levels/Level20/Start");
  auto* vc = bus ? bus->getComponent<eng::VehicleController>() : nullptr;
  if (!level || !bus || !start || !vc) {
    st.SkipWithError("route 20 did not start");
    return;
  }
  addTraffic(level, static_cast<int>(st.range(0)));
  auto* gc = eng::World::findObjectOfType<mission::GameControl>();
  // A guide volume that a prop switches off and on.
  eng::GameObject* blink = eng::World::create("BenchBlink", level);
  blink->transform().setPosition({0, -50, 0});
  blink->addComponent<eng::BoxCollider>()->isTrigger = true;
  g.rt().frames(5, kDt);
  vc->input()->setAutomation(0.f, 0.35f, 0.f, false);
  auto* body = bus->getComponent<eng::RigidBody>();
  const eng::Vec3 speed = body ? body->velocity() : eng::Vec3(0.f);
  long n = 0;
  for (auto _ : st) {
    g.rt().frame(kDt);
    TrafficGame::topUp(gc);
    ++n;
    if (n % 10 == 0) blink->setActive(!blink->activeSelf());
    if (n % 120 == 0) {  // back to the start at the speed it set out with (as the route frame does)
      bus->transform().setPosition(start->transform().position());
      bus->transform().setRotation(start->transform().rotation());
      if (body) {
        body->setVelocity(speed);
        body->setAngularVelocity(eng::Vec3(0.f));
      }
    }
  }
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_RouteTraffic)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
