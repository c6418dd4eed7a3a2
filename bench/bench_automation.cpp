// The automation reader cutting its input into lines: one line of 300 MB
// arriving in reads of 64 kB (as a pipe delivers it), and many short lines in
// the same reads, against a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/AutomationServer.h"

namespace {

constexpr size_t kRead = 65536;

void feed(benchmark::State& st, const std::string& input) {
  for (auto _ : st) {
    app::LineSplitter s;
    std::string line;
    size_t lines = 0;
    for (size_t at = 0; at < input.size(); at += kRead) {
      s.append(input.data() + at, std::min(kRead, input.size() - at));
      while (s.next(line)) ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(input.size()));
}

void BM_OneHugeLine(benchmark::State& st) {
  std::string input(static_cast<size_t>(st.range(0)) << 20, 'x');
  input.back() = '\n';
  feed(st, input);
}
BENCHMARK(BM_OneHugeLine)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_ShortLines(benchmark::State& st) {
  std::string input;
  while (input.size() < (30u << 20)) input += "{\"op\":\"frame\",\"n\":1}\n";
  feed(st, input);
}
BENCHMARK(BM_ShortLines)->Unit(benchmark::kMillisecond);

// The bytes copied once, the floor under any reader.
void BM_CopyOnly(benchmark::State& st) {
  const std::string input(300u << 20, 'x');
  for (auto _ : st) {
    std::string buf;
    for (size_t at = 0; at < input.size(); at += kRead)
      buf.append(input.data() + at, std::min(kRead, input.size() - at));
    benchmark::DoNotOptimize(buf.data());
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_CopyOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
