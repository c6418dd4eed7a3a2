// Costs of the runtime's frame: behaviours, routines, and start-up of the game.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameApp.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"

namespace {

struct Spinner : eng::Behaviour {
  float angle = 0;
  void onFrame() override { angle += 0.5f; }
};

}  // namespace

// Baseline: the same work through a plain loop of virtual calls. The classes
// live outside the anonymous namespace and the override is kept out of line,
// so that the compiler cannot see every class of the hierarchy and turn the
// calls into inlined code: the runtime's loop makes real calls too.
namespace benchbase {
struct Base {
  virtual ~Base() = default;
  virtual void tick() = 0;
};
struct Plain : Base {
  float angle = 0;
  [[gnu::noinline]] void tick() override { angle += 0.5f; }
};
}  // namespace benchbase

namespace {

void BM_PlainVirtualLoop(benchmark::State& st) {
  std::vector<std::unique_ptr<benchbase::Base>> v;
  for (int i = 0; i < 10000; ++i) v.push_back(std::make_unique<benchbase::Plain>());
  for (auto _ : st) {
    for (auto& b : v) b->tick();
    benchmark::ClobberMemory();
  }
  st.SetItemsProcessed(st.iterations() * 10000);
}
BENCHMARK(BM_PlainVirtualLoop);

// The first baseline: classes the compiler sees whole, so that it inlines the
// calls and the loop is a plain loop over the data (no calls at all).
struct InlBase {
  virtual ~InlBase() = default;
  virtual void tick() = 0;
};
struct InlPlain : InlBase {
  float angle = 0;
  void tick() override { angle += 0.5f; }
};

void BM_PlainLoopInlined(benchmark::State& st) {
  std::vector<std::unique_ptr<InlBase>> v;
  for (int i = 0; i < 10000; ++i) v.push_back(std::make_unique<InlPlain>());
  for (auto _ : st) {
    for (auto& b : v) b->tick();
    benchmark::ClobberMemory();
  }
  st.SetItemsProcessed(st.iterations() * 10000);
}
BENCHMARK(BM_PlainLoopInlined);

// The same inlined loop over objects the size of the frame benchmark's
// behaviour (its own hierarchy, so that the loop above stays fully inlined),
// laid out one after another as the component pool lays out behaviours: what
// the frame costs for this much memory, before any book-keeping.
struct SizedBase {
  virtual ~SizedBase() = default;
  virtual void tick() = 0;
};
struct SizedPlain : SizedBase {
  char rest[sizeof(Spinner) - sizeof(void*) - sizeof(float)] = {};
  float angle = 0;
  void tick() override { angle += 0.5f; }
};
static_assert(sizeof(SizedPlain) == sizeof(Spinner));

void BM_PlainLoopInlinedBehaviourSized(benchmark::State& st) {
  const auto n = static_cast<size_t>(st.range(0));
  std::vector<SizedPlain> store(n);
  std::vector<SizedBase*> v;
  for (auto& o : store) v.push_back(&o);
  for (auto _ : st) {
    for (auto* b : v) b->tick();
    benchmark::ClobberMemory();
  }
  st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(n));
}
// At the sizes of the frame benchmarks below: past the caches, the raw cost
// per object grows too.
BENCHMARK(BM_PlainLoopInlinedBehaviourSized)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FrameWith10000Behaviours(benchmark::State& st) {
  eng::Log::setEcho(false);
  eng::Runtime rt;
  rt.newEmptyScene("Bench");
  for (int i = 0; i < 10000; ++i) eng::World::create("s")->addComponent<Spinner>();
  rt.frames(3, 1.0 / 60);  // started; non-overridden hooks learned
  for (auto _ : st) rt.frame(1.0 / 60);
  st.SetItemsProcessed(st.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Behaviours);

// The same frame at other sizes: the cost per behaviour should not grow.
void BM_FrameWithBehaviours(benchmark::State& st) {
  eng::Log::setEcho(false);
  eng::Runtime rt;
  rt.newEmptyScene("Bench");
  const int n = static_cast<int>(st.range(0));
  for (int i = 0; i < n; ++i) eng::World::create("s")->addComponent<Spinner>();
  rt.frames(3, 1.0 / 60);
  for (auto _ : st) rt.frame(1.0 / 60);
  st.SetItemsProcessed(st.iterations() * n);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(100000);

struct Sleeper : eng::Behaviour {
  long wakes = 0;
  eng::Routine loop() {
    for (;;) {
      co_await eng::NextFrame();
      ++wakes;
    }
  }
};

void BM_Resume10000RoutinesPerFrame(benchmark::State& st) {
  eng::Log::setEcho(false);
  eng::Runtime rt;
  rt.newEmptyScene("Bench");
  auto* s = eng::World::create("s")->addComponent<Sleeper>();
  for (int i = 0; i < 10000; ++i) s->startRoutine(s->loop());
  for (auto _ : st) rt.frame(1.0 / 60);
  st.SetItemsProcessed(st.iterations() * 10000);
}
BENCHMARK(BM_Resume10000RoutinesPerFrame);

void BM_Waiting10000RoutinesPerFrame(benchmark::State& st) {
  eng::Log::setEcho(false);
  eng::Runtime rt;
  rt.newEmptyScene("Bench");
  struct W : eng::Behaviour {
    eng::Routine wait() { co_await eng::WaitSeconds(1e9f); }
  };
  auto* s = eng::World::create("s")->addComponent<W>();
  for (int i = 0; i < 10000; ++i) s->startRoutine(s->wait());
  for (auto _ : st) rt.frame(1.0 / 60);
  st.SetItemsProcessed(st.iterations() * 10000);
}
BENCHMARK(BM_Waiting10000RoutinesPerFrame);

void BM_GameStartToFirstFrameInProcess(benchmark::State& st) {
  eng::Log::setEcho(false);
  auto dir = std::filesystem::temp_directory_path() / "bus-bench-start";
  for (auto _ : st) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    app::GameApp g(o);
    g.start();
    g.frame(1.0 / 60);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameStartToFirstFrameInProcess)->Unit(benchmark::kMillisecond);

// The whole program: exec, start-up, first frame, answer, exit.
void BM_GameProcessToFirstFrame(benchmark::State& st) {
  auto dir = std::filesystem::temp_directory_path() / "bus-bench-proc";
  std::filesystem::create_directories(dir);
  const std::string cmd = std::string("printf '{\"op\":\"frames\",\"n\":1}\\n' | ") + BUS_GAME_EXE +
                          " --headless --automation stdio --data-dir " + dir.string() + " >/dev/null 2>&1";
  for (auto _ : st) {
    int rc = std::system(cmd.c_str());
    if (rc != 0) st.SkipWithError("bus-game failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameProcessToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
