// The bus on its wheels: speed, braking, turning and reversing at the fixed
// step; the gearbox and its timed shift; neutral and the engine switch; the
// driving aids each changing the drive; the kinematic freeze; switched-off
// wheels; the engine sound and lights; and the same run giving the same bus.
//
// Sections (the tests in the order they stand):
//   fixtures and helpers: VehicleTest, BodyFlipper
//   VehicleTest: FullThrottleReachesBusSpeedsThroughTheGears, BrakingFromFiftyStopsInAFewSeconds,
//     TurnsLeftWithNegativeSteerAndRightWithPositiveOnABusCircle,
//     HoldingTheBrakeAtAStandstillReversesAndGasGoesForwardAgain, AShiftIsATimedRoutineWithoutDrive,
//     NeutralAndAStoppedEngineGiveNoDrive, TCSLowersWheelSpinOnASlipperyRoad,
//     ABSKeepsTheWheelsRollingAndTheBusSteerableUnderHardBraking, ESPAndTheSteeringHelperEachTameAHandbrakeSlide,
//     AKinematicBusDoesNotMoveAndStartsFromRestWhenReleased, SwitchedOffWheelsGiveNoGripOrDrive,
//     AChassisRebuiltBetweenStepsIsNeverUsedStale, EngineSoundPitchFollowsTheRevsAndLightsFollowTheSwitches
//   VehicleWheels: WheelsUnderOtherObjectsOfTheBusArePlacedAsWheelsStraightUnderIt
//   VehicleDeterminism: TheSameInputsGiveTheSameTransformsRunToRun
#include <cmath>
#include <cstdint>
#include <cstring>

#include "PhysicsFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

using namespace eng;
using phystest::Bus;
using phystest::drive;

namespace {

float headingDeg(const Bus& b) {
  const Vec3 f = b.root->transform().forward();
  return std::atan2(f.x, f.z) * 57.29578f;  // 0 along +z, positive toward +x (right)
}
float wrap180(float d) {
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}
void setAids(Bus& b, bool abs, bool tcs, bool esp, bool sh) {
  b.vc->ABS = abs;
  b.vc->TCS = tcs;
  b.vc->ESP = esp;
  b.vc->steeringHelper = sh;
}
void setGrip(Bus& b, float mu) {
  for (auto* w : b.wheels) w->friction = mu;
}

}  // namespace

class VehicleTest : public phystest::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    phystest::makeGround(6000);
  }
  Bus settledBus(const Vec3& at = Vec3(0), float grip = 1.f) {
    Bus b = phystest::makeBus(at, 0, grip);
    steps(25);
    return b;
  }
  void until(const std::function<bool()>& done, int maxSteps = 5000) {
    for (int i = 0; i < maxSteps && !done(); ++i) steps(1);
  }
};

TEST_F(VehicleTest, FullThrottleReachesBusSpeedsThroughTheGears) {
  Bus b = settledBus();
  EXPECT_NEAR(b.root->transform().position().y, -0.06f, 0.03f);  // resting on its springs
  for (auto* w : b.wheels) EXPECT_TRUE(w->grounded());
  drive(b, 0, 1);
  seconds(10);
  EXPECT_GT(b.vc->speed(), 35.f);
  EXPECT_LT(b.vc->speed(), 65.f);
  EXPECT_GE(b.vc->currentGear, 2);  // the automatic box shifted up
  seconds(30);
  EXPECT_GT(b.vc->speed(), 60.f);
  EXPECT_LT(b.vc->speed(), 80.f);
  EXPECT_EQ(b.vc->currentGear, b.vc->totalGears() - 1);
  EXPECT_NEAR(b.root->transform().position().x, 0.f, 0.1f);  // straight on
  EXPECT_GT(b.vc->forwardSpeed(), 0.f);
}

TEST_F(VehicleTest, BrakingFromFiftyStopsInAFewSeconds) {
  Bus b = settledBus();
  drive(b, 0, 1);
  until([&] { return b.vc->speed() >= 50; });
  drive(b, 0, 0, 1);
  int n = 0;
  until([&] {
    ++n;
    return b.vc->speed() < 1;
  });
  EXPECT_GT(n * 0.02f, 1.5f);
  EXPECT_LT(n * 0.02f, 5.f);
  EXPECT_FALSE(b.vc->ABSAct());  // dry road: the wheels never started to lock
  EXPECT_NEAR(b.root->transform().position().x, 0.f, 0.1f);
}

TEST_F(VehicleTest, TurnsLeftWithNegativeSteerAndRightWithPositiveOnABusCircle) {
  for (float steer : {-1.f, 1.f}) {
    Bus b = settledBus(Vec3(steer * 100, 0, 0));
    drive(b, steer, 0.3f);
    seconds(4);
    float dist = 0, turned = 0, last = headingDeg(b);
    Vec3 prev = b.root->transform().position();
    for (int i = 0; i < 300; ++i) {
      steps(1);
      const Vec3 p = b.root->transform().position();
      dist += glm::length(p - prev);
      prev = p;
      turned += wrap180(headingDeg(b) - last);
      last = headingDeg(b);
    }
    EXPECT_GT(turned * steer, 20.f) << "steer " << steer;  // negative steer turns left
    const float radius = dist / std::fabs(turned * 0.0174533f);
    EXPECT_GT(radius, 9.5f) << "steer " << steer;
    EXPECT_LT(radius, 12.5f) << "steer " << steer;
    World::destroyImmediate(b.root);
  }
}

TEST_F(VehicleTest, HoldingTheBrakeAtAStandstillReversesAndGasGoesForwardAgain) {
  Bus b = settledBus();
  const float z0 = b.root->transform().position().z;
  drive(b, 0, 0, 1);
  seconds(1);
  EXPECT_EQ(b.vc->currentGear, -1);
  EXPECT_EQ(b.vc->direction, -1);
  seconds(5);  // the brake pedal now drives backwards
  EXPECT_LT(b.root->transform().position().z, z0 - 5);
  EXPECT_LT(b.vc->forwardSpeed(), -5.f);
  EXPECT_LE(b.vc->speed(), b.vc->maxReverseSpeed + 2);

  drive(b, 0, 1);  // gas brakes, then selects first
  until([&] { return b.vc->currentGear == 0; }, 1000);
  EXPECT_EQ(b.vc->direction, 1);
  seconds(3);
  EXPECT_GT(b.vc->forwardSpeed(), 5.f);

  // Semi-automatic: reverse only when chosen; gas then drives backwards.
  drive(b, 0, 0, 1);
  until([&] { return b.vc->speed() < 0.5f; });
  b.vc->semiAutomaticGear = true;
  seconds(2);
  EXPECT_EQ(b.vc->currentGear, 0);  // holding the brake no longer reverses
  b.vc->StartShifting(-1);
  drive(b, 0, 1);
  seconds(3);
  EXPECT_EQ(b.vc->currentGear, -1);
  EXPECT_LT(b.vc->forwardSpeed(), -3.f);
  // Forward, it stays in the gear it is given.
  drive(b, 0, 0, 1);
  until([&] { return b.vc->speed() < 0.5f; });
  b.vc->StartShifting(0);
  drive(b, 0, 1);
  seconds(6);
  EXPECT_EQ(b.vc->currentGear, 0);
  EXPECT_LT(b.vc->speed(), 22.f);  // first gear at the rev limit
  b.vc->StartShifting(1);
  seconds(4);
  EXPECT_EQ(b.vc->currentGear, 1);
  EXPECT_GT(b.vc->speed(), 25.f);
}

TEST_F(VehicleTest, AShiftIsATimedRoutineWithoutDrive) {
  Bus b = settledBus();
  b.vc->semiAutomaticGear = true;  // so that only the player chooses reverse
  drive(b, 0, 1);
  b.vc->StartShifting(-1);
  EXPECT_TRUE(b.vc->changingGear);
  seconds(0.2f);
  EXPECT_TRUE(b.vc->changingGear);
  EXPECT_EQ(b.vc->currentGear, 0);
  for (int i = 2; i < 6; ++i) EXPECT_EQ(b.wheels[i]->motorTorque(), 0.f);  // clutch open
  EXPECT_LT(b.vc->speed(), 0.5f);
  seconds(0.2f);
  EXPECT_FALSE(b.vc->changingGear);
  EXPECT_EQ(b.vc->currentGear, -1);
  EXPECT_EQ(b.vc->direction, -1);
  steps(2);
  EXPECT_LT(b.wheels[2]->motorTorque(), 0.f);  // driving backwards

  // A new shift replaces one under way.
  b.vc->StartShifting(1);
  seconds(0.1f);
  b.vc->StartShifting(0);
  seconds(0.1f);
  EXPECT_TRUE(b.vc->changingGear);
  seconds(0.25f);
  EXPECT_EQ(b.vc->currentGear, 0);
  EXPECT_EQ(b.vc->direction, 1);

  b.vc->StartShifting(b.vc->totalGears());
  b.vc->StartShifting(-2);
  EXPECT_FALSE(b.vc->changingGear);
  EXPECT_EQ(b.vc->currentGear, 0);
  EXPECT_TRUE(Log::contains("VehicleController on Bus: no gear -2 (gears run from -1 to 4)"));
}

TEST_F(VehicleTest, NeutralAndAStoppedEngineGiveNoDrive) {
  Bus b = settledBus();
  b.vc->NGear = true;
  drive(b, 0, 1);
  seconds(3);
  EXPECT_LT(b.vc->speed(), 0.5f);
  EXPECT_GT(b.vc->engineRPM(), 2000.f);  // revs freely
  b.vc->NGear = false;
  seconds(2);
  EXPECT_GT(b.vc->speed(), 10.f);

  drive(b, 0, 0, 1);
  until([&] { return b.vc->speed() < 0.5f; });
  drive(b, 0, 0);
  b.vc->KillOrStartEngine();
  EXPECT_FALSE(b.vc->engineRunning);
  drive(b, 0, 1);
  seconds(3);
  EXPECT_LT(b.vc->speed(), 0.5f);
  EXPECT_LT(b.vc->engineRPM(), 1.f);
  b.vc->KillOrStartEngine();
  seconds(2);
  EXPECT_GT(b.vc->speed(), 5.f);
}

TEST_F(VehicleTest, TCSLowersWheelSpinOnASlipperyRoad) {
  float spin[2], speed[2];
  for (int on = 0; on < 2; ++on) {
    Bus b = settledBus(Vec3(on * 20.f, 0, 0), 0.25f);
    setAids(b, true, on, true, true);
    drive(b, 0, 1);
    float sum = 0;
    bool acted = false;
    for (int i = 0; i < 100; ++i) {
      steps(1);
      for (int k = 2; k < 6; ++k) sum += std::max(0.f, b.wheels[k]->slip());
      acted = acted || b.vc->TCSAct();
    }
    spin[on] = sum / 400;
    speed[on] = b.vc->speed();
    EXPECT_EQ(acted, on == 1);
    World::destroyImmediate(b.root);
  }
  EXPECT_GT(spin[0], 0.4f);  // without TCS the driven wheels spin away
  EXPECT_LT(spin[1], spin[0] * 0.25f);
  EXPECT_GT(speed[1], speed[0]);  // and the bus gets going better with it
}

TEST_F(VehicleTest, ABSKeepsTheWheelsRollingAndTheBusSteerableUnderHardBraking) {
  float locked[2], turned[2];
  for (int on = 0; on < 2; ++on) {
    Bus b = settledBus(Vec3(on * 20.f, 0, 0));
    setAids(b, on, true, false, false);
    drive(b, 0, 1);
    until([&] { return b.vc->speed() >= 40; });
    setGrip(b, 0.3f);  // onto ice
    drive(b, -0.6f, 0, 1);
    const float h0 = headingDeg(b);
    int lockedSteps = 0, n = 0;
    until([&] {
      for (auto* w : b.wheels) lockedSteps += w->slip() < -0.5f;
      n += 6;
      return b.vc->speed() < 10;
    });
    locked[on] = static_cast<float>(lockedSteps) / static_cast<float>(n);
    turned[on] = wrap180(headingDeg(b) - h0);
    World::destroyImmediate(b.root);
  }
  EXPECT_GT(locked[0], 0.8f);
  EXPECT_LT(locked[1], 0.15f);
  EXPECT_LT(std::fabs(turned[0]), 10.f);  // locked wheels slide straight on
  EXPECT_LT(turned[1], -20.f);            // rolling ones still turn it left
}

TEST_F(VehicleTest, ESPAndTheSteeringHelperEachTameAHandbrakeSlide) {
  float slide[4];
  for (int mode = 0; mode < 4; ++mode) {
    Bus b = settledBus(Vec3(mode * 30.f, 0, 0));
    setAids(b, true, true, mode & 1, mode & 2);
    drive(b, 0, 1);
    until([&] { return b.vc->speed() >= 55; });
    setGrip(b, 0.6f);
    drive(b, 1, 0.5f, 0, true);
    float sum = 0;
    for (int i = 0; i < 150; ++i) {
      if (i == 40) drive(b, 1, 0.5f, 0, false);
      steps(1);
      Vec3 v = b.body->velocity(), f = b.root->transform().forward();
      v.y = f.y = 0;
      if (glm::length(v) > 2)
        sum += std::acos(std::clamp(glm::dot(glm::normalize(v), glm::normalize(f)), -1.f, 1.f)) * 57.29578f;
    }
    slide[mode] = sum / 150;  // mean angle between heading and travel
    World::destroyImmediate(b.root);
  }
  EXPECT_GT(slide[0], 5.f);              // without aids the tail comes round
  EXPECT_LT(slide[1], slide[0] * 0.8f);  // ESP
  EXPECT_LT(slide[2], slide[0] * 0.5f);  // steering helper
  EXPECT_LT(slide[3], slide[0] * 0.5f);
}

TEST_F(VehicleTest, AKinematicBusDoesNotMoveAndStartsFromRestWhenReleased) {
  Bus b = settledBus();
  drive(b, 0.1f, 1);
  seconds(5);
  ASSERT_GT(b.vc->speed(), 20.f);
  b.body->isKinematic = true;  // what a stop volume's script does
  for (auto* w : b.wheels) w->setEnabled(false);
  steps(1);
  const Vec3 p = b.root->transform().position();
  const Quat q = b.root->transform().rotation();
  seconds(3);
  EXPECT_EQ(b.root->transform().position(), p);
  EXPECT_EQ(b.root->transform().rotation(), q);
  EXPECT_EQ(b.vc->speed(), 0.f);
  EXPECT_EQ(b.wheels[2]->angularVelocity(), 0.f);

  b.body->isKinematic = false;
  for (auto* w : b.wheels) w->setEnabled(true);
  drive(b, 0, 0);
  steps(1);
  EXPECT_LT(glm::length(b.body->velocity()), 0.5f);  // from rest
  drive(b, 0, 1);
  seconds(3);
  EXPECT_GT(b.vc->speed(), 10.f);
}

TEST_F(VehicleTest, SwitchedOffWheelsGiveNoGripOrDrive) {
  Bus b = settledBus();
  for (int i = 2; i < 6; ++i) b.wheels[i]->setEnabled(false);
  drive(b, 0, 1);
  seconds(3);
  EXPECT_LT(b.vc->speed(), 1.f);
  for (int i = 2; i < 6; ++i) EXPECT_EQ(b.wheels[i]->load(), 0.f);
  EXPECT_GT(b.root->transform().forward().y, 0.02f);  // the rear sits down without its wheels
  for (int i = 2; i < 6; ++i) b.wheels[i]->setEnabled(true);
  seconds(3);
  EXPECT_GT(b.vc->speed(), 10.f);
}

// A script that switches the bus's body off and on during its frame hook,
// with a ray cast in between, makes the world rebuild the chassis before the
// controller's own frame hook runs.
class BodyFlipper : public Behaviour {
 public:
  Handle<RigidBody> body;
  int flips = 0;
  void onFrame() override {
    RigidBody* rb = body.get();
    if (!rb || flips >= 3) return;
    ++flips;
    rb->setEnabled(false);
    PhysicsWorld::current()->raycast(Vec3(0, 50, 0), Vec3(0, -1, 0), 1);  // the world catches up: body gone
    rb->setEnabled(true);
    (void)rb->velocity();  // and made again
  }
};

// Wheels grouped under other objects of the bus (an axle, a bogie under
// it) stand, steer and spin where the same wheels straight under the bus do.
TEST(VehicleWheels, WheelsUnderOtherObjectsOfTheBusArePlacedAsWheelsStraightUnderIt) {
  auto run = [](bool grouped) {
    Log::setEcho(false);
    registerPhysicsTypes(Registry::get());
    registerVehicleTypes(Registry::get());
    PhysicsWorld physics;
    Runtime rt;
    rt.addSubsystem(&physics);
    rt.newEmptyScene("Wheels");
    phystest::makeGround(3000);
    Bus b = phystest::makeBus();
    if (grouped) {
      GameObject* axle = World::create("Axle", b.root);
      axle->transform().setLocalPosition(Vec3(0, 0.2f, -2.7f));
      GameObject* bogie = World::create("Bogie", axle);
      bogie->transform().setLocalPosition(Vec3(0, 0.1f, -0.7f));
      for (int i = 2; i < 6; ++i) {
        GameObject* w = b.wheels[i]->gameObject();
        const Vec3 at = w->transform().position();
        w->setParent(i < 4 ? axle : bogie);
        w->transform().setPosition(at);
      }
    }
    // A short drive: the two buses' own rounding apart stays far below a
    // wheel put in the wrong place.
    drive(b, 0.6f, 1);
    for (int i = 0; i < 40; ++i) rt.frame(0.02);
    std::vector<std::pair<Vec3, Quat>> poses;
    for (auto* w : b.wheels) poses.emplace_back(w->transform().position(), w->transform().rotation());
    return poses;
  };
  const auto flat = run(false), grouped = run(true);
  for (size_t i = 0; i < flat.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(glm::length(flat[i].first - grouped[i].first), 2e-3f);
    EXPECT_GT(std::fabs(glm::dot(flat[i].second, grouped[i].second)), 0.99999f);
  }
}

TEST_F(VehicleTest, AChassisRebuiltBetweenStepsIsNeverUsedStale) {
  auto* flipper = World::create("Flipper")->addComponent<BodyFlipper>();  // runs before the bus
  Bus b = settledBus();
  drive(b, 0, 1);
  seconds(1);
  flipper->body = Handle<RigidBody>(b.body);
  seconds(1);
  EXPECT_EQ(flipper->flips, 3);
  drive(b, 0, 1);
  seconds(2);
  EXPECT_GT(b.vc->speed(), 5.f);  // rebuilt on the new body and still driving
}

TEST_F(VehicleTest, EngineSoundPitchFollowsTheRevsAndLightsFollowTheSwitches) {
  Bus b = settledBus();
  GameObject* sound = World::create("EngineSound", b.root);
  auto* src = sound->addComponent<AudioSource>();
  src->clip = "engine";
  src->volume = 0.f;  // another script muted it
  b.vc->engineSoundSource = Handle<AudioSource>(src);
  GameObject* low = World::create("Low", b.root);
  GameObject* left = World::create("Left", b.root);
  GameObject* reverse = World::create("Reverse", b.root);
  b.vc->lowBeamLights = {Handle<GameObject>(low)};
  b.vc->leftIndicatorLights = {Handle<GameObject>(left)};
  b.vc->reverseLights = {Handle<GameObject>(reverse)};

  steps(10);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_TRUE(src->loop);
  const float idle = src->pitch;
  EXPECT_NEAR(idle, b.vc->minEnginePitch, 0.05f);
  drive(b, 0, 1);
  seconds(1.5f);
  EXPECT_GT(src->pitch, idle + 0.3f);
  EXPECT_EQ(src->volume, 0.f);  // the volume is not ours
  b.vc->KillEngine();
  steps(1);
  EXPECT_FALSE(src->isPlaying());

  EXPECT_FALSE(low->activeSelf());
  b.vc->lowBeamHeadLightsOn = true;
  b.vc->indicatorsOn = VehicleController::Left;
  int lit = 0, dark = 0;
  for (int i = 0; i < 100; ++i) {
    steps(1);
    (left->activeSelf() ? lit : dark)++;
  }
  EXPECT_TRUE(low->activeSelf());
  EXPECT_GT(lit, 20);  // blinking
  EXPECT_GT(dark, 20);
  EXPECT_FALSE(reverse->activeSelf());
  b.vc->indicatorsOn = VehicleController::Off;
  steps(1);
  EXPECT_FALSE(left->activeSelf());
}

// The same inputs give the same bus, run to run: every transform is hashed
// after a fixed drive in two fresh worlds.
namespace {

void hashTree(const GameObject& g, uint64_t& h) {
  auto mix = [&h](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      h ^= (bits >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  const Vec3 p = g.transform().position();
  const Quat q = g.transform().rotation();
  for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mix(f);
  for (auto& c : g.children()) hashTree(*c, h);
}

uint64_t drivenWorldHash(float steerLater) {
  Log::setEcho(false);
  registerPhysicsTypes(Registry::get());
  registerVehicleTypes(Registry::get());
  PhysicsWorld physics;  // made first, so that it outlives the runtime's scene unload
  Runtime rt;
  rt.addSubsystem(&physics);
  rt.newEmptyScene("Determinism");
  phystest::makeGround(3000);
  for (int i = 0; i < 8; ++i)
    phystest::makeCrate("Crate", Vec3(static_cast<float>(i % 4) * 1.2f - 2, 0.5f, 40.f + (i / 4)));
  phystest::makeBox("Stop", Vec3(0, 1, 25), Vec3(6, 3, 4), true, "pick");
  Bus b = phystest::makeBus();
  auto run = [&](int n) {
    for (int i = 0; i < n; ++i) rt.frame(0.02);
  };
  drive(b, 0, 1);
  run(300);
  drive(b, steerLater, 0.6f);
  run(200);
  drive(b, -0.4f, 0, 0.7f, true);
  run(150);
  drive(b, 0, 0, 1);
  run(150);
  uint64_t h = 1469598103934665603ull;
  for (GameObject* r : World::roots()) hashTree(*r, h);
  return h;
}

}  // namespace

TEST(VehicleDeterminism, TheSameInputsGiveTheSameTransformsRunToRun) {
  const uint64_t a = drivenWorldHash(0.5f);
  const uint64_t b = drivenWorldHash(0.5f);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, drivenWorldHash(0.45f));  // and the hash does see the drive
}
