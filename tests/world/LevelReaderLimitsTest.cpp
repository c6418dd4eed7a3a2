// What a hand-edited level or scene file can do to the readers: nesting far
// past any level's depth, numbers out of every range (also where they are
// turned into whole numbers or shown in a message), and points far outside
// the world. Each is refused with one line "file: member: what", before any
// memory is spent on it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/SceneLoader.h"
#include "world/ParkingLevelBuilder.h"
#include "world/RouteLevelBuilder.h"

using nlohmann::json;
using world::ParkingLevelBuilder;
using world::RouteLevelBuilder;

namespace {

json levelAsset(const std::string& rel) {
  return eng::SceneLoader::readJsonFile(std::filesystem::path(BUS_ASSET_DIR) / rel);
}

// The message of the error `make` throws; "" when it accepts.
std::string refusal(const std::function<void()>& make) {
  // Catches std::runtime_error alone, so an exception of another kind, such as one of the JSON
  // library's own, escapes and fails the test instead of passing for a refusal.
  try {
    make();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(LevelReaderLimits, DeeplyNestedFilesAreRefusedBeforeTheyAreRead) {
  // The process id in the name keeps two test runs at the same time from writing over each other's
  // file.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bus-deep-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // depth counts the levels inside "road". The outer object adds one more, so 63 makes 64, the
  // deepest nesting that is still read.
  struct Case {
    const char* what;
    int depth;
    bool objects;  // {"a": {"a": ...}} rather than [[...]]
    bool read;
  };
  const Case cases[] = {{"a level's own depth", 12, false, true}, {"at the limit", 63, true, true},
                        {"one past the limit", 65, false, false}, {"10,000 arrays", 10000, false, false},
                        {"10,000 objects", 10000, true, false},   {"a million arrays", 1000000, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With depth 2 and arrays the text becomes {"level": 1, "road": [[0]]}. There are as many
    // closers as openers, so the JSON is well formed and its depth is the one thing to refuse.
    std::string text = "{\"level\": 1, \"road\": ";
    for (int i = 0; i < c.depth; ++i) text += c.objects ? "{\"a\": " : "[";
    text += "0";
    for (int i = 0; i < c.depth; ++i) text += c.objects ? "}" : "]";
    text += "}";
    const std::filesystem::path file = dir / "route99.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below. Each case overwrites the file of the one before.
    std::ofstream(file, std::ios::binary) << text;
    std::string why;
    try {
      const json j = eng::SceneLoader::readJsonFile(file);
      EXPECT_TRUE(c.read);
      // A level file read whole is still refused by the builder, with its member.
      const std::string msg = refusal([&] { RouteLevelBuilder::expand(j, "levels/route99.json", "Bus"); });
      // rfind with position 0 can match at the very start only, so this asks that the message
      // begins with the file label.
      EXPECT_EQ(msg.rfind("levels/route99.json: ", 0), 0u) << msg;
      EXPECT_NE(msg.find("road"), std::string::npos) << msg;
    } catch (const eng::SceneLoader::Error& e) {
      why = e.what();
    }
    if (!c.read) {
      // If a too deep file was accepted, why is still empty, find gives npos and this check fails
      // as well.
      EXPECT_NE(why.find("route99.json: not valid JSON: nested deeper than 64 levels"), std::string::npos) << why;
    }
  }
  // The checks above are EXPECTs, which let the test run on, so the directory is removed after a
  // failed check too.
  std::filesystem::remove_all(dir);
}

// Numbers beyond what their member can hold: each is refused, naming the
// member, before it is turned into a float or a whole number.
TEST(LevelReaderLimits, NumbersOutOfRangeAreRefusedNamingTheMember) {
  // The cases damage copies of these in memory, so the asset files stay as they are and each case
  // begins from the same state.
  const json route = levelAsset("levels/route01.json");
  const json parking = levelAsset("levels/parking06.json");
  const json lot = levelAsset("levels/parkingLot1.json");
  struct Case {
    bool parkingLevel;
    std::function<void(json& level, json& lot)> damage;
    const char* expect;
  };
  // The values fail in different ways: 1e10 and 1e20 do not fit a 32-bit int, 2.5 is no whole
  // number, 500000 m fits its type but lies outside the span for a stop, and 4294967296 is 2 to
  // the 32nd, which cut to 32 bits would pass for bay 0.
  const std::vector<Case> cases = {
      {false, [](json& j, json&) { j["level"] = 1e10; }, "level.level: 1e+10 is out of range (1 to 99)"},
      {false, [](json& j, json&) { j["level"] = -3e9; }, "level.level: -3e+09 is out of range"},
      {false, [](json& j, json&) { j["level"] = 2.5; }, "level.level: 2.5 is not a whole number"},
      {false, [](json& j, json&) { j["level"] = 1e300; }, "level.level: 1e+300 is out of range"},
      {false, [](json& j, json&) { j["stops"][0]["at"] = 1e30; }, "stops[0].at: 1e+30 is out of range"},
      {false, [](json& j, json&) { j["stops"][0]["at"] = 5e5; }, "stops[0].at: 500000 m lies outside 40 to"},
      {false, [](json& j, json&) { j["stops"][0]["waiting"] = 1e20; },
       "stops[0].waiting: 1e+20 is out of range (0 to 4)"},
      {false, [](json& j, json&) { j["scenery"] = -5; }, "scenery.scenery: -5 is out of range"},
      {false, [](json& j, json&) { j["scenery"] = 1e12; }, "scenery.scenery: 1e+12 is out of range"},
      {false,
       [](json& j, json&) {
         // 1e39 is an ordinary double but above the largest float, about 3.4e38, so converting it
         // first would lose the number the message has to show.
         j["hazards"][0]["size"] = json::array({1e39, 10});
       },
       "hazards[0].size: 1e+39 is out of range"},
      {false, [](json& j, json&) { j["obstacles"][0]["offset"] = -1e38; },
       "obstacles[0].offset: -1e+38 is out of range"},
      {false, [](json& j, json&) { j["road"]["radius"] = 1e40; }, "road.radius: 1e+40 is out of range"},
      {false, [](json& j, json&) { j["world"]["junctions"][0] = 1e39; }, "world.junctions[0]: 1e+39 is out of range"},
      {false, [](json& j, json&) { j["world"]["traffic"][0]["from"] = -1e30; },
       "world.traffic[0].from: -1e+30 is out of range"},
      {false, [](json& j, json&) { j["world"]["traffic"][0]["to"] = 9e5; }, "world.traffic[0]: lies outside the road"},
      {false, [](json& j, json&) { j["world"]["cart"] = 1; }, "world.cart: expected true or false"},
      {true, [](json& j, json&) { j["level"] = 1e10; }, "level.level: 1e+10 is out of range (1 to 15)"},
      {true, [](json& j, json&) { j["lot"] = -1e15; }, "lot.lot: -1e+15 is out of range (1 to 5)"},
      {true, [](json& j, json&) { j["target"]["row"] = 1e20; }, "target.row: 1e+20 is out of range"},
      {true, [](json& j, json&) { j["target"]["bay"] = -1e20; }, "target.bay: -1e+20 is out of range"},
      {true, [](json& j, json&) { j["start"]["yaw"] = 1e38; }, "start.yaw: 1e+38 is out of range"},
      {true, [](json& j, json&) { j["path"][1]["reverse"] = "yes"; }, "path[1].reverse: expected true or false"},
      {true, [](json&, json& l) { l["rows"][0]["bays"] = 1e10; }, "rows[0].bays: 1e+10 is out of range (1 to 12)"},
      {true, [](json&, json& l) { l["rows"][0]["cars"] = json::array({4294967296LL}); },
       "rows[0].cars: 4294967296 is no bay"},
      {true, [](json&, json& l) { l["scenery"] = -1; }, "scenery.scenery: -1 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expect);
    json level = c.parkingLevel ? parking : route;
    json l = lot;
    c.damage(level, l);
    // A changed l means the case aimed at the car park file. The rows[0].bays case, for example,
    // goes to expandLot with the parkingLot1 label, while target.row goes to expandLevel with
    // parking06.
    const bool lotDamaged = c.parkingLevel && l != lot;
    const std::string label = lotDamaged       ? "levels/parkingLot1.json"
                              : c.parkingLevel ? "levels/parking06.json"
                                               : "levels/route01.json";
    const std::string msg = refusal([&] {
      if (!c.parkingLevel) RouteLevelBuilder::expand(level, label, "Bus");
      else if (lotDamaged) ParkingLevelBuilder::expandLot(l, label);
      else ParkingLevelBuilder::expandLevel(level, l, label);
    });
    EXPECT_EQ(msg.rfind(label + ": ", 0), 0u) << msg;
    EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
  }
  // The builders' own parameters: a level number beyond an int is no level.
  for (const json& params : {json{{"level", 4294967297LL}}, json{{"level", -4294967295LL}}}) {
    // 4294967297 is 2 to the 32nd plus 1, and -4294967295 is 1 minus 2 to the 32nd. Cut to 32 bits
    // both become 1, a valid level, so the range has to be checked on the wide number.
    EXPECT_NE(refusal([&] { RouteLevelBuilder::build(params); }), "") << params.dump();
    EXPECT_NE(refusal([&] { ParkingLevelBuilder::buildLevel(params); }), "") << params.dump();
  }
}

// Points far outside the world, and roads longer than a level may be: refused
// at once (they used to make the builders lay road and scenery all the way).
TEST(LevelReaderLimits, PointsOutsideTheWorldAreRefused) {
  const json route = levelAsset("levels/route01.json");
  const json parking = levelAsset("levels/parking06.json");
  const json lot = levelAsset("levels/parkingLot1.json");
  json spiral = json::array();  // 90-degree corners, every point inside the world: 33 km of road
  for (int k = 0; k < 5; ++k) {
    // a is half the side of ring k: 1900, 1800, down to 1500. The last corner has x = -a + 100,
    // the same x as the first corner of the next ring, so the way between rings keeps its right
    // angles. Corner to corner the first ring takes 3800 + 3800 + 3700 + 3700 = 15000 m, so the
    // second already passes the 20000 m limit.
    const double a = 1900 - 100 * k;
    for (const auto& p : {json::array({-a, -a}), json::array({a, -a}), json::array({a, a}), json::array({-a + 100, a})})
      spiral.push_back(p);
  }
  struct Case {
    bool parkingLevel;
    std::function<void(json&)> damage;
    const char* expect;
  };
  const std::vector<Case> cases = {
      {false,
       [](json& j) {
         j["road"]["points"][2] = json::array({1e8, 130});
       },
       "road.points[2]: 1e+08 lies outside the world (2000 m from its centre each way)"},
      {false,
       [](json& j) {
         j["road"]["points"][1] = json::array({0, -1e9});
       },
       "road.points[1]: -1e+09 lies outside the world"},
      {false,
       [](json& j) {
         // Half a metre past the 2000 m edge, while the values around it are far beyond. This case
         // holds the limit itself in place.
         j["road"]["points"][2] = json::array({2000.5, 130});
       },
       "road.points[2]: 2000.5 lies outside the world"},
      {false,
       [](json& j) {
         // 1e39 is also outside the world, but the expected message is the one about range, so the
         // float check has to come before the world check.
         j["road"]["points"][2] = json::array({1e39, 130});
       },
       "road.points[2]: 1e+39 is out of range"},
      {false, [&](json& j) { j["road"]["points"] = spiral; }, "longer than the 20000 m a level may have"},
      {true,
       [](json& j) {
         j["path"][0]["points"][1] = json::array({17, 1e8});
       },
       "path[0]: road.points[1]: 1e+08 lies outside the world"},
      {true,
       [](json& j) {
         j["start"]["at"] = json::array({-5e7, 0});
       },
       "start.at: -5e+07 lies outside the world"},
      {true,
       [](json& j) {
         j["cones"][0] = json::array({1e9, 1e9});
       },
       "cones[0]: 1e+09 lies outside the world"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expect);
    json level = c.parkingLevel ? parking : route;
    c.damage(level);
    const std::string label = c.parkingLevel ? "levels/parking06.json" : "levels/route01.json";
    const std::string msg = refusal([&] {
      if (c.parkingLevel) ParkingLevelBuilder::expandLevel(level, lot, label);
      else RouteLevelBuilder::expand(level, label, "Bus");
    });
    EXPECT_EQ(msg.rfind(label + ": ", 0), 0u) << msg;
    EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
  }
}

}  // namespace
