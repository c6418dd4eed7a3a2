// Loading the mission scenes, each beside a scene that holds only the level in
// play: "GamePlayScene" with route level 20 (the largest) and "GameParking"
// with parking level 15, each against the same scene file with its level list
// cut down to that one level, built whole (the controller's arrays keep their
// length; the other entries are empty). The mission scenes hold every level
// root and start point but build only the played level's objects, so each
// pair should be close. For reference, the same scenes building every level
// as they load.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/GameRegistry.h"
#include "frontend/LevelSelection.h"
#include "frontend/levelPlay.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "state/LevelChain.h"
#include "world/LevelContent.h"
#include "world/LevelDefs.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kRoute = 20;
constexpr int kParking = 15;

Json read(const fs::path& p) { return eng::SceneLoader::readJsonFile(p); }
void write(const fs::path& p, const Json& j) { std::ofstream(p) << j.dump(1); }

// The copy of scene `name` (its top file and its controller file) holding level n alone.
void oneLevelScene(const fs::path& assets, const std::string& name, const char* controllerFile, const char* component,
                   int n, int count) {
  Json scene = read(assets / "scenes" / (name + ".json"));
  for (Json& o : scene["objects"]) {
    if (o.value("name", "") == "Levels") {
      Json only = Json::array();
      for (Json& c : o["children"])
        if (c["params"]["level"] == n) {
          c["params"].erase("deferred");
          only.push_back(c);
        }
      o["children"] = only;
    }
    if (o.value("include", "") == std::string("scenes/") + name + "/" + controllerFile)
      o["include"] = "scenes/OneLevelControl" + name + ".json";
  }
  Json control = read(assets / "scenes" / name / controllerFile);
  for (Json& c : control["components"]) {
    if (c["type"] != component) continue;
    for (const char* field : {"Levels", "position", "job"}) {
      if (!c.contains(field)) continue;
      for (int i = 0; i < count; ++i)
        if (i != n - 1) c[field][static_cast<size_t>(i)] = nullptr;
    }
  }
  write(assets / "scenes" / ("OneLevelControl" + name + ".json"), control);
  write(assets / "scenes" / ("OneLevel" + name + ".json"), scene);
}

// The copy of scene `name` that builds all its levels when it loads (as the
// scenes did before they built only the played level): the reference figure.
void allLevelsScene(const fs::path& assets, const std::string& name) {
  Json scene = read(assets / "scenes" / (name + ".json"));
  for (Json& o : scene["objects"]) {
    if (!o.contains("children")) continue;
    for (Json& c : o["children"])
      if (c.contains("params")) c["params"].erase("deferred");
  }
  write(assets / "scenes" / ("AllLevels" + name + ".json"), scene);
}

class Game {
 public:
  Game() {
    eng::Log::setEcho(false);
    app::registerGame();
    eng::Registry::get().resetStatics();
    dir_ = fs::temp_directory_path() / ("bus-bench-load-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(BUS_DEFAULT_ASSET_DIR, dir_ / "assets", fs::copy_options::recursive);
    oneLevelScene(dir_ / "assets", "GamePlayScene", "control.json", "GameControl", kRoute, 20);
    oneLevelScene(dir_ / "assets", "GameParking", "control.json", "uiButtons", kParking, 15);
    allLevelsScene(dir_ / "assets", "GamePlayScene");
    allLevelsScene(dir_ / "assets", "GameParking");
    app::Options opt;
    opt.headless = true;
    opt.dataDir = (dir_ / "data").string();
    opt.assetDir = (dir_ / "assets").string();
    game_ = std::make_unique<app::GameApp>(opt);
    game_->start();
    frontend::levelPlay::LevelNo1 = kRoute;
    frontend::LevelSelection::LevelNo = kParking;
  }
  ~Game() {
    game_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The files a load of scene `name` reads (parsed from scratch once).
  std::vector<fs::path> filesOf(const std::string& name) {
    eng::SceneLoader::forgetParsedFiles();
    game_->runtime().loadSceneNow(name);
    std::vector<fs::path> files = eng::SceneLoader::parsedFiles();
    game_->runtime().loadSceneNow("loading");
    return files;
  }
  void load(const std::string& name, benchmark::State& st) {
    for (auto _ : st) {
      if (!game_->runtime().loadSceneNow(name)) st.SkipWithError(("could not load " + name).c_str());
      st.PauseTiming();
      game_->runtime().loadSceneNow("loading");
      st.ResumeTiming();
    }
    // The heap the level builders' kept answers hold after these loads (the
    // scene itself is gone by now): what letting go of them frees.
    const size_t held = ::mallinfo2().uordblks;
    st.counters["kept_levels"] = static_cast<double>(world::KeptAnswers::size(true));
    world::KeptAnswers::forget();
    const size_t after = ::mallinfo2().uordblks;
    st.counters["kept_MB"] = held > after ? static_cast<double>(held - after) / 1e6 : 0.0;
  }

 private:
  fs::path dir_;
  std::unique_ptr<app::GameApp> game_;
};

void BM_GamePlaySceneLoad(benchmark::State& st) { Game().load("GamePlayScene", st); }

// The raw cost beside it: reading and parsing every file that loading
// GamePlayScene reads, each once, with nothing built.
void BM_GamePlaySceneFilesParse(benchmark::State& st) {
  Game g;
  const std::vector<fs::path> files = g.filesOf("GamePlayScene");
  size_t bytes = 0;
  for (auto _ : st) {
    for (const fs::path& f : files) {
      std::ifstream in(f, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      bytes += text.size();
      Json j = Json::parse(text);
      benchmark::DoNotOptimize(j);
    }
  }
  st.counters["files"] = static_cast<double>(files.size());
  st.SetBytesProcessed(static_cast<int64_t>(bytes));
}
// What the scenes' deferred levels cost to read and check at load, apart from
// parsing: every level file and car park read into its definition from its
// kept tree (the road and the parking legs laid out, every member checked).
void BM_LevelDefinitionsRead(benchmark::State& st) {
  for (int n = 1; n <= state::LevelChain::RouteLevels; ++n) world::loadRouteLevel(n);  // parse and keep the files first
  for (int n = 1; n <= state::LevelChain::ParkingLevels; ++n) world::loadParkingLevel(n);
  for (auto _ : st) {
    for (int n = 1; n <= state::LevelChain::RouteLevels; ++n) benchmark::DoNotOptimize(world::loadRouteLevel(n));
    for (int n = 1; n <= state::LevelChain::ParkingLevels; ++n) benchmark::DoNotOptimize(world::loadParkingLevel(n));
    for (int k = 1; k <= state::LevelChain::BaySets; ++k) benchmark::DoNotOptimize(world::loadCarPark(k));
  }
  st.counters["files"] = state::LevelChain::RouteLevels + state::LevelChain::ParkingLevels + state::LevelChain::BaySets;
}
void BM_GamePlaySceneOneLevel(benchmark::State& st) { Game().load("OneLevelGamePlayScene", st); }
void BM_GameParkingLoad(benchmark::State& st) { Game().load("GameParking", st); }
void BM_GameParkingOneLevel(benchmark::State& st) { Game().load("OneLevelGameParking", st); }

void BM_GamePlaySceneAllLevelsBuilt(benchmark::State& st) { Game().load("AllLevelsGamePlayScene", st); }
void BM_GameParkingAllLevelsBuilt(benchmark::State& st) { Game().load("AllLevelsGameParking", st); }

BENCHMARK(BM_GamePlaySceneLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamePlaySceneOneLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamePlaySceneFilesParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelDefinitionsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameParkingLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameParkingOneLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamePlaySceneAllLevelsBuilt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameParkingAllLevelsBuilt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
