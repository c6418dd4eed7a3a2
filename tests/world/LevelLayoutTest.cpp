// Scenery never moves the game: every level's roads, driving line, stops,
// volumes, bays, obstacles and other solid or tagged objects stay exactly as
// they were recorded in fixtures/levelLayout.json, whatever dressing the
// builders add around them. Objects are compared by their path, tag,
// transform and colliders (what the bus touches and the rules read); meshes
// and materials are free to change, and so are the start points of the
// traffic and the opponent's bus, which drive about anyway.
//
// After a deliberate change of a level file, BUS_WRITE_LEVEL_LAYOUT=1 writes
// the fixture anew from the current builders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/SceneLoader.h"
#include "state/LevelChain.h"
#include "world/ParkingLevelBuilder.h"
#include "world/RouteLevelBuilder.h"

using nlohmann::json;

namespace levellayout {

const std::filesystem::path kFixture = std::filesystem::path(__FILE__).parent_path() / "fixtures/levelLayout.json";

bool isCollider(const std::string& type) { return type.find("Collider") != std::string::npos; }

// Equal JSON, numbers within a millimetre (or a thousandth of a degree): the
// optimised and the checked builds round a few sums differently.
bool near(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-3;
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!near(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object()) {
    for (auto& [k, v] : a.items())
      if (!b.contains(k) || !near(v, b[k])) return false;
    return true;
  }
  return a == b;
}

bool keepsEverything(const std::string& name) {
  // The driving line, the start and the road surface itself.
  return name == "Route" || name == "Start" || name == "Road";
}

// What of one object the layout holds, or null when it holds nothing of it.
json summary(const json& o, bool inKept) {
  json colliders = json::array();
  for (const json& c : o.value("components", json::array()))
    if (isCollider(c.value("type", ""))) colliders.push_back(c);
  const std::string tag = o.value("tag", "Untagged");
  if (!inKept && colliders.empty() && (tag == "Untagged" || tag.empty())) return nullptr;
  json s;
  s["tag"] = tag;
  s["position"] = o.value("position", json::array({0, 0, 0}));
  s["rotation"] = o.value("rotation", json::array({0, 0, 0}));
  s["scale"] = o.value("scale", json::array({1, 1, 1}));
  s["colliders"] = colliders;
  return s;
}

// path -> summary for every object that holds something, with the transforms
// of its ancestors recorded on their own entries (so moving a parent shows).
void collect(const json& o, const std::string& parentPath, bool inKept, json& out, std::map<std::string, int>& seen) {
  const std::string name = o.value("name", "GameObject");
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  const int k = seen[path]++;
  if (k > 0) path += "[" + std::to_string(k) + "]";
  // The traffic and the opponent's bus drive about: where they start is not part of the layout.
  if (name == "Traffic" || name == "AiBus") return;
  const bool kept = inKept || keepsEverything(name);
  std::map<std::string, int> childSeen;
  json sub = json::object();
  for (const json& c : o.value("children", json::array())) collect(c, path, kept, sub, childSeen);
  json s = summary(o, kept);
  if (!s.is_null() || !sub.empty()) {
    if (s.is_null()) {  // a plain parent of recorded objects: its transform still places them
      s = json::object();
      s["position"] = o.value("position", json::array({0, 0, 0}));
      s["rotation"] = o.value("rotation", json::array({0, 0, 0}));
      s["scale"] = o.value("scale", json::array({1, 1, 1}));
    }
    out[path] = s;
    for (auto& [p, v] : sub.items()) out[p] = v;
  }
}

json layoutOf(const json& root) {
  json out = json::object();
  std::map<std::string, int> seen;
  collect(root, "", false, out, seen);
  return out;
}

json asset(const std::string& rel) {
  return eng::SceneLoader::readJsonFile(std::filesystem::path(BUS_ASSET_DIR) / rel);
}

json currentLayout() {
  json all = json::object();
  for (int n = 1; n <= 20; ++n) {
    const std::string file = world::RouteLevelBuilder::levelFile(n);
    all[file] = layoutOf(world::RouteLevelBuilder::expand(asset(file), file, "Bus"));
  }
  for (int n = 1; n <= state::LevelChain::ParkingLevels; ++n) {
    const std::string file = world::ParkingLevelBuilder::levelFile(n);
    const json level = asset(file);
    const json lot = asset(world::ParkingLevelBuilder::lotFile(level["lot"].get<int>()));
    all[file] = layoutOf(world::ParkingLevelBuilder::expandLevel(level, lot, file));
  }
  for (int k = 1; k <= state::LevelChain::BaySets; ++k) {
    const std::string file = world::ParkingLevelBuilder::lotFile(k);
    all[file] = layoutOf(world::ParkingLevelBuilder::expandLot(asset(file), file));
  }
  return all;
}

TEST(LevelLayout, RoadsStopsVolumesAndBaysAreWhereTheyWere) {
  const json now = currentLayout();
  if (std::getenv("BUS_WRITE_LEVEL_LAYOUT")) {
    std::ofstream(kFixture) << now.dump() << "\n";
    GTEST_SKIP() << "wrote " << kFixture;
  }
  const json before = eng::SceneLoader::readJsonFile(kFixture);
  ASSERT_EQ(before.size(), now.size());
  for (auto& [file, objects] : before.items()) {
    ASSERT_TRUE(now.contains(file)) << file;
    const json& cur = now[file];
    int checked = 0;
    for (auto& [path, s] : objects.items()) {
      ASSERT_TRUE(cur.contains(path)) << file << ": " << path << " is gone";
      EXPECT_TRUE(near(cur[path], s)) << file << ": " << path << " moved or changed:\n  now    " << cur[path].dump()
                                      << "\n  before " << s.dump();
      ++checked;
    }
    EXPECT_GT(checked, 3) << file;
    // Nothing new that the bus can hit or a rule can read, but what scenery may add.
    for (auto& [path, s] : cur.items()) {
      if (objects.contains(path) || !s.contains("tag")) continue;
      EXPECT_TRUE(s["tag"] == "Untagged" || path.find("/Streetscape") != std::string::npos)
          << file << ": new tagged object " << path;
    }
  }
}

}  // namespace levellayout
