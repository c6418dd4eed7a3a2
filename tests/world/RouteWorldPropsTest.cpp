// The living part of the route levels as the level files lay it out: traffic
// with its halt volume and spinning wheels, junction signals, arrows and bay
// reveals before each stop, the depot barrier with its lamps, the cart loop;
// and the errors a bad "world" member gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include "world/RouteLevelBuilder.h"

namespace {

using Json = nlohmann::json;

// The lookups here return a pointer to the first match inside the JSON they are given, or null
// when the list is absent or nothing matches. The caller must therefore keep the document alive
// while it uses the result, as the tests do by holding the expanded root in a local. Only direct
// children are searched, so deeper objects are reached by chaining calls.
const Json* propsChild(const Json& o, const std::string& name) {
  if (!o.contains("children")) return nullptr;
  for (const Json& c : o["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}
const Json* propsComponent(const Json& o, const std::string& type) {
  if (!o.contains("components")) return nullptr;
  for (const Json& c : o["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}
Json routeFile(int n) {
  // A file that cannot be opened gives an empty stream, on which parse throws, so a missing level
  // fails the test instead of passing as empty.
  std::ifstream in(std::filesystem::path(BUS_DEFAULT_ASSET_DIR) / world::RouteLevelBuilder::levelFile(n));
  return Json::parse(in);
}

// Each level file is expanded and the result is compared with the counts in that same file, so the
// levels can change without edits here. A failed ASSERT ends the whole test, while a failed EXPECT
// lets the remaining checks and levels run.
TEST(RouteWorldProps, EveryRouteLevelGetsItsTrafficSignalsGuidesAndDepot) {
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE(n);
    const Json file = routeFile(n);
    const Json root = world::RouteLevelBuilder::expand(file, "route", "Bus");
    const Json* w = propsChild(root, "World");
    ASSERT_TRUE(w);
    const Json* traffic = propsChild(*w, "Traffic");
    ASSERT_TRUE(traffic);
    // The file is const, so operator[] cannot insert a missing key; every route level has to carry
    // world.traffic, and likewise stops and world.junctions below.
    const size_t vehicles = file["world"]["traffic"].size();
    EXPECT_GE(vehicles, 1u) << "every level has traffic";
    ASSERT_EQ((*traffic)["children"].size(), vehicles);
    for (const Json& group : (*traffic)["children"]) {
      // The order inside a group matters: the path comes first and the car second.
      const Json& path = group["children"][0];
      const Json& car = group["children"][1];
      EXPECT_EQ(car["tag"], "Car");
      const Json* mover = propsComponent(car, "PathMover");
      ASSERT_TRUE(mover);
      EXPECT_EQ((*mover)["waypoints"].size(), path["children"].size());
      EXPECT_GE(path["children"].size(), 5u);
      // The mover's starting index must lie below the waypoint count; with five points the highest
      // valid value is 4.
      EXPECT_LT((*mover)["current"].get<int>(), static_cast<int>(path["children"].size()));
      const Json* body = propsComponent(car, "RigidBody");
      ASSERT_TRUE(body);
      EXPECT_TRUE((*body)["isKinematic"].get<bool>()) << "driven by the mover, pushing what it meets";
      const Json* ahead = propsChild(car, "Ahead");
      ASSERT_TRUE(ahead);
      ASSERT_TRUE(propsComponent(*ahead, "DistCal"));
      // The path is relative to Ahead: one step up is the car, the second is the group, and the
      // name leads back down to the car.
      EXPECT_EQ((*propsComponent(*ahead, "DistCal"))["trafficbus"]["path"], "../../" + car["name"].get<std::string>());
      int spinners = 0;
      // Each comparison adds 0 or 1, so this counts the direct children that carry a wheelrotator.
      for (const Json& c : car["children"]) spinners += propsComponent(c, "wheelrotator") != nullptr;
      EXPECT_EQ(spinners, 4);
    }
    const Json* guides = propsChild(*w, "Guides");
    ASSERT_TRUE(guides);
    EXPECT_EQ((*guides)["children"].size(), file["stops"].size()) << "arrows and a bay reveal before every stop";
    for (const Json& g : (*guides)["children"]) {
      EXPECT_TRUE(propsComponent(*propsChild(g, "Arrows"), "MovingArrows"));
      EXPECT_TRUE(propsComponent(*propsChild(g, "Reveal"), "pickTrigger"));
      // A missing "active" member reads as true, so the builder has to write false explicitly for
      // this to pass.
      EXPECT_FALSE(propsChild(g, "Bay")->value("active", true)) << "the bay lights only when revealed";
    }
    const Json* depot = propsChild(*w, "Depot");
    ASSERT_TRUE(depot);
    EXPECT_TRUE(propsComponent(*propsChild(*depot, "Approach"), "barrierUpDown"));
    EXPECT_TRUE(propsComponent(*propsChild(*depot, "LampsLeft"), "RedBlue"));
    // The empty-array default lets a level without junctions compare as 0 to 0 even if the node
    // has no children member.
    EXPECT_EQ(propsChild(*w, "Junctions")->value("children", Json::array()).size(), file["world"]["junctions"].size());
    EXPECT_TRUE(propsChild(*w, "Cart"));
  }
}

TEST(RouteWorldProps, ABadWorldMemberNamesTheFileAndTheMember) {
  struct Case {
    const char* world;
    const char* says;
  };
  // Each entry breaks one rule: 60 to 80 is a stretch of 20 m where 40 is required, while the tram
  // runs 60 to 200, so that its kind is what gets reported.
  const Case cases[] = {
      {R"({"traffic": [{"from": 60, "to": 200, "kind": "tram"}]})", "world.traffic[0].kind"},
      {R"({"traffic": [{"from": 60, "to": 80}]})", "world.traffic[0]: a stretch of at least 40 m"},
      {R"({"traffic": [{"from": 5, "to": 200}]})", "world.traffic[0]: the other lane is not free at 5 m"},
      {R"({"junctions": [42]})", "world.junctions[0]: closer than 30 m to a stop"},
      {R"({"lorries": 3})", "world"},
      {R"([1, 2])", "world: expected an object"},
  };
  // Only the world member is replaced on each pass, so the stops of level 5 stay in place and no
  // case inherits the previous one's mistake.
  Json file = routeFile(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    file["world"] = Json::parse(c.world);
    try {
      // The JSON is already parsed, so the second argument serves here as the name that the error
      // message must repeat.
      world::RouteLevelBuilder::expand(file, "levels/route05.json", "Bus");
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("levels/route05.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

}  // namespace
