// The physics components as scene files name them: a bus, a stop volume and
// the ground built from a prefab entry by registered names and fields.
#include "PhysicsFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace eng {
void registerAudioTypes(Registry& reg);
}

using namespace eng;
using nlohmann::json;

namespace {

// The position is local to the bus. A height of 0.5 equals the radius, so with the bus at y 0 the
// wheel's lowest point sits at y 0, the top of the ground. A front wheel only steers; every other
// wheel is driven and takes the handbrake.
json wheel(const char* name, float x, float z, bool front) {
  return {{"name", name},
          {"position", {x, 0.5, z}},
          {"components",
           {{{"type", "VehicleWheel"},
             {"radius", 0.5},
             {"steer", front},
             {"powered", !front},
             {"handbrake", !front},
             {"friction", 1.0},
             {"suspensionSpring", 350000},
             {"suspensionDamper", 30000}}}}};
}

// The "./EngineSound" and "./Lamp" references name children listed further down in this same
// entry, so they can be bound only once those children exist. The body box spans 0.45 to 3.05 in
// height, clear of the ground, and reaches 6 ahead of the bus's origin.
json busEntry() {
  return {{"name", "Bus"},
          {"tag", "Player"},
          {"position", {0, 0, 0}},
          {"components",
           {{{"type", "RigidBody"}, {"mass", 12000}, {"centerOfMass", {0, 1.1, 0}}, {"isKinematic", true}},
            {{"type", "VehicleController"},
             {"engineSoundSource", {{"path", "./EngineSound"}}},
             {"maxSpeed", 70},
             {"lowBeamLights", json::array({{{"path", "./Lamp"}}})},
             {"semiAutomaticGear", false}}}},
          {"children",
           {{{"name", "Body"},
             {"components", {{{"type", "BoxCollider"}, {"size", {2.55, 2.6, 12}}, {"center", {0, 1.75, 0}}}}}},
            {{"name", "EngineSound"}, {"components", {{{"type", "AudioSource"}, {"clip", "engine"}}}}},
            {{"name", "Lamp"}, {"active", false}},
            wheel("WheelFL", -1.05f, 3.9f, true),
            wheel("WheelFR", 1.05f, 3.9f, true),
            wheel("WheelML", -1.05f, -2.0f, false),
            wheel("WheelMR", 1.05f, -2.0f, false),
            wheel("WheelRL", -1.05f, -3.4f, false),
            wheel("WheelRR", 1.05f, -3.4f, false)}}};
}

}  // namespace

class PhysicsSceneFileTest : public phystest::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Must come before any spawn, because the bus entry names an AudioSource.
    registerAudioTypes(Registry::get());
  }
};

TEST_F(PhysicsSceneFileTest, ABusFromAPrefabEntryWaitsKinematicThenDrivesIntoAStop) {
  json scene = json::array({{{"name", "Ground"},
                             {"position", {0, -0.5, 0}},
                             {"components", {{{"type", "BoxCollider"}, {"size", {500, 1, 500}}}}}},
                            {{"name", "Stop"},
                             {"tag", "pick"},
                             {"position", {0, 1.5, 60}},
                             {"components", {{{"type", "BoxCollider"}, {"size", {8, 3, 4}}, {"isTrigger", true}}}}},
                            busEntry()});
  ASSERT_NE(World::spawn(scene), nullptr);
  GameObject* busObj = World::find("Bus");
  ASSERT_NE(busObj, nullptr);
  auto* vc = busObj->getComponent<VehicleController>();
  auto* rb = busObj->getComponent<RigidBody>();
  ASSERT_NE(vc, nullptr);
  ASSERT_NE(vc->engineSoundSource.get(), nullptr);
  EXPECT_EQ(vc->maxSpeed, 70.f);
  ASSERT_NE(busObj->getComponent<VehicleInput>(), nullptr);  // added by the controller
  // Stands still while kinematic (as a route level's bus waits for the start).
  phystest::Bus b{busObj, rb, vc, {}};
  // Full throttle is set once and stays in force for the whole test, so only the kinematic flag
  // decides whether the bus moves.
  phystest::drive(b, 0, 1);
  seconds(1);
  EXPECT_EQ(busObj->transform().position(), Vec3(0));

  // The stop volume freezes the bus the way the route script does.
  struct StopFreeze : Behaviour {
    int stops = 0;
    // Runs after the step that found the overlap. The bus then stays inside the volume, and a
    // single counted stop shows that resting there raises no second enter.
    void onTriggerEnter(GameObject& other) override {
      if (!other.compareTag("pick")) return;
      ++stops;
      gameObject()->getComponent<RigidBody>()->isKinematic = true;
    }
  };
  auto* freeze = busObj->addComponent<StopFreeze>();
  // Released only after the handler is attached, so the enter cannot be missed.
  rb->setKinematic(false);
  vc->lowBeamHeadLightsOn = true;
  seconds(12);
  EXPECT_EQ(freeze->stops, 1);
  EXPECT_TRUE(rb->isKinematic);
  const float z = busObj->transform().position().z;
  // The volume's near face is at 60 - 2 = 58 and the bus's front is 6 ahead of its origin, so
  // first touch puts the origin near 52; one more metre is slack.
  EXPECT_GT(z, 60.f - 2.f - 6.f - 1.f);  // its front reached the volume
  EXPECT_LT(z, 60.f);
  seconds(1);
  // Exact equality is meant: a kinematic body must not creep, even with the throttle still on.
  EXPECT_EQ(busObj->transform().position().z, z);
  // The lamp was spawned inactive, so the controller must have switched it on from the low beam
  // flag.
  EXPECT_TRUE(World::find("Bus/Lamp")->activeSelf());
}

TEST_F(PhysicsSceneFileTest, AMistypedPhysicsFieldFailsWithOneClearLine) {
  json bad = {{"name", "Crate"}, {"components", {{{"type", "BoxCollider"}, {"sise", {1, 1, 1}}}}}};
  EXPECT_EQ(World::spawn(bad), nullptr);
  bool named = false;
  // The fixture clears the log before each test, so a match comes from this spawn.
  for (const auto& l : Log::lines(0)) named = named || (l.error && l.text.find("sise") != std::string::npos);
  EXPECT_TRUE(named);
  // A known field with a value of the wrong type also rejects the whole object.
  json wrongType = {{"name", "Crate"}, {"components", {{{"type", "RigidBody"}, {"mass", "heavy"}}}}};
  EXPECT_EQ(World::spawn(wrongType), nullptr);
}
