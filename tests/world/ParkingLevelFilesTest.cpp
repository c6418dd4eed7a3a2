// The parking level files as designs: every level and car park expands, the
// levels grow harder with their number, and bad descriptions are refused with
// a line naming the file and the member.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/core/SceneLoader.h"
#include "state/LevelChain.h"
#include "world/ParkingLevelBuilder.h"

using nlohmann::json;
using world::ParkingLevelBuilder;

namespace parkingfiles {

json asset(const std::string& rel) {
  return eng::SceneLoader::readJsonFile(std::filesystem::path(BUS_ASSET_DIR) / rel);
}
json level(int n) { return asset(ParkingLevelBuilder::levelFile(n)); }
json lotOf(const json& l) { return asset(ParkingLevelBuilder::lotFile(l["lot"].get<int>())); }

// Looks at direct children only and returns the first match, or null. The pointer goes into o, so
// o has to outlive it: callers keep the expanded root in a named variable.
const json* childNamed(const json& o, const std::string& name) {
  if (!o.contains("children")) return nullptr;
  for (const json& c : o["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

const json& childrenOf(const json& o) {
  // The function returns a reference, so the empty array has to be static; a local one would be
  // gone when the caller reads it.
  static const json none = json::array();
  return o.contains("children") ? o["children"] : none;
}

struct Measure {
  float way = 0;      // metres of guide line
  int reverse = 0;    // reversing legs
  int obstacles = 0;  // cars, cones, barriers, walls, keep-clear boxes and hazards of the level
};

// Measures the expanded objects rather than the level file, so it counts what the builder really
// lays out. It relies on a "Guide" child being there.
Measure measure(int n) {
  const json root = ParkingLevelBuilder::expandLevel(level(n), lotOf(level(n)), ParkingLevelBuilder::levelFile(n));
  Measure m;
  for (const json& leg : childrenOf(*childNamed(root, "Guide"))) {
    // The comparison is a bool and adds 1 for a leg whose name starts with "Reverse", else 0.
    m.reverse += leg["name"].get<std::string>().rfind("Reverse", 0) == 0;
    // Counts 2 m for each gap between neighbouring children of a leg: 11 children give 10 gaps, 20
    // m.
    m.way += 2.f * static_cast<float>(leg["children"].size() - 1);
  }
  // A group the level does not have yields null and adds nothing.
  for (const char* g : {"Obstacles", "KeepClear", "Hazards"})
    if (const json* o = childNamed(root, g)) m.obstacles += static_cast<int>(childrenOf(*o).size());
  return m;
}

}  // namespace parkingfiles

using namespace parkingfiles;

TEST(ParkingLevelFiles, EveryLevelExpandsAndTheyGrowHarder) {
  for (int k = 1; k <= state::LevelChain::BaySets; ++k) {
    const json bays =
        ParkingLevelBuilder::expandLot(asset(ParkingLevelBuilder::lotFile(k)), ParkingLevelBuilder::lotFile(k));
    EXPECT_EQ(bays["name"], "Bays" + std::to_string(k));
    EXPECT_FALSE(bays["active"].get<bool>());
  }
  // Sums over five levels each: (n - 1) / 5 puts levels 1 to 5 in band 0, 6 to 10 in band 1 and 11
  // to 15 in band 2, so the array is large enough for 15 levels.
  Measure band[3];
  for (int n = 1; n <= state::LevelChain::ParkingLevels; ++n) {
    SCOPED_TRACE(n);
    const json root = ParkingLevelBuilder::expandLevel(level(n), lotOf(level(n)), ParkingLevelBuilder::levelFile(n));
    EXPECT_EQ(root["name"], "Level" + std::to_string(n));
    ASSERT_TRUE(childNamed(root, "Start"));
    const json* target = childNamed(root, "Target");
    // ASSERT rather than EXPECT, as the lines below dereference target and a null would crash the
    // whole test program.
    ASSERT_TRUE(target);
    // A marked bay and what ends the level in it: a "park" volume or a "Finish" buffer.
    EXPECT_TRUE(childNamed(*target, "Bay"));
    const json* end = childNamed(*target, "Volume") ? childNamed(*target, "Volume") : childNamed(*target, "Buffer");
    ASSERT_TRUE(end);
    // The expected tag comes from the level file: kind "finish" asks for "Finish", another kind
    // for "park".
    EXPECT_EQ(end->at("tag"), level(n)["target"]["kind"] == "finish" ? "Finish" : "park");
    // Obstacles that show a hit carry the effect as their first child.
    for (const json& o : childrenOf(*childNamed(root, "Obstacles"))) {
      if (o["tag"] != "obstacle" && o["tag"] != "obstacles") continue;
      EXPECT_EQ(o["children"][0]["name"], "HitFx") << o["name"];
    }
    const Measure m = measure(n);
    Measure& b = band[(n - 1) / 5];
    b.way += m.way;
    b.reverse += m.reverse;
    b.obstacles += m.obstacles;
  }
  // The bands are compared as sums, so a single level may be easier than the one before it as long
  // as the five together grow.
  EXPECT_EQ(band[0].reverse, 0) << "the first five levels drive straight in";
  EXPECT_GT(band[1].reverse, 3);
  EXPECT_GT(band[1].way, band[0].way * 1.5f);
  EXPECT_GE(band[2].way, band[1].way);
  EXPECT_GT(band[2].obstacles, band[1].obstacles);
  EXPECT_GT(band[1].obstacles, band[0].obstacles);
}

TEST(ParkingLevelFiles, BadDescriptionsAreRefusedWithTheirReason) {
  const json good = level(6);
  const json lot = lotOf(good);
  struct Case {
    const char* what;
    std::function<void(json&)> damage;
    const char* expect;
  };
  const std::vector<Case> cases = {
      {"a misspelt member", [](json& j) { j["cones2"] = j["cones"]; }, "unknown member \"cones2\""},
      {"the wrong car park", [](json& j) { j["lot"] = 2; }, "stands in car park 1"},
      {"a target bay with a parked car", [](json& j) { j["target"]["bay"] = 0; },
       "a car of the car park stands in that bay"},
      {"no such bay", [](json& j) { j["target"]["bay"] = 9; }, "target.bay"},
      {"a target of no kind", [](json& j) { j["target"]["kind"] = "garage"; }, "target.kind"},
      {"a cone on the way in",
       [](json& j) {
         j["cones"][0] = json::array({17, 0});
       },
       "cones[0]: stands in the bus's way in"},
      {"a hazard on the way in", [](json& j) { j["hazards"] = json::parse(R"([{"at": [17, 5], "size": [4, 4]}])"); },
       "hazards[0]"},
      {"a leg that does not join",
       [](json& j) {
         j["path"][1]["points"][0] = json::array({0, 0});
       },
       "path[1]: starts more than 3 m"},
      {"a way off the car park",
       [](json& j) {
         // The start moves together with the first point, so the two still agree and the reach of
         // the car park is what the case tests.
         j["path"][0]["points"][0] = json::array({17, -80});
         j["start"]["at"] = json::array({17, -80});
       },
       "runs off the car park"},
      {"too tight a corner", [](json& j) { j["path"][0]["radius"] = 6; }, "road.radius"},
      {"a car in the target bay", [](json& j) { j["cars"] = json::parse(R"([{"row": 0, "bay": 1}])"); },
       "a car in the target bay"},
      {"props that are no object", [](json& j) { j["props"] = true; }, "props: expected"},
      {"a prop of no kind", [](json& j) { j["props"]["fountain"] = true; }, "unknown member \"fountain\""},
      {"a gate that is no flag", [](json& j) { j["props"]["gate"] = 1; }, "props.gate: expected true or false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json bad = good;
    c.damage(bad);
    try {
      ParkingLevelBuilder::expandLevel(bad, lot, "levels/parking06.json");
      // Runs only if expandLevel returned, since a refusal jumps to the handler; without it an
      // accepted bad level would pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string msg = e.what();
      EXPECT_EQ(msg.rfind("levels/parking06.json", 0), 0u) << msg;
      EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
    }
  }
  for (const json& params :
       {json::parse(R"({"level": 0})"), json::parse(R"({"level": 16})"), json::parse(R"({"level": "3"})"),
        json::parse(R"({"level": 3, "part": "roof"})"), json::parse(R"({"level": 3, "deferred": 1})")}) {
    SCOPED_TRACE(params.dump());
    // Levels 0 and 16 lie just outside 1 to 15. The others use a level number in range with one
    // wrong thing each: a string for a number, an unknown part, a number for a flag.
    EXPECT_THROW(ParkingLevelBuilder::buildLevel(params), std::runtime_error);
  }
  EXPECT_THROW(ParkingLevelBuilder::buildBays(json::parse(R"({"set": 6})")), std::runtime_error);
}
