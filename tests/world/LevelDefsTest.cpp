// The level files read into their definitions: every game file holds what the
// builders lay out (the numbers the file gives, the defaults where it gives
// none), and a bad file (damaged, missing, of an unknown level, or with a
// member wrong) is refused with one error line before anything of it is made;
// a deferred level is read whole when its scene loads, not when it is played.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "SceneTestBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "state/LevelChain.h"
#include "world/LevelContent.h"
#include "world/LevelDefs.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Reads from the game's own asset folder, never from a scratch copy, so what it gives is the
// untouched file even while a test has a damaged one in place.
json gameFile(const std::string& rel) { return eng::SceneLoader::readJsonFile(fs::path(BUS_ASSET_DIR) / rel); }

// The files write a ground point as a pair [x, z], so index 1 is z and not a height.
void expectPoint(world::lj::V2 p, const json& xz, const std::string& what) {
  EXPECT_FLOAT_EQ(p.x, xz[0].get<float>()) << what;
  EXPECT_FLOAT_EQ(p.z, xz[1].get<float>()) << what;
}

// ------------------------------------------------------------ the game's files

TEST(LevelDefs, RouteDefinitionsHoldWhatTheirFilesSay) {
  // The expected values below come from the raw JSON. Where a member may be left out, the second
  // argument of value() is the default the loader must use, so a default changed in the loader has
  // to be changed here too.
  for (int n = 1; n <= state::LevelChain::RouteLevels; ++n) {
    SCOPED_TRACE(n);
    const json f = gameFile(world::routeLevelFile(n));
    const world::RouteLevelDef d = world::loadRouteLevel(n);
    EXPECT_EQ(d.label, world::routeLevelFile(n));
    EXPECT_EQ(d.number, n);
    EXPECT_EQ(d.title, f.value("title", "Route"));
    EXPECT_EQ(d.job, f["job"].get<std::string>());
    EXPECT_FLOAT_EQ(d.road->width(), f["road"].value("width", 10.f));
    // Distance 0 along the road must be the first point in the file; only its x is compared.
    EXPECT_FLOAT_EQ(d.road->at(0).p.x, f["road"]["points"][0][0].get<float>());
    // A road ends at 80 m or later and the parking place lies 14 m before the end, so the shortest
    // road allowed here, 80 m, would park the bus at 66 m.
    EXPECT_GE(d.end(), 80.f);
    EXPECT_FLOAT_EQ(d.parkAt(), d.end() - 14.f);
    // An ASSERT, because the loop below indexes both lists by the same i; with different sizes it
    // would read past the end of one of them.
    ASSERT_EQ(d.stops.size(), f["stops"].size());
    for (size_t i = 0; i < d.stops.size(); ++i) {
      const json& s = f["stops"][i];
      const bool pick = s["type"] == "pick";
      EXPECT_EQ(d.stops[i].pick, pick) << i;
      EXPECT_FLOAT_EQ(d.stops[i].at, s["at"].get<float>()) << i;
      // The default depends on the type: a "pick" stop that gives no number has 2 waiting, a stop
      // of any other type has 0.
      EXPECT_EQ(d.stops[i].waiting, s.value("waiting", pick ? 2 : 0)) << i;
    }
    EXPECT_FLOAT_EQ(d.fuelAt, f["fuel"]["at"].get<float>());
    // Stands in for a list the file leaves out. Its size is 0, so the definition must be empty as
    // well and the loop never runs; that matters because f is const, and operator[] on a const
    // json must not be asked for a missing key.
    const json none = json::array();
    ASSERT_EQ(d.obstacles.size(), f.value("obstacles", none).size());
    for (size_t i = 0; i < d.obstacles.size(); ++i) {
      const json& o = f["obstacles"][i];
      EXPECT_FLOAT_EQ(d.obstacles[i].at, o["at"].get<float>()) << i;
      EXPECT_FLOAT_EQ(d.obstacles[i].offset, o["offset"].get<float>()) << i;
      EXPECT_EQ(d.obstacles[i].kind, o.value("kind", "cone")) << i;
      EXPECT_FLOAT_EQ(d.obstacles[i].yaw, o.value("yaw", 0.f)) << i;
    }
    ASSERT_EQ(d.blocks.size(), f.value("blocks", none).size());
    for (size_t i = 0; i < d.blocks.size(); ++i) {
      EXPECT_FLOAT_EQ(d.blocks[i].at, f["blocks"][i]["at"].get<float>()) << i;
      EXPECT_EQ(d.blocks[i].kind, f["blocks"][i].value("kind", "car")) << i;
    }
    ASSERT_EQ(d.hazards.size(), f.value("hazards", none).size());
    for (size_t i = 0; i < d.hazards.size(); ++i) {
      const json& h = f["hazards"][i];
      EXPECT_FLOAT_EQ(d.hazards[i].at, h["at"].get<float>()) << i;
      EXPECT_FLOAT_EQ(d.hazards[i].offset, h["offset"].get<float>()) << i;
      // "size" is [across, along]. A hazard without it is 8 across and 10 along, so both numbers
      // come from the file or both from the defaults.
      EXPECT_FLOAT_EQ(d.hazards[i].across, h.contains("size") ? h["size"][0].get<float>() : 8.f) << i;
      EXPECT_FLOAT_EQ(d.hazards[i].along, h.contains("size") ? h["size"][1].get<float>() : 10.f) << i;
      EXPECT_EQ(d.hazards[i].kind, h.value("kind", "pit")) << i;
    }
    // A file without a "scenery" seed uses its level number, so route 7 would get seed 7. The cast
    // makes value() return an unsigned number, as a seed is.
    EXPECT_EQ(d.scenerySeed, f.value("scenery", static_cast<unsigned>(n)));
    EXPECT_EQ(d.file, f);  // what RouteWorldProps reads its "world" from
  }
}

TEST(LevelDefs, ParkingDefinitionsHoldWhatTheirFilesSay) {
  for (int k = 1; k <= state::LevelChain::BaySets; ++k) {
    // The car parks are checked on their own first; the levels further down then only have to show
    // that they hold the right one.
    SCOPED_TRACE("car park " + std::to_string(k));
    const json f = gameFile(world::carParkFile(k));
    const world::CarParkDef d = world::loadCarPark(k);
    EXPECT_EQ(d.number, k);
    EXPECT_EQ(d.title, f.value("title", ""));
    expectPoint(d.origin, f["origin"], "origin");
    EXPECT_EQ(d.hasPad, f.contains("pad"));
    // The pad's members are read only when the file has one, since f is const and a missing "pad"
    // must not be indexed.
    if (d.hasPad) {
      expectPoint(d.padAt, f["pad"]["at"], "pad.at");
      expectPoint(d.padSize, f["pad"]["size"], "pad.size");
    }
    ASSERT_EQ(d.rows.size(), f["rows"].size());
    for (size_t i = 0; i < d.rows.size(); ++i) {
      const json& r = f["rows"][i];
      expectPoint(d.rows[i].at, r["at"], "row.at");
      EXPECT_FLOAT_EQ(d.rows[i].yaw, r.value("yaw", 0.f));
      EXPECT_EQ(d.rows[i].bays, r["bays"].get<int>());
      EXPECT_FLOAT_EQ(d.rows[i].width, r.value("width", 4.4f));
      EXPECT_FLOAT_EQ(d.rows[i].length, r.value("length", 13.f));
      // Lists the bays of this row as the file does; a row without "cars" must give an empty list.
      EXPECT_EQ(d.rows[i].cars, r.value("cars", std::vector<int>{}));
    }
    // Walls and bollards are compared by count alone, so a wrong position in one of them would not
    // show here.
    EXPECT_EQ(d.walls.size(), f.value("walls", json::array()).size());
    EXPECT_EQ(d.bollards.size(), f.value("bollards", json::array()).size());
    EXPECT_EQ(d.scenerySeed, f.value("scenery", static_cast<unsigned>(k)));
  }
  for (int n = 1; n <= state::LevelChain::ParkingLevels; ++n) {
    SCOPED_TRACE("parking level " + std::to_string(n));
    const json f = gameFile(world::parkingLevelFile(n));
    const world::ParkingLevelDef d = world::loadParkingLevel(n);
    EXPECT_EQ(d.number, n);
    EXPECT_EQ(d.carPark.number, f["lot"].get<int>());
    // The car park's number is written in the level file and also follows from the level chain.
    // Both must agree, so moving a level to another car park means changing both places.
    EXPECT_EQ(d.carPark.number, state::LevelChain::carParkOf(n));
    expectPoint(d.start, f["start"]["at"], "start");
    EXPECT_FLOAT_EQ(d.startYaw, f["start"].value("yaw", 0.f));
    EXPECT_EQ(d.target.row, f["target"].value("row", 0));
    EXPECT_EQ(d.target.bay, f["target"]["bay"].get<int>());
    // Only the word "finish" sets the flag; a target with no kind counts as "park".
    EXPECT_EQ(d.finish, f["target"].value("kind", "park") == "finish");
    ASSERT_EQ(d.path.size(), f["path"].size());
    for (size_t i = 0; i < d.path.size(); ++i) {
      const json& leg = f["path"][i];
      EXPECT_EQ(d.path[i].reverse, leg.value("reverse", false)) << i;
      // Each leg needs a start and an end. Only those two are compared with the file, which leaves
      // open how many points the definition holds between them.
      ASSERT_GE(d.path[i].points.size(), 2u);
      expectPoint(d.path[i].points.front(), leg["points"][0], "leg start");
      expectPoint(d.path[i].points.back(), leg["points"].back(), "leg end");
    }
    const json none = json::array();
    ASSERT_EQ(d.cars.size(), f.value("cars", none).size());
    for (size_t i = 0; i < d.cars.size(); ++i) {
      EXPECT_EQ(d.cars[i].row, f["cars"][i].value("row", 0));
      EXPECT_EQ(d.cars[i].bay, f["cars"][i]["bay"].get<int>());
    }
    ASSERT_EQ(d.cones.size(), f.value("cones", none).size());
    for (size_t i = 0; i < d.cones.size(); ++i) expectPoint(d.cones[i], f["cones"][i], "cone");
    ASSERT_EQ(d.barriers.size(), f.value("barriers", none).size());
    for (size_t i = 0; i < d.barriers.size(); ++i) {
      expectPoint(d.barriers[i].at, f["barriers"][i]["at"], "barrier");
      EXPECT_FLOAT_EQ(d.barriers[i].yaw, f["barriers"][i].value("yaw", 0.f));
    }
    EXPECT_EQ(d.walls.size(), f.value("walls", none).size());
    EXPECT_EQ(d.keepClear.size(), f.value("keepClear", none).size());
    ASSERT_EQ(d.hazards.size(), f.value("hazards", none).size());
    for (size_t i = 0; i < d.hazards.size(); ++i) {
      // Unlike a route's hazard, one in a parking level is read here with no default size, so its
      // file has to give "size".
      EXPECT_FLOAT_EQ(d.hazards[i].across, f["hazards"][i]["size"][0].get<float>());
      EXPECT_EQ(d.hazards[i].kind, f["hazards"][i].value("kind", "pit"));
    }
    // With no "props" in the file this is an empty object, on which the two lookups below still
    // work and give false.
    const json props = f.value("props", json::object());
    EXPECT_EQ(d.gate, props.value("gate", false));
    EXPECT_EQ(d.lamps, props.value("lamps", false));
  }
}

// ------------------------------------------------------------ bad files

// A copy of the game's level files in a scratch asset folder, a scene that
// holds one level entry, and the runtime that loads it.
class BadLevelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // gtest makes a new fixture object for each test, so the flag is static: the types are
    // registered once for the whole process, by whichever test runs first.
    static bool registered = false;
    if (!registered) {
      scenetest::registerPlayTypes(eng::Registry::get());
      registered = true;
    }
    scenetest::resetRun();
    // The process id keeps test programs running at the same time out of each other's folders.
    // Within one process every test gets the same path, which is why the folder is emptied first.
    dir_ = fs::temp_directory_path() / ("bus-leveldefs-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    fs::copy(fs::path(BUS_ASSET_DIR) / "levels", dir_ / "levels");
    // The scene the player is in when a bad level is asked for. The temporary stream closes at the
    // end of the statement, so the text is on disk before anything reads it.
    std::ofstream(dir_ / "scenes" / "Empty.json") << R"({"objects": [{"name": "Nothing"}]})";
    // An earlier test may have parsed files under this very path, so their kept contents are
    // dropped before the new copies are read.
    eng::SceneLoader::forgetParsedFiles();
  }
  // The runtimes are local to load() or to a test's body, so they are gone before the folder they
  // read from is removed.
  void TearDown() override {
    eng::SceneLoader::forgetParsedFiles();
    fs::remove_all(dir_);
  }

 public:
  // Replaces the whole file, then forgets the parsed ones, so the next read sees the new text. It
  // is public because the cases' harm functions call it through a BadLevelFiles&, by which a
  // derived test class cannot reach a protected member.
  void write(const std::string& rel, const std::string& text) {
    std::ofstream(dir_ / rel, std::ios::binary | std::ios::trunc) << text;
    eng::SceneLoader::forgetParsedFiles();
  }
  // Starts from the game's own file and writes the result into the scratch folder, so two calls
  // for one file do not add up: the second replaces the first one's change.
  void damage(const std::string& rel, const std::function<void(json&)>& f) {
    json j = gameFile(rel);
    f(j);
    write(rel, j.dump());
  }

  // Loads a scene whose one object holds `entry`; the error lines it wrote.
  std::vector<std::string> load(const json& entry, bool* loaded) {
    // Writing the scene also forgets every parsed file, so level files that were copied back
    // without going through write() are read anew too.
    write("scenes/Levels.json",
          json{{"objects", json::array({json{{"name", "Levels"}, {"children", json::array({entry})}}})}}.dump());
    eng::RuntimeOptions ro;
    ro.assetDir = dir_;
    eng::Runtime rt(ro);
    rt.setBuildOrder({"Empty", "Levels"});
    EXPECT_TRUE(rt.loadSceneNow("Empty"));
    // Marked after "Empty" has loaded, so only lines written by the load under test are counted,
    // not those of earlier cases.
    const size_t from = eng::Log::size();
    *loaded = rt.loadSceneNow("Levels");
    // A failed load must leave the scene before it in place, a good one must replace it.
    EXPECT_EQ(eng::World::sceneName(), *loaded ? "Levels" : "Empty");
    std::vector<std::string> errors;
    for (const auto& l : eng::Log::lines(from))
      if (l.error) errors.push_back(l.text);
    return errors;
  }

 protected:
  fs::path dir_;
};

// Each bad file, asked for as the game's scenes ask (deferred), fails the
// scene load with one line naming the file and what is wrong; the scene the
// player was in stays.
TEST_F(BadLevelFiles, EachIsRefusedWithItsLineBeforeAnythingIsMade) {
  const json route2 = {{"builder", "routeLevel"}, {"params", {{"level", 2}, {"deferred", true}}}};
  // Used by the cases that harm the first obstacle or hazard of a route, so its file must keep at
  // least one of each.
  const json route4 = {{"builder", "routeLevel"}, {"params", {{"level", 4}, {"deferred", true}}}};
  const json parking2 = {{"builder", "parkingLevel"}, {"params", {{"level", 2}, {"deferred", true}}}};
  const json bays1 = {{"builder", "parkingBays"}, {"params", {{"set", 1}, {"deferred", true}}}};
  // `entry` is the level as the scene asks for it, `harm` spoils the files before the load, and
  // `expect` is a piece of the one error line, not the whole of it. `what` labels the case, but
  // the loop below also picks out "a missing file" by it.
  struct Case {
    const char* what;
    json entry;
    std::function<void(BadLevelFiles&)> harm;
    const char* expect;
  };
  // The harm functions act on the scratch folder only. Where the fault is in the params
  // themselves, as with route level 21 when the last is 20, the files stay whole and harm does
  // nothing.
  const std::vector<Case> cases = {
      {"a damaged file", route2, [](BadLevelFiles& t) { t.write("levels/route02.json", R"({"level": 2, "road": )"); },
       "levels/route02.json: not valid JSON"},
      {"a missing file", route2, [](BadLevelFiles&) {}, "route02.json"},
      {"no road", route2, [](BadLevelFiles& t) { t.damage("levels/route02.json", [](json& j) { j.erase("road"); }); },
       "levels/route02.json: \"road\" must be an object"},
      {"a stop outside the road", route2,
       [](BadLevelFiles& t) { t.damage("levels/route02.json", [](json& j) { j["stops"][1]["at"] = 9999; }); },
       "levels/route02.json: stops[1].at: 9999 m lies outside"},
      {"a title that is no text", route2,
       [](BadLevelFiles& t) { t.damage("levels/route02.json", [](json& j) { j["title"] = 5; }); },
       "levels/route02.json: level.title: expected a string"},
      {"an obstacle of no kind", route4,
       [](BadLevelFiles& t) { t.damage("levels/route04.json", [](json& j) { j["obstacles"][0]["kind"] = "piano"; }); },
       "levels/route04.json: obstacles[0].kind: unknown obstacle \"piano\""},
      {"a hazard on the road", route4,
       [](BadLevelFiles& t) { t.damage("levels/route04.json", [](json& j) { j["hazards"][0]["offset"] = 3; }); },
       "levels/route04.json: hazards[0]: reaches onto the road"},
      {"the file of another level", route2,
       [](BadLevelFiles& t) { t.damage("levels/route02.json", [](json& j) { j["level"] = 3; }); },
       "levels/route02.json: level: the file describes 3, not level 2"},
      {"a file named for another level",
       {{"builder", "routeLevel"}, {"params", {{"file", "levels/route02.json"}, {"level", 3}}}},
       [](BadLevelFiles&) {},
       "levels/route02.json: level: the file describes 2, not level 3"},
      {"a bay set out of range", parking2,
       [](BadLevelFiles& t) { t.damage("levels/parking02.json", [](json& j) { j["lot"] = 7; }); },
       "levels/parking02.json: lot.lot: 7 is out of range (1 to 5)"},
      {"the wrong car park", parking2,
       [](BadLevelFiles& t) { t.damage("levels/parking02.json", [](json& j) { j["lot"] = 3; }); },
       "levels/parking02.json: lot: level 2 stands in car park 2 (its bay set), not 3"},
      {"a target bay outside its row", parking2,
       [](BadLevelFiles& t) { t.damage("levels/parking02.json", [](json& j) { j["target"]["bay"] = 11; }); },
       "levels/parking02.json: target.bay: row 0 has bays 0 to"},
      {"a damaged car park under a level", parking2,
       [](BadLevelFiles& t) { t.damage("levels/parkingLot2.json", [](json& j) { j["rows"][0]["width"] = "wide"; }); },
       "levels/parkingLot2.json: rows[0].width: expected a number"},
      {"a car park row of too many bays", bays1,
       [](BadLevelFiles& t) { t.damage("levels/parkingLot1.json", [](json& j) { j["rows"][0]["bays"] = 20; }); },
       "levels/parkingLot1.json: rows[0].bays: 20 is out of range (1 to 12)"},
      {"a car park wall too long to stand", bays1,
       [](BadLevelFiles& t) {
         // Moving one end is enough: the refusal is about the length between the wall's ends,
         // which now passes 80 metres.
         t.damage("levels/parkingLot1.json", [](json& j) { j["walls"][0]["to"] = json::array({120, 59.6}); });
       },
       "levels/parkingLot1.json: walls[0].length: expected 0.5 to 80 metres"},
      {"no route level 21",
       {{"builder", "routeLevel"}, {"params", {{"level", 21}, {"deferred", true}}}},
       [](BadLevelFiles&) {},
       "params.level: 21 is not a route level number (1 to 20)"},
      {"no parking level 16",
       {{"builder", "parkingLevel"}, {"params", {{"level", 16}, {"deferred", true}}}},
       [](BadLevelFiles&) {},
       "params.level: 16 is out of range 1 to 15"},
      {"no bay set 6",
       {{"builder", "parkingBays"}, {"params", {{"set", 6}}}},
       [](BadLevelFiles&) {},
       "params.set: 6 is out of range 1 to 5"},
      {"a part of no kind",
       {{"builder", "parkingLevel"}, {"params", {{"level", 2}, {"part", "roof"}}}},
       [](BadLevelFiles&) {},
       "params.part: expected \"level\" or \"content\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from whole files. Otherwise the wrong bay left in parking02.json by one
    // case could be reported in place of the damaged car park of the next. The folder is removed
    // first because fs::copy fails on files that already exist.
    fs::remove_all(dir_ / "levels");
    fs::copy(fs::path(BUS_ASSET_DIR) / "levels", dir_ / "levels");
    // This case's own harm does nothing, so the file is removed here, after the copy. If the case
    // is renamed, this text has to follow, or the file stays and the level loads.
    if (std::string(c.what) == "a missing file") fs::remove(dir_ / "levels" / "route02.json");
    c.harm(*this);
    // Starts as the opposite of what is expected, so the check below passes only if load() really
    // set it.
    bool loaded = true;
    const std::vector<std::string> errors = load(c.entry, &loaded);
    EXPECT_FALSE(loaded);
    // Exactly one line: a second would mean the same fault was reported twice or that loading went
    // on after it. As an ASSERT it also guards errors[0], and ends the test at the first case that
    // breaks it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.expect), std::string::npos) << errors[0];
  }
  // The same copy, unharmed, loads.
  fs::remove_all(dir_ / "levels");
  fs::copy(fs::path(BUS_ASSET_DIR) / "levels", dir_ / "levels");
  bool loaded = false;
  // Shows that the refusals above come from the harm done and not from the scratch folder or the
  // scene around the entry.
  EXPECT_TRUE(load(route4, &loaded).empty());
  EXPECT_TRUE(loaded);
}

// A level file damaged after its scene loaded (its deferred root waits): the
// controller's request for the content gets one error line and false, the
// root keeps only its start point, and asking again does nothing.
TEST_F(BadLevelFiles, ContentThatCannotBeMadeLeavesTheRootAsItWas) {
  // Written here and not through load(), whose runtime ends when it returns; this test needs the
  // loaded scene to live on while the file is damaged.
  write(
      "scenes/Levels.json",
      R"({"objects": [{"name": "Levels", "children": [{"builder": "parkingLevel", "params": {"level": 3, "deferred": true}}]}]})");
  eng::RuntimeOptions ro;
  ro.assetDir = dir_;
  eng::Runtime rt(ro);
  rt.setBuildOrder({"Levels"});
  ASSERT_TRUE(rt.loadSceneNow("Levels"));
  eng::GameObject* root = eng::World::find("Levels/Level3");
  ASSERT_NE(root, nullptr);
  // The content must still be waiting at this point, or the damage below would come too late to
  // have any effect.
  ASSERT_TRUE(world::LevelContent::pending(root));
  // Cut off in the middle of an array, so it fails as JSON before any member is looked at.
  write("levels/parking03.json", "[1, 2");
  const size_t from = eng::Log::size();
  EXPECT_FALSE(world::LevelContent::ensureBuilt(root));
  std::vector<std::string> errors;
  for (const auto& l : eng::Log::lines(from))
    if (l.error) errors.push_back(l.text);
  ASSERT_EQ(errors.size(), 1u);
  // The line names the object and its builder first and then the file's own error, so both halves
  // are looked for.
  EXPECT_NE(errors[0].find("Levels/Level3 (parkingLevel): "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("parking03.json: not valid JSON"), std::string::npos) << errors[0];
  // An ASSERT, since the next line reads the first child.
  ASSERT_EQ(root->children().size(), 1u);
  EXPECT_EQ(root->children()[0]->name(), "Start");
  EXPECT_TRUE(world::LevelContent::ensureBuilt(root));  // reported once: the root counts as done
  // The true of the second ask means only that nothing is left to do: the content was not made,
  // and the root still holds its start point alone.
  EXPECT_EQ(root->children().size(), 1u);
}

}  // namespace

// A level's definition is kept once read, but never past a change to one of
// the files it was read from: a route file edited on disk, and the car park
// file a parking level reads, each show at the next ask; a file damaged
// later fails at every ask with its line, and mended it reads again.
TEST_F(BadLevelFiles, AKeptDefinitionFollowsEveryFileItWasReadFrom) {
  // No scene is loaded in this test; the runtime is there so that the loaders read from the
  // scratch folder.
  eng::RuntimeOptions ro;
  ro.assetDir = dir_;
  eng::Runtime rt(ro);
  // Unlike damage(), this starts from the scratch copy, so edits add up, and it does not go
  // through write(), which would forget the parsed files and hide a loader that misses the change.
  auto edit = [&](const std::string& rel, const std::function<void(json&)>& f) {
    json j = json::parse(std::ifstream(dir_ / rel));
    f(j);
    std::ofstream(dir_ / rel, std::ios::binary | std::ios::trunc)
        << j.dump(2);  // no cache forgotten: the change on disk alone
  };
  // A copy of the text, so the title as first read is still there to compare with once the file is
  // mended at the end.
  const std::string title = world::loadRouteLevel(2).title;
  EXPECT_EQ(world::loadRouteLevel(2).title, title);
  edit("levels/route02.json", [](json& j) { j["title"] = "A much longer title written since"; });
  EXPECT_EQ(world::loadRouteLevel(2).title, "A much longer title written since");
  // Asking by file name must follow the change just as asking by number does.
  EXPECT_EQ(world::routeLevelOfFile("levels/route02.json").title, "A much longer title written since");

  // Held by value, so the old car park title stays as it was and the expected one can be built
  // from it after the edit.
  const world::ParkingLevelDef parking = world::loadParkingLevel(2);
  const std::string lot = world::carParkFile(parking.carPark.number);
  edit(lot, [](json& j) { j["title"] = std::string(j.value("title", "")) + " and its new gate"; });
  // The level's own file was not touched: only the car park's changed, and the level's definition
  // must still be read again.
  EXPECT_EQ(world::loadParkingLevel(2).carPark.title, parking.carPark.title + " and its new gate");
  EXPECT_EQ(world::loadCarPark(parking.carPark.number).title, parking.carPark.title + " and its new gate");

  std::ofstream(dir_ / "levels/route02.json", std::ios::binary | std::ios::trunc) << R"({"level": 2, "road": )";
  // Asked twice, because a failed read must neither bring back the definition kept from before nor
  // fail only the first time. This differs from a level's content in a scene, which reports its
  // error once.
  for (int ask = 0; ask < 2; ++ask) {
    try {
      world::loadRouteLevel(2);
      // Reached only when nothing was thrown, since the call above must not return.
      ADD_FAILURE() << "a damaged file read as a level";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("levels/route02.json: not valid JSON"), std::string::npos) << e.what();
    }
  }
  // The damaged file is still there, and without overwrite_existing the copy would fail. The title
  // must then be the game's own again, not the longer one written in between.
  fs::copy_file(fs::path(BUS_ASSET_DIR) / "levels/route02.json", dir_ / "levels/route02.json",
                fs::copy_options::overwrite_existing);
  EXPECT_EQ(world::loadRouteLevel(2).title, title);
}
