// Cost of saving preferences every frame: the store (four keys changed, one
// commit per frame) against plain SQLite writing each key in its own
// autocommit transaction on a file with the same settings. Every run is 10,000
// frames in a temporary folder; times are wall-clock, since the disk is the
// point. "frame" is the time per frame. Needs only the preference store.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace {

constexpr int kFrames = 10000;
const char* const kKeys[] = {"Music", "coins", "TotalCoins", "CurrentLevels"};

class BenchDir {
 public:
  BenchDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("bus-bench-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::filesystem::path file() const { return path_ / "prefs.db"; }

 private:
  std::filesystem::path path_;
};

void reportFrames(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.counters["frame"] =
      benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The store as the runtime drives it: four keys change, commit at frame end.
void BM_StoreFourKeysCommitPerFrame(benchmark::State& state) {
  eng::Log::setEcho(false);
  BenchDir dir;
  eng::PrefStore store;
  if (!store.open(dir.file())) {
    state.SkipWithError("cannot open the store");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      ++n;
      store.setFloat(kKeys[0], static_cast<float>(n % 1000) / 1000.f);
      store.setInt(kKeys[1], n);
      store.setInt(kKeys[2], -n);
      store.setString(kKeys[3], std::to_string(n));
      store.commit();
    }
  }
  if (store.commits() != static_cast<size_t>(n)) state.SkipWithError("a commit was lost");
  reportFrames(state);
}
BENCHMARK(BM_StoreFourKeysCommitPerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Frames where scripts write what the keys already hold: no transaction runs.
void BM_StoreFourKeysUnchangedPerFrame(benchmark::State& state) {
  eng::Log::setEcho(false);
  BenchDir dir;
  eng::PrefStore store;
  if (!store.open(dir.file())) {
    state.SkipWithError("cannot open the store");
    return;
  }
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      store.setFloat(kKeys[0], 0.5f);
      store.setInt(kKeys[1], 5000);
      store.setInt(kKeys[2], 100);
      store.setString(kKeys[3], "3");
      store.commit();
    }
  }
  reportFrames(state);
}
BENCHMARK(BM_StoreFourKeysUnchangedPerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Plain SQLite, write-ahead log. Arg 0: synchronous (1 NORMAL as the store
// uses, 2 FULL). Arg 1: 0 = one autocommit upsert per key, 1 = the four
// upserts of a frame in one transaction.
void BM_PlainSqlite(benchmark::State& state) {
  const bool full = state.range(0) == 2;
  const bool oneTransaction = state.range(1) == 1;
  BenchDir dir;
  sqlite3* db = nullptr;
  if (sqlite3_open(dir.file().c_str(), &db) != SQLITE_OK) {
    state.SkipWithError("cannot open the file");
    sqlite3_close(db);
    return;
  }
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db,
               "CREATE TABLE prefs(type INTEGER NOT NULL, key TEXT NOT NULL, value NOT NULL, "
               "PRIMARY KEY(type, key)) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(type, key, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(type, key) DO UPDATE SET value = excluded.value",
                     -1, &upsert, nullptr);
  auto put = [&](int type, const char* key, auto bind) {
    sqlite3_bind_int(upsert, 1, type);
    sqlite3_bind_text(upsert, 2, key, -1, SQLITE_STATIC);
    bind();
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("write failed");
    sqlite3_reset(upsert);
  };
  int n = 0;
  std::string text;
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      ++n;
      text = std::to_string(n);
      if (oneTransaction) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
      put(1, kKeys[0], [&] { sqlite3_bind_double(upsert, 3, static_cast<double>(n % 1000) / 1000.0); });
      put(0, kKeys[1], [&] { sqlite3_bind_int(upsert, 3, n); });
      put(0, kKeys[2], [&] { sqlite3_bind_int(upsert, 3, -n); });
      put(2, kKeys[3], [&] { sqlite3_bind_text(upsert, 3, text.c_str(), -1, SQLITE_STATIC); });
      if (oneTransaction) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  reportFrames(state);
}
BENCHMARK(BM_PlainSqlite)
    ->ArgNames({"sync", "txn"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
