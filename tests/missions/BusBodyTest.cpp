// The bus driven is built from its body's definition in both mission scenes:
// the physics body, the collision box, the drawn shell, the power, the top
// speed and the wheels all come from the one table, and the paint chosen
// shows on its shell.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "bot/BotFixture.h"
#include "missions/BusBody.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleWheel.h"
#include "platform/store/Prefs.h"
#include "platform/vehicle/VehicleController.h"
#include "state/BusDefinition.h"
#include "state/SaveKeys.h"
#include "state/SharedStatics.h"

namespace {

// The components are checked one by one with non-fatal expectations, so a single failure still
// shows which of x, y and z is off, labelled with `what`. The match allows a few units of float
// rounding, not a visible gap.
void expectVec(const eng::Vec3& got, float x, float y, float z, const char* what) {
  EXPECT_FLOAT_EQ(got.x, x) << what;
  EXPECT_FLOAT_EQ(got.y, y) << what;
  EXPECT_FLOAT_EQ(got.z, z) << what;
}

}  // namespace

// The parameter is a pair: the scene's name and the index of the body in the definition table.
class MissionBus : public bottest::GameFixture, public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(MissionBus, IsBuiltFromTheDrivenBodysDefinition) {
  const auto [scene, k] = GetParam();
  const state::BusDefinition& def = state::BusDefinition::body(k);
  // Body and paint are both chosen before the scene loads, because the bus is already expected to
  // be built from them after the single frame below.
  state::BusDefinition::setDriven(k);
  // Schemes count from zero while the textures count from one, so scheme 3 must end up as
  // "texVehicle4" on the shell.
  state::shared::colorSelection1::selectedVehicleNo = 3;
  eng::World::loadScene(scene);
  rt().frame(1.f / 60.f);
  ASSERT_EQ(eng::World::sceneName(), scene);
  eng::GameObject* bus = eng::World::findWithTag("Player");
  ASSERT_TRUE(bus);
  auto* bb = bus->getComponent<mission::BusBody>();
  ASSERT_TRUE(bb);
  EXPECT_EQ(bb->built, k);

  auto* rb = bus->getComponent<eng::RigidBody>();
  ASSERT_TRUE(rb);
  EXPECT_FLOAT_EQ(rb->mass, def.Mass);
  expectVec(rb->centerOfMass, def.CentreOfMass.x, def.CentreOfMass.y, def.CentreOfMass.z, "centre of mass");
  auto* box = bus->getComponent<eng::BoxCollider>();
  ASSERT_TRUE(box);
  // The box takes the definition's measures as width on x, height on y and length on z. Its centre
  // is shifted on y only.
  expectVec(box->size, def.Width, def.Height, def.Length, "collision box");
  expectVec(box->center, 0.f, def.BodyCentreY, 0.f, "collision box centre");
  auto* vc = bus->getComponent<eng::VehicleController>();
  ASSERT_TRUE(vc);
  EXPECT_FLOAT_EQ(vc->maxSpeed, def.MaxSpeed);
  EXPECT_FLOAT_EQ(vc->maxEngineTorque, def.MaxEngineTorque);
  // The order must match the index order of `def.Wheels`: front pair at 0 and 1, middle pair at 2
  // and 3, rear pair at 4 and 5. Swapping two names would compare a wheel with another one's
  // place.
  const char* names[] = {"FL", "FR", "ML", "MR", "RL", "RR"};
  for (size_t i = 0; i < 6; ++i) {
    eng::GameObject* w = bus->findChild(std::string("Wheels/") + names[i]);
    ASSERT_TRUE(w) << names[i];
    expectVec(w->transform().localPosition(), def.Wheels[i].x, def.Wheels[i].y, def.Wheels[i].z, names[i]);
    EXPECT_FLOAT_EQ(w->getComponent<eng::VehicleWheel>()->radius, def.WheelRadius);
  }
  // The shell is drawn at the body's size, in the paint chosen (scheme 3).
  auto* shell = bus->getComponent<eng::MeshRenderer>();
  ASSERT_TRUE(shell && shell->material);
  EXPECT_FLOAT_EQ(shell->size.z, def.Length);
  EXPECT_FLOAT_EQ(shell->size.x, def.Width);
  EXPECT_EQ(shell->material->mainTexture(), "texVehicle4");
  // The door keeps its place behind the front bumper.
  EXPECT_NEAR(bus->findChild("Door")->transform().localPosition().z, def.HalfLength() - def.DoorBehindFront, 1e-4f);
}

// Each scene is paired with each body index. The end of `Range` is exclusive, so the last index is
// Count - 1.
INSTANTIATE_TEST_SUITE_P(Bodies, MissionBus,
                         ::testing::Combine(::testing::Values("GamePlayScene", "GameParking"),
                                            ::testing::Range(0, state::BusDefinition::Count)),
                         [](const auto& info) {
                           // The suffix joins scene and body name, as in "GamePlayScene_" plus the
                           // name. GoogleTest accepts only unique names of letters, digits and
                           // underscores, so a body name with a space would break the suite.
                           return std::string(std::get<0>(info.param)) + "_" +
                                  state::BusDefinition::body(std::get<1>(info.param)).name;
                         });

TEST(BusDefinition, TheDrivenBodyIsSavedAndAnUnknownOneIsRefused) {
  eng::Prefs::bind(nullptr);
  eng::Prefs::store().deleteAll();
  EXPECT_EQ(state::BusDefinition::driven(), state::BusDefinition::City) << "a fresh store drives the city bus";
  // The cases run in order on one store, so each refusal is judged by what came before: after 1 is
  // accepted, 3 and -1 both leave 1 driven, and the final 0 shows that a valid choice still gets
  // through.
  struct Case {
    int set, driven;
  } cases[] = {{2, 2}, {1, 1}, {3, 1}, {-1, 1}, {0, 0}};
  for (const auto& c : cases) {
    state::BusDefinition::setDriven(c.set);
    EXPECT_EQ(state::BusDefinition::driven(), c.driven) << c.set;
  }
  // Writing the key directly goes round the check in `setDriven`, so the reading side has to cope
  // with 7 by itself.
  eng::Prefs::setInt(state::keys::BusDriven, 7);  // a damaged store
  EXPECT_EQ(&state::BusDefinition::drivenBody(), &state::BusDefinition::body(state::BusDefinition::City));
  // Each body is its own bus, and its wheels sit under it.
  for (const auto& b : state::BusDefinition::Bodies) {
    // Wheel 0 must lie behind the front end, wheel 4 ahead of the rear end and wheel 1 inside the
    // right side. These compare wheel centres, not tyre edges.
    EXPECT_GT(b.Wheelbase(), 3.f) << b.name;
    EXPECT_LT(b.Wheels[0].z, b.HalfLength()) << b.name;
    EXPECT_GT(b.Wheels[4].z, -b.HalfLength()) << b.name;
    EXPECT_LT(b.Wheels[1].x, b.HalfWidth()) << b.name;
  }
  EXPECT_NE(state::BusDefinition::Bodies[0].MaxSpeed, state::BusDefinition::Bodies[1].MaxSpeed);
  EXPECT_NE(state::BusDefinition::Bodies[1].Mass, state::BusDefinition::Bodies[2].Mass);
}
