// Key steering on the route bus, in the real "GamePlayScene": a held arrow key
// turns the steering in gently (eased in and out) over most of a second, up
// to a lock that takes the routes' tightest bend at town speed, and a
// released key lets it back to the centre just as gently.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bot/BotFixture.h"
#include "frontend/levelPlay.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/VehicleWheel.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleSettings.h"

using bottest::GameFixture;

namespace {

constexpr double kDt = 1.0 / 60.0;

class KeySteering : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    frontend::levelPlay::LevelNo1 = 1;
    ASSERT_TRUE(rt().loadSceneNow("GamePlayScene"));
    rt().frame(kDt);
    bus_ = eng::World::findWithTag("Player");
    ASSERT_NE(bus_, nullptr);
    input_ = bus_->getComponent<eng::VehicleInput>();
    car_ = bus_->getComponent<eng::VehicleController>();
    ASSERT_NE(input_, nullptr);
    ASSERT_NE(car_, nullptr);
    eng::VehicleSettings::useKeyboard = true;
  }
  void TearDown() override {
    eng::Input::reset();
    GameFixture::TearDown();
  }
  // The steering the key gives after `s` seconds more.
  float after(double s) {
    for (double t = 0; t < s - 1e-9; t += kDt) input_->collect(static_cast<float>(kDt));
    return input_->steer;
  }

  eng::GameObject* bus_ = nullptr;
  eng::VehicleInput* input_ = nullptr;
  eng::VehicleController* car_ = nullptr;
};

}  // namespace

TEST_F(KeySteering, EasesInAndOutToALimitedLock) {
  const float lock = input_->keySteerLimit;
  ASSERT_GT(lock, 0.3f);
  ASSERT_LT(lock, 0.9f);
  eng::Input::pressKey("Right");
  struct Step {
    double more;     // seconds after the previous step
    float min, max;  // steering expected, as a share of the key's lock
  } held[] = {
      {0.1, 0.0f, 0.05f},   // eases in: barely turned after a tenth of a second
      {0.15, 0.05f, 0.3f},  // a quarter of a second: far from lock (it was full lock before)
      {0.2, 0.35f, 0.7f},   // about half way
      {0.5, 0.99f, 1.0f},   // at the lock, no further
      {1.0, 0.99f, 1.0f},
  };
  for (const Step& s : held) {
    const float v = after(s.more) / lock;
    EXPECT_GE(v, s.min) << "held, +" << s.more;
    EXPECT_LE(v, s.max) << "held, +" << s.more;
  }
  eng::Input::releaseKey("Right");
  const Step released[] = {{0.05, 0.95f, 1.0f}, {0.2, 0.3f, 0.9f}, {0.3, 0.0f, 0.0f}};
  for (const Step& s : released) {
    const float v = after(s.more) / lock;
    EXPECT_GE(v, s.min) << "released, +" << s.more;
    EXPECT_LE(v, s.max) << "released, +" << s.more;
  }
  // The other way round: the same, mirrored.
  eng::Input::pressKey("Left");
  EXPECT_NEAR(after(1.5), -lock, 1e-4f);
  eng::Input::releaseKey("Left");
}

// At the key's lock the bus turns about as tight as the routes' tightest
// bend (corners of 25 m) at town speed, not the 8 m of full lock.
TEST_F(KeySteering, HeldKeyTakesTheTightestBendOfTheRoutes) {
  std::vector<eng::VehicleWheel*> ws;
  bus_->getComponentsInChildren<eng::VehicleWheel>(ws, true);
  float zf = -1e9f, zsum = 0;
  int nr = 0;
  for (auto* w : ws) zf = std::max(zf, w->gameObject()->transform().localPosition().z);
  for (auto* w : ws)
    if (w->gameObject()->transform().localPosition().z < zf - 1.f) {
      zsum += w->gameObject()->transform().localPosition().z;
      ++nr;
    }
  ASSERT_GT(nr, 0);
  const float wheelbase = zf - zsum / static_cast<float>(nr);
  struct Case {
    float kmh;
    float minR, maxR;
  } cases[] = {{30.f, 20.f, 32.f}, {15.f, 12.f, 25.f}};
  for (const Case& c : cases) {
    const float share = std::clamp(c.kmh / car_->highSpeedSteerAngleAtSpeed, 0.f, 1.f);
    const float maxAngle = car_->maxSteerAngle + (car_->highSpeedSteerAngle - car_->maxSteerAngle) * share;
    const float angle = maxAngle * input_->keySteerLimit * 3.14159265f / 180.f;
    const float radius = wheelbase / std::tan(angle);
    EXPECT_GE(radius, c.minR) << c.kmh << " km/h";
    EXPECT_LE(radius, c.maxR) << c.kmh << " km/h";
  }
}
