// Cost of the physics step in a route level: a 2 km road of 200 static boxes
// on a ground box, 50 trigger volumes along it and 20 kerb posts, with the
// six-wheel bus driving down the road (the km/h counter shows at what speed). "BusFrame" is one
// frame of 0.02 s (the bus's physics-step hook, one world step with contact
// and trigger delivery, the wheel and sound update); "WorldStep" is the world
// step of the same level without the bus; "Raycast" one downward ray onto the
// road. Needs only the runtime and the physics folder.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TestBus.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleRegistration.h"

namespace {

using eng::Vec3;

struct Level {
  std::unique_ptr<eng::PhysicsWorld> physics;
  std::unique_ptr<eng::Runtime> rt;
  phystest::Bus bus;

  explicit Level(bool withBus) {
    eng::Log::setEcho(false);
    eng::registerPhysicsTypes(eng::Registry::get());
    eng::registerVehicleTypes(eng::Registry::get());
    physics = std::make_unique<eng::PhysicsWorld>();
    rt = std::make_unique<eng::Runtime>();
    rt->addSubsystem(physics.get());
    rt->newEmptyScene("BenchLevel");
    phystest::makeGround(4000);
    for (int i = 0; i < 200; ++i)
      phystest::makeBox("Road", Vec3(0, -0.05f, 5.f + 10.f * static_cast<float>(i)), Vec3(9, 0.2f, 10));
    for (int i = 0; i < 50; ++i)
      phystest::makeBox("Stop", Vec3(0, 1.5f, 20.f + 40.f * static_cast<float>(i)), Vec3(8, 3, 4), true,
                        i % 2 ? "pick" : "dropPAs");
    for (int i = 0; i < 20; ++i)
      phystest::makeBox("Post", Vec3(6, 1, 50.f + 100.f * static_cast<float>(i)), Vec3(0.3f, 2, 0.3f), false, "Damage");
    if (withBus) {
      bus = phystest::makeBus(Vec3(0, 0, 10));
      rt->frames(25, 0.02);
      bus.vc->input()->setAutomation(0, 1, 0, false);
      while (bus.vc->speed() < 50) rt->frame(0.02);
      bus.vc->input()->setAutomation(0, 0.35f, 0, false);
    } else {
      rt->frames(5, 0.02);
    }
  }
  ~Level() { rt.reset(); }
};

void BM_BusFrame(benchmark::State& state) {
  Level level(true);
  for (auto _ : state) {
    level.rt->frame(0.02);
    if (level.bus.root->transform().position().z > 1900) {  // back to the start of the road
      state.PauseTiming();
      level.bus.root->transform().setPosition(Vec3(0, level.bus.root->transform().position().y, 30));
      level.rt->frame(0.02);
      state.ResumeTiming();
    }
  }
  state.counters["objects"] = level.physics->objectCount();
  state.counters["km/h"] = level.bus.vc->speed();
}
BENCHMARK(BM_BusFrame)->Unit(benchmark::kMicrosecond);

void BM_WorldStep(benchmark::State& state) {
  Level level(false);
  for (auto _ : state) level.physics->step(0.02f);
  state.counters["objects"] = level.physics->objectCount();
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  Level level(false);
  eng::RaycastHit hit;
  float z = 0;
  for (auto _ : state) {
    z = z > 1990 ? 0 : z + 7.3f;
    benchmark::DoNotOptimize(level.physics->raycast(Vec3(1, 5, z), Vec3(0, -1, 0), 10, &hit));
  }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
