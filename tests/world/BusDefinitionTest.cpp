/*
 * Compares the bus in two scene files with the constants in BusDefinition, so that neither can
 * change without the other. Each scene is parsed as JSON, and its body, collider and wheels are
 * looked up by component type or child name. The lookups return null when nothing matches, and
 * each result is asserted before use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "state/BusDefinition.h"

using Json = nlohmann::json;

namespace {

// Returns the first component of that type. The pointer leads into obj, which must outlive it.
const Json* component(const Json& obj, const char* type) {
  if (!obj.contains("components")) return nullptr;
  for (const Json& c : obj.at("components"))
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// Looks at direct children only, so the wheels are reached in two steps through "Wheels".
const Json* child(const Json& obj, const std::string& name) {
  if (!obj.contains("children")) return nullptr;
  for (const Json& c : obj.at("children"))
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

}  // namespace

// The buses of both mission scenes are what the physics builds the body and
// the wheels from; each must be the bus the level builders and the bots plan with.
class MissionBus : public ::testing::TestWithParam<const char*> {};

TEST_P(MissionBus, IsTheDefinedBus) {
  std::ifstream in(std::string(BUS_ASSET_DIR) + "/scenes/" + GetParam());
  ASSERT_TRUE(in) << "no bus scene file";
  const Json file = Json::parse(in);
  const Json* bus = &file;
  ASSERT_EQ(bus->value("name", ""), "Bus");

  const Json* body = component(*bus, "RigidBody");
  ASSERT_TRUE(body);
  EXPECT_FLOAT_EQ(body->at("mass").get<float>(), BusDefinition::Mass);
  const auto com = body->at("centerOfMass").get<std::array<float, 3>>();
  EXPECT_FLOAT_EQ(com[0], BusDefinition::CentreOfMass.x);
  EXPECT_FLOAT_EQ(com[1], BusDefinition::CentreOfMass.y);
  EXPECT_FLOAT_EQ(com[2], BusDefinition::CentreOfMass.z);

  const Json* box = component(*bus, "BoxCollider");
  ASSERT_TRUE(box);
  const auto size = box->at("size").get<std::array<float, 3>>();
  EXPECT_FLOAT_EQ(size[0], BusDefinition::Width);
  EXPECT_FLOAT_EQ(size[1], BusDefinition::Height);
  EXPECT_FLOAT_EQ(size[2], BusDefinition::Length);
  EXPECT_FLOAT_EQ(box->at("center")[1].get<float>(), BusDefinition::BodyCentreY);

  const Json* wheels = child(*bus, "Wheels");
  ASSERT_TRUE(wheels);
  // The order must match the indices of BusDefinition::Wheels, since names[i] is compared with
  // entry i.
  const char* names[] = {"FL", "FR", "ML", "MR", "RL", "RR"};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    const Json* w = child(*wheels, names[i]);
    ASSERT_TRUE(w);
    const auto p = w->at("position").get<std::array<float, 3>>();
    EXPECT_FLOAT_EQ(p[0], BusDefinition::Wheels[i].x);
    EXPECT_FLOAT_EQ(p[1], BusDefinition::Wheels[i].y);
    EXPECT_FLOAT_EQ(p[2], BusDefinition::Wheels[i].z);
    const Json* vw = component(*w, "VehicleWheel");
    ASSERT_TRUE(vw);
    EXPECT_FLOAT_EQ(vw->at("radius").get<float>(), BusDefinition::WheelRadius);
  }
  // The wheelbase is not read from the scene, so it is pinned to a literal.
  EXPECT_FLOAT_EQ(BusDefinition::Wheelbase, 6.85f);
}

// Runs the test once per scene, with paths relative to the scenes folder.
INSTANTIATE_TEST_SUITE_P(BusDefinition, MissionBus, ::testing::Values("GamePlayScene/bus.json", "GameParking/bus.json"));
