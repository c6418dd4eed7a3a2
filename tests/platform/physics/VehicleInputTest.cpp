// The player's driving input: the automation "drive" command (good and bad
// arguments), the on-screen steering wheel found once and cached, keys and
// on-screen pedals, and who may drive (canControl, externalController).
#include "PhysicsFixture.h"
#include "platform/core/Binding.h"
#include "platform/core/Commands.h"
#include "platform/core/Input.h"
#include "platform/vehicle/SteeringWheelSource.h"

using namespace eng;
using nlohmann::json;
using phystest::Bus;

namespace {

// Stands in for the game's on-screen wheel (and for its button instances).
class FakeWheel : public Behaviour, public SteeringWheelSource {
 public:
  // The tests write this field directly to turn the wheel; steeringWheelInput() hands it on
  // unchanged.
  float value = 0;
  // Set to false, the object is still a SteeringWheelSource but must be passed over when the wheel
  // is looked for.
  bool wheel = true;
  float steeringWheelInput() const override { return value; }
  bool isSteeringWheel() const override { return wheel; }
};

}  // namespace

class VehicleInputTest : public phystest::PhysicsTest {
 protected:
  // The base SetUp runs first, since the ground and the bus are put into the world it prepares.
  // The five steps (a tenth of a second) are over before a test body starts, so the input has
  // already been collected a few times by then.
  void SetUp() override {
    PhysicsTest::SetUp();
    registerVehicleCommands();
    phystest::makeGround(500);
    bus = phystest::makeBus();
    steps(5);
  }
  Bus bus;
};

TEST_F(VehicleInputTest, DriveCommandSetsThePlayersInputUntilChanged) {
  json r = Commands::run({{"op", "drive"}, {"steer", -0.5}, {"throttle", 1}, {"id", 7}});
  ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
  EXPECT_EQ(r["id"], 7);
  EXPECT_EQ(r["vehicle"], "Bus");
  // No further command comes during these two seconds, so the values have to hold by themselves
  // from step to step; the speed shows that they also reach the wheels.
  seconds(2);
  EXPECT_FLOAT_EQ(bus.vc->gasInput, 1.f);
  EXPECT_FLOAT_EQ(bus.vc->steerInput, -0.5f);
  EXPECT_GT(bus.vc->speed(), 5.f);

  // A new command replaces the whole input instead of adding to it: the throttle of 1 and the
  // steer of -0.5 from before must be gone. The handbrake is given as a boolean and arrives as 1.
  r = Commands::run({{"op", "drive"}, {"brake", 1}, {"handbrake", true}});  // absent values read 0
  ASSERT_TRUE(r["ok"].get<bool>());
  steps(2);
  EXPECT_EQ(bus.vc->gasInput, 0.f);
  EXPECT_EQ(bus.vc->steerInput, 0.f);
  EXPECT_EQ(bus.vc->brakeInput, 1.f);
  EXPECT_EQ(bus.vc->handbrakeInput, 1.f);
}

TEST_F(VehicleInputTest, DriveCommandRefusesBadValuesAndAMissingBus) {
  // Half throttle is set first so that a refused command which still changed or cleared the input
  // would show at the end.
  Commands::run({{"op", "drive"}, {"throttle", 0.5}});
  // Steer may run from -1 to 1 and throttle from 0 to 1, so -1.01 and -0.1 are just outside. The
  // others have the wrong type: text, null or an array for a number, a boolean for the throttle,
  // and a number for the handbrake, which takes only a boolean.
  const json bad[] = {
      {{"op", "drive"}, {"steer", 1.5}},
      {{"op", "drive"}, {"steer", -1.01}},
      {{"op", "drive"}, {"throttle", -0.1}},
      {{"op", "drive"}, {"throttle", 2}},
      {{"op", "drive"}, {"brake", "full"}},
      {{"op", "drive"}, {"brake", nullptr}},
      {{"op", "drive"}, {"throttle", true}},
      {{"op", "drive"}, {"handbrake", 1}},
      {{"op", "drive"}, {"steer", json::array({0.1})}},
  };
  for (const json& req : bad) {
    const json r = Commands::run(req);
    EXPECT_FALSE(r["ok"].get<bool>()) << req.dump();
    EXPECT_EQ(r["kind"], "badArgument") << req.dump();
  }
  // The controller's fields follow the player's input on a step, so one must pass before they can
  // be compared.
  steps(1);
  EXPECT_FLOAT_EQ(bus.vc->gasInput, 0.5f);  // the refused lines changed nothing

  // The command finds its bus by tag: without it the answer is notFound, although the vehicle is
  // still in the world.
  bus.root->setTag("Untagged");
  const json r = Commands::run({{"op", "drive"}, {"throttle", 1}});
  EXPECT_FALSE(r["ok"].get<bool>());
  EXPECT_EQ(r["kind"], "notFound");
}

TEST_F(VehicleInputTest, TheSteeringWheelIsFoundOnceAndLookedForAgainWhenGone) {
  GameObject* canvas = World::create("Canvas");
  GameObject* button = World::create("ABSButton", canvas);
  button->addComponent<FakeWheel>()->wheel = false;  // a dashboard button of the same class
  GameObject* wheelObj = World::create("Wheel", canvas);
  auto* wheel = wheelObj->addComponent<FakeWheel>();
  wheel->value = 0.6f;
  VehicleInput* in = bus.vc->input();
  // Searches made during SetUp are already counted, so the checks below compare with this number
  // and not with zero.
  const long before = in->wheelSearches();

  steps(100);
  EXPECT_FLOAT_EQ(bus.vc->steerInput, 0.6f);
  EXPECT_EQ(in->steeringWheel(), wheel);
  EXPECT_EQ(in->wheelSearches(), before + 1);  // cached, not searched per frame

  wheel->value = -1;
  steps(1);
  EXPECT_FLOAT_EQ(bus.vc->steerInput, -1.f);

  // Destroyed at once and not at the end of a frame, so the very next step has to notice that its
  // cached wheel is gone.
  World::destroyImmediate(wheelObj);
  steps(1);
  EXPECT_EQ(in->wheelSearches(), before + 2);  // lost: looked for at once
  EXPECT_EQ(in->steeringWheel(), nullptr);
  EXPECT_EQ(bus.vc->steerInput, 0.f);
  steps(100);  // two seconds without a wheel
  // Failed searches are spaced out: one on each step would add 100 here, and at most 5 are
  // allowed.
  EXPECT_LE(in->wheelSearches(), before + 2 + 5);

  GameObject* again = World::create("Wheel2", canvas);
  again->addComponent<FakeWheel>()->value = 0.25f;
  // The new wheel is noticed only at the next spaced search, and 0.6 seconds leave room for it.
  steps(30);
  EXPECT_FLOAT_EQ(bus.vc->steerInput, 0.25f);

  // The wheel still reads 0.25, but with the setting off it is ignored, and no key is held.
  VehicleSettings::useSteeringWheelForSteering = false;  // keys only
  steps(1);
  EXPECT_EQ(bus.vc->steerInput, 0.f);
}

TEST_F(VehicleInputTest, KeysAndOnScreenPedalsDrive) {
  Input::pressKey("W");
  steps(1);
  EXPECT_EQ(bus.vc->gasInput, 1.f);
  Input::releaseKey("W");
  Input::pressKey("Left");
  steps(5);
  EXPECT_LT(bus.vc->steerInput, 0.f);  // eases in: a tenth of a second turns a little
  EXPECT_GT(bus.vc->steerInput, -0.1f);
  // One more second is enough to reach full lock, and the value stops at exactly -1.
  steps(50);
  EXPECT_FLOAT_EQ(bus.vc->steerInput, -1.f);
  Input::releaseKey("Left");
  steps(30);
  EXPECT_EQ(bus.vc->steerInput, 0.f);  // and back out
  Input::pressKey("Space");
  steps(1);
  EXPECT_EQ(bus.vc->handbrakeInput, 1.f);
  Input::releaseKey("Space");

  // On-screen pedals are button bindings to the collector's operations.
  VehicleInput* in = bus.vc->input();
  // Called by name, as a binding does it. A pedal stays down from its Down call to its Up call,
  // whatever number of steps lies between.
  callMethod(*in, "GasDown", nullptr);
  steps(1);
  EXPECT_EQ(bus.vc->gasInput, 1.f);
  callMethod(*in, "GasUp", nullptr);
  callMethod(*in, "BrakeDown", nullptr);
  steps(1);
  EXPECT_EQ(bus.vc->gasInput, 0.f);
  EXPECT_EQ(bus.vc->brakeInput, 1.f);
  callMethod(*in, "BrakeUp", nullptr);
  callMethod(*in, "HandbrakeDown", nullptr);
  steps(1);
  EXPECT_EQ(bus.vc->handbrakeInput, 1.f);
  callMethod(*in, "HandbrakeUp", nullptr);
  steps(1);
  // Neither input goes below 0, so a sum of 0 means that both are released.
  EXPECT_EQ(bus.vc->brakeInput + bus.vc->handbrakeInput, 0.f);
}

TEST_F(VehicleInputTest, OnlyAPlayerControlledVehicleTakesThePlayersInput) {
  // The player's request is made first, so the zero below comes from canControl and not from a
  // lack of input.
  phystest::drive(bus, 0, 1);
  bus.vc->canControl = false;
  seconds(1);
  EXPECT_EQ(bus.vc->gasInput, 0.f);
  EXPECT_LT(bus.vc->speed(), 0.5f);
  EXPECT_FALSE(bus.vc->playerControlled());

  bus.vc->canControl = true;
  bus.vc->externalController = true;  // an AI drives through the input fields
  // Written straight into the fields. If the player's input were still collected, the next step
  // would overwrite both values.
  bus.vc->gasInput = 0.4f;
  bus.vc->steerInput = 0.2f;
  seconds(2);
  EXPECT_FLOAT_EQ(bus.vc->gasInput, 0.4f);
  EXPECT_FLOAT_EQ(bus.vc->steerInput, 0.2f);
  EXPECT_GT(bus.vc->speed(), 3.f);
  // Switching the flags must neither drop the bus from the list nor enter it twice.
  EXPECT_EQ(VehicleController::all().size(), 1u);
  EXPECT_EQ(VehicleController::all()[0], bus.vc);
}
