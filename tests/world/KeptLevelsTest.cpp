// The level builders' kept answers: a level's objects are made once for the
// same files and the same params and handed out again, and they always equal
// what a fresh expansion of the files on disk gives, however the files and
// the params changed in between. Only the latest few whole levels are kept.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "state/LevelChain.h"
#include "world/LevelContent.h"
#include "world/LevelDefs.h"
#include "world/ParkingLevelBuilder.h"
#include "world/RouteLevelBuilder.h"

using nlohmann::json;
namespace fs = std::filesystem;
using world::KeptAnswers;
using world::ParkingLevelBuilder;
using world::RouteLevelBuilder;

namespace {

// A scratch copy of the game's level files, the runtime reading from it.
class KeptLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bus-keptlevels-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(fs::path(BUS_ASSET_DIR) / "levels", dir_ / "levels");
    eng::SceneLoader::forgetParsedFiles();
    KeptAnswers::forget();
    eng::RuntimeOptions ro;
    ro.assetDir = dir_;
    rt_ = std::make_unique<eng::Runtime>(ro);
  }
  void TearDown() override {
    rt_.reset();
    KeptAnswers::forget();
    eng::SceneLoader::forgetParsedFiles();
    fs::remove_all(dir_);
  }

  json file(const std::string& rel) const { return json::parse(std::ifstream(dir_ / rel)); }
  // Rewrites a level file on disk (no cache forgotten: the change on disk alone).
  void edit(const std::string& rel, const std::function<void(json&)>& f) const {
    json j = file(rel);
    f(j);
    std::ofstream(dir_ / rel, std::ios::binary | std::ios::trunc) << j.dump(2);
  }

  // What the builders make of the files on disk now, with nothing kept.
  json freshRoute(int n, const std::string& bus = "Bus") const {
    return RouteLevelBuilder::expand(file(world::routeLevelFile(n)), world::routeLevelFile(n), bus);
  }
  json freshParking(int n) const {
    const json level = file(world::parkingLevelFile(n));
    return ParkingLevelBuilder::expandLevel(level, file(world::carParkFile(level["lot"].get<int>())),
                                            world::parkingLevelFile(n));
  }
  json freshBays(int k) const {
    return ParkingLevelBuilder::expandLot(file(world::carParkFile(k)), world::carParkFile(k));
  }

  fs::path dir_;
  std::unique_ptr<eng::Runtime> rt_;
};

// Every route, parking level and car park: asked twice, the same tree is
// handed out (not made again) and equals a fresh expansion; after its file
// changes on disk, the next ask gives the new file's objects.
TEST_F(KeptLevels, EveryLevelIsKeptUntilOneOfItsFilesChanges) {
  for (int n = 1; n <= state::LevelChain::RouteLevels; ++n) {
    SCOPED_TRACE("route " + std::to_string(n));
    const json params{{"level", n}};
    const auto first = RouteLevelBuilder::keptBuild(params);
    EXPECT_EQ(RouteLevelBuilder::keptBuild(params), first);
    EXPECT_TRUE(*first == freshRoute(n));
    // The whole road moved 3 m east: every object of the level moves.
    edit(world::routeLevelFile(n), [](json& j) {
      for (json& p : j["road"]["points"]) p[0] = p[0].get<double>() + 3.0;
    });
    const auto after = RouteLevelBuilder::keptBuild(params);
    EXPECT_FALSE(*after == *first);
    EXPECT_TRUE(*after == freshRoute(n));
  }
  for (int n = 1; n <= state::LevelChain::ParkingLevels; ++n) {
    SCOPED_TRACE("parking " + std::to_string(n));
    const json params{{"level", n}};
    const auto first = ParkingLevelBuilder::keptBuildLevel(params);
    EXPECT_EQ(ParkingLevelBuilder::keptBuildLevel(params), first);
    EXPECT_TRUE(*first == freshParking(n));
    // The car park the level stands in is one of its files too.
    edit(world::carParkFile(state::LevelChain::carParkOf(n)),
         [](json& j) { j["origin"][0] = j["origin"][0].get<double>() + 3.0; });
    const auto after = ParkingLevelBuilder::keptBuildLevel(params);
    EXPECT_FALSE(*after == *first);
    EXPECT_TRUE(*after == freshParking(n));
  }
  for (int k = 1; k <= state::LevelChain::BaySets; ++k) {
    SCOPED_TRACE("car park " + std::to_string(k));
    const json params{{"set", k}};
    const auto first = ParkingLevelBuilder::keptBuildBays(params);
    EXPECT_EQ(ParkingLevelBuilder::keptBuildBays(params), first);
    EXPECT_TRUE(*first == freshBays(k));
    edit(world::carParkFile(k), [](json& j) { j["origin"][1] = j["origin"][1].get<double>() - 2.0; });
    const auto after = ParkingLevelBuilder::keptBuildBays(params);
    EXPECT_FALSE(*after == *first);
    EXPECT_TRUE(*after == freshBays(k));
  }
}

// Each param the builders read is part of what an answer is kept by: asked
// with any one changed, the answer is that param's own, equal to the
// builder's answer with nothing kept.
TEST_F(KeptLevels, EachParamGivesItsOwnAnswer) {
  struct Case {
    const char* builder;
    json params;
  };
  const Case cases[] = {
      {"routeLevel", {{"level", 20}}},
      {"routeLevel", {{"level", 20}, {"bus", "Coach"}}},
      {"routeLevel", {{"level", 20}, {"deferred", true}}},
      {"routeLevel", {{"level", 20}, {"part", "content"}}},
      {"routeLevel", {{"level", 20}, {"part", "content"}, {"bus", "Coach"}}},
      {"routeLevel", {{"level", 20}, {"part", "job"}}},
      {"routeLevel", {{"level", 20}, {"part", "job"}, {"controller", "Desk"}}},
      {"routeLevel", {{"level", 1}, {"part", "content"}}},
      {"routeLevel", {{"file", "levels/route02.json"}, {"part", "content"}}},
      {"parkingLevel", {{"level", 15}}},
      {"parkingLevel", {{"level", 15}, {"deferred", true}}},
      {"parkingLevel", {{"level", 15}, {"part", "content"}}},
      {"parkingLevel", {{"level", 1}, {"part", "content"}}},
      {"parkingBays", {{"set", 2}}},
      {"parkingBays", {{"set", 2}, {"part", "content"}}},
  };
  auto kept = [](const Case& c) {
    if (std::string(c.builder) == "routeLevel") return RouteLevelBuilder::keptBuild(c.params);
    if (std::string(c.builder) == "parkingLevel") return ParkingLevelBuilder::keptBuildLevel(c.params);
    return ParkingLevelBuilder::keptBuildBays(c.params);
  };
  json answers = json::array();
  for (const Case& c : cases) answers.push_back(*kept(c));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::string(cases[i].builder) + " " + cases[i].params.dump());
    EXPECT_TRUE(*kept(cases[i]) == answers[i]);  // asked again, among the others
    KeptAnswers::forget();
    EXPECT_TRUE(*kept(cases[i]) == answers[i]);  // made anew
    for (size_t j = 0; j < i; ++j) {
      if (std::string(cases[i].builder) == cases[j].builder) {
        EXPECT_FALSE(answers[i] == answers[j]) << cases[j].params;
      }
    }
  }
  // The bus path reaches the objects that refer to the bus.
  EXPECT_NE(answers[1].dump().find("Coach"), std::string::npos);
}

// Whole levels are big: only the latest few asked for are kept, the small
// deferred roots of every level all are; a level asked for again after it
// was let go is made again, the same.
TEST_F(KeptLevels, OnlyTheLatestWholeLevelsAreKept) {
  const auto first = RouteLevelBuilder::keptBuild({{"level", 1}, {"part", "content"}});
  for (int n = 1; n <= state::LevelChain::RouteLevels; ++n) {
    RouteLevelBuilder::keptBuild({{"level", n}, {"part", "content"}});
    RouteLevelBuilder::keptBuild({{"level", n}, {"deferred", true}});
  }
  EXPECT_EQ(KeptAnswers::size(true), KeptAnswers::kWholeLevels);
  EXPECT_EQ(KeptAnswers::size(false), static_cast<size_t>(state::LevelChain::RouteLevels));
  const auto again = RouteLevelBuilder::keptBuild({{"level", 1}, {"part", "content"}});
  EXPECT_NE(again, first);
  EXPECT_TRUE(*again == *first);
  // The latest asked stays.
  const auto latest = RouteLevelBuilder::keptBuild({{"level", state::LevelChain::RouteLevels}, {"part", "content"}});
  EXPECT_EQ(RouteLevelBuilder::keptBuild({{"level", state::LevelChain::RouteLevels}, {"part", "content"}}), latest);
}

}  // namespace
