// Cost of the layout editor's store writes. In custom mode the shown opacity
// and size sliders rewrite their keys every frame; the store only commits a
// frame that changed a value, in one transaction. These runs put one headless
// frame of the real editor screen (on a real store file, a throw-away folder)
// with the writes on against the same frame with the writes off:
//   WritesOff      default mode: the slider scripts return at once
//   WritesOnStill  custom mode, nothing moves: four keys rewritten unchanged
//   WritesOnSlider custom mode, the player moves the size slider every frame:
//                  a value changes, so every frame commits
//   WritesOnDrag   custom mode, a control is dragged every frame: its
//                  position is saved too, and every frame commits
// "fps" is frames per second of wall-clock time (the disk is the point);
// WritesRatio runs them back to back and reports each rate over the rate
// with the writes off.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "app/GameApp.h"
#include "app/GameRegistry.h"
#include "controls/buttonset.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

class Editor : public bench::BenchGame {
 public:
  Editor() : BenchGame("controls") {
    rt().loadSceneNow("controlLayout");
    rt().frames(70, kDt);  // control 8's sliders are shown after 1 s
    size8_ = eng::World::find("Canvas/Sliders/Size8")->getComponent<eng::Slider>();
  }
  void custom(bool on) { eng::Prefs::setFloat("Choice", on ? 0.f : 2.f); }
  void frame() { app().frame(kDt); }
  eng::Slider* size8() const { return size8_; }
  size_t commits() { return app().store().commits(); }

 private:
  eng::Slider* size8_ = nullptr;
};

void report(benchmark::State& st, size_t commits0, size_t commits1) {
  st.counters["fps"] = benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
  st.counters["commits/frame"] =
      static_cast<double>(commits1 - commits0) / static_cast<double>(std::max<int64_t>(1, st.iterations()));
}

void BM_EditorFrameWritesOff(benchmark::State& st) {
  Editor e;
  e.custom(false);
  e.frame();
  const size_t c0 = e.commits();
  for (auto _ : st) e.frame();
  report(st, c0, e.commits());
}

void BM_EditorFrameWritesOnStill(benchmark::State& st) {
  Editor e;
  e.custom(true);
  e.frame();
  const size_t c0 = e.commits();
  for (auto _ : st) e.frame();
  report(st, c0, e.commits());
}

void BM_EditorFrameWritesOnSlider(benchmark::State& st) {
  Editor e;
  e.custom(true);
  e.frame();
  const size_t c0 = e.commits();
  int k = 0;
  for (auto _ : st) {
    e.size8()->setValue(0.3f + 0.001f * static_cast<float>(k++ % 400));
    e.frame();
  }
  report(st, c0, e.commits());
}

void BM_EditorFrameWritesOnDrag(benchmark::State& st) {
  Editor e;
  e.custom(true);
  eng::GameObject* horn = eng::World::find("Canvas/Controls/Horn");
  const eng::Vec2 start = horn->getComponent<eng::RectTransform>()->screenPosition();
  eng::EventSystem* es = eng::EventSystem::current();
  es->queueDown(0, start);
  e.frame();
  const size_t c0 = e.commits();
  int k = 0;
  for (auto _ : st) {
    // Back and forth over 200 pixels, one pixel a frame, after the drag began.
    const int step = k++ % 400;
    const float x = static_cast<float>(step < 200 ? step : 400 - step);
    es->queueMove(0, start + eng::Vec2(20.f + x, 0.f));
    e.frame();
  }
  st.counters["dragging"] = ctl::buttonset::move ? 1 : 0;
  es->queueUp(0, start);
  e.frame();
  report(st, c0, e.commits());
}

// Off, on with nothing moving and on with the slider moving, in turns on one
// screen; the frame rates and their ratios to the rate with the writes off.
void BM_EditorWritesRatio(benchmark::State& st) {
  Editor e;
  constexpr int kFrames = 600;
  double secs[3] = {0, 0, 0};
  int k = 0;
  for (auto _ : st) {
    for (int pass = 0; pass < 3; ++pass) {
      e.custom(pass > 0);
      e.frame();
      const auto t0 = std::chrono::steady_clock::now();
      for (int f = 0; f < kFrames; ++f) {
        if (pass == 2) e.size8()->setValue(0.3f + 0.001f * static_cast<float>(k++ % 400));
        e.frame();
      }
      secs[pass] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
  }
  const double n = static_cast<double>(st.iterations()) * kFrames;
  st.counters["fps_off"] = n / secs[0];
  st.counters["fps_still"] = n / secs[1];
  st.counters["fps_slider"] = n / secs[2];
  st.counters["still/off"] = secs[0] / secs[1];
  st.counters["slider/off"] = secs[0] / secs[2];
}

}  // namespace

BENCHMARK(BM_EditorFrameWritesOff)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EditorFrameWritesOnStill)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EditorFrameWritesOnSlider)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EditorFrameWritesOnDrag)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EditorWritesRatio)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
