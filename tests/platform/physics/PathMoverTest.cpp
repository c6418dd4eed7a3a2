// The path-following mover: speed, smooth turns, the lane, what happens at
// the end of the path, switching off and on, and the body it drives.
#include "PhysicsFixture.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/RigidBody.h"

namespace phystest {
namespace {

class PathMoverTest : public PhysicsTest {
 protected:
  // Builds a car and one object per point, wp0 onwards, in path order. No step runs in here, so a
  // test can still set speed, lane and end behaviour before the mover starts.
  eng::PathMover* vehicle(std::vector<eng::Vec3> points, eng::Vec3 at = {0, 0, 0}) {
    eng::GameObject* car = eng::World::create("car");
    car->transform().setPosition(at);
    auto* m = car->addComponent<eng::PathMover>();
    for (size_t i = 0; i < points.size(); ++i) {
      eng::GameObject* w = eng::World::create("wp" + std::to_string(i));
      w->transform().setPosition(points[i]);
      m->waypoints.emplace_back(w);
    }
    return m;
  }
  static eng::Vec3 pos(const eng::PathMover* m) { return m->gameObject()->transform().position(); }
  // Heading in degrees from +z towards +x: forward (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
  static float yaw(const eng::PathMover* m) {
    const eng::Vec3 f = m->gameObject()->transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
};

TEST_F(PathMoverTest, FollowsTheWaypointsAtItsSpeedTurningSmoothly) {
  auto* m = vehicle({{0, 0, 20}, {100, 0, 20}});
  m->speed = 10.f;
  m->turnRate = 90.f;
  steps(1);  // starts
  seconds(1.f);
  // The tolerance is smaller than one step's travel (10 m/s * 0.02 s = 0.2 m), so a step too many
  // or too few fails.
  EXPECT_NEAR(pos(m).z, 10.f, 0.05f);
  EXPECT_NEAR(pos(m).x, 0.f, 1e-4f);
  // Through the corner the heading changes at most 90 degrees a second.
  float last = yaw(m), worst = 0.f;
  // 150 steps are 3 s: one to reach the corner 10 m ahead, one for a 90 degree turn at 90 degrees
  // a second, and one to settle on the second leg.
  for (int i = 0; i < 150; ++i) {
    steps(1);
    worst = std::max(worst, std::fabs(yaw(m) - last));
    last = yaw(m);
  }
  EXPECT_LE(worst, 90.f * 0.02f + 1e-3f);
  EXPECT_NEAR(yaw(m), 90.f, 4.f) << "heading along the second leg";
  EXPECT_EQ(m->current, 1);
  EXPECT_EQ(pos(m).y, 0.f) << "keeps its height";
}

TEST_F(PathMoverTest, TurnedByAScriptItTurnsBackFromWhereItWasTurned) {
  auto* m = vehicle({{0, 0, 100}});
  m->speed = 10.f;
  m->turnRate = 90.f;
  seconds(1.f);
  ASSERT_NEAR(yaw(m), 0.f, 1e-3f);
  m->gameObject()->transform().setEulerAngles({0, 90, 0});  // shoved to face +x
  steps(1);
  // One step turns back 90 * 0.02 = 1.8 degrees, so 88.2 is left. A mover that kept its own
  // heading would ignore the shove and show 0.
  EXPECT_NEAR(yaw(m), 90.f - 90.f * 0.02f, 1e-2f) << "one step of turning back from the new heading";
  EXPECT_GT(pos(m).x, 0.19f) << "moving the way it faces now";
  seconds(2.f);
  // The detour took the car off the z axis, so the expected heading is worked out from where it is
  // now.
  const eng::Vec3 to = eng::Vec3(0, 0, 100) - pos(m);
  EXPECT_NEAR(yaw(m), glm::degrees(std::atan2(to.x, to.z)), 1.f) << "heading for the waypoint again";
}

TEST_F(PathMoverTest, TurnsTheShortWayAtItsRateFromAnyHeadingAndSettlesOnTheTarget) {
  // Facing `from` degrees with a far waypoint at bearing `to`: each step it
  // turns turnRate * dt toward it the short way (across due south too), and
  // once within a step of it it faces it exactly. `side` is the way it turns;
  // right behind it turns left (positive).
  const struct Case {
    float from, to, side;
  } cases[] = {{0, 90, 1},    {0, -90, -1}, {170, -170, 1}, {-170, 170, -1}, {-179, 179, -1},
               {90, -135, 1}, {0, 180, 1},  {-45, 130, 1},  {10, 12, 1},     {180, -178, 1}};
  for (const Case& c : cases) {
    rt->newEmptyScene("Turn");
    const float r = glm::radians(c.to);
    const float sx = std::fabs(std::sin(r)) < 1e-6f ? 0.f : std::sin(r);  // right behind is right behind
    auto* m = vehicle({{1000.f * sx, 0, 1000.f * std::cos(r)}});
    m->speed = 0.01f;  // barely moves: the bearing stays put
    m->turnRate = 90.f;
    m->gameObject()->transform().setEulerAngles({0, c.from, 0});
    steps(1);  // starts
    const float rate = 90.f * 0.02f;
    float gap = std::remainder(c.to - c.from, 360.f);
    if (std::fabs(std::fabs(gap) - 180.f) < 1e-3f) gap = 180.f * c.side;
    for (int i = 1; i <= 200; ++i) {
      steps(1);
      const float turned = rate * static_cast<float>(i);
      const float want = std::fabs(gap) <= turned ? c.to : c.from + c.side * turned;
      ASSERT_NEAR(std::remainder(yaw(m) - want, 360.f), 0.f, 0.02f)
          << "from " << c.from << " to " << c.to << " at step " << i;
      const eng::Quat q = m->gameObject()->transform().rotation();
      ASSERT_NEAR(std::fabs(q.x) + std::fabs(q.z), 0.f, 1e-6f) << "upright";
    }
  }
}

// Facing +z, right is +x, so an offset of 3 means x = 3 and -3 mirrors it. Both cars start in
// their lane, so a drift towards the waypoint line would show.
TEST_F(PathMoverTest, KeepsToItsLaneRightOfTheWaypointLine) {
  auto* m = vehicle({{0, 0, 0}, {0, 0, 100}}, {3, 0, 0});
  m->laneOffset = 3.f;
  m->speed = 10.f;
  seconds(4.f);
  EXPECT_NEAR(pos(m).x, 3.f, 1e-3f);
  EXPECT_GT(pos(m).z, 35.f);
  auto* left = vehicle({{0, 0, 0}, {0, 0, 100}}, {-3, 0, 0});
  left->laneOffset = -3.f;
  seconds(1.f);
  EXPECT_NEAR(pos(left).x, -3.f, 1e-3f);
}

TEST_F(PathMoverTest, AtTheEndItLoopsRestartsOrStops) {
  struct Case {
    const char* atEnd;
    int current;  // after long enough to pass the end once
    bool finished;
    float maxZ;  // how far along +z it can be
  };
  const Case cases[] = {{"stop", 1, true, 30.5f}, {"restart", 1, false, 30.5f}, {"loop", 0, false, 30.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atEnd);
    auto* m = vehicle({{0, 0, 0}, {0, 0, 30}});
    m->atEnd = c.atEnd;
    m->speed = 10.f;
    m->turnRate = 720.f;
    steps(1);
    seconds(3.3f);  // just past the end
    EXPECT_EQ(m->finished(), c.finished);
    EXPECT_EQ(m->current, c.current);
    EXPECT_LE(pos(m).z, c.maxZ);
    if (std::string(c.atEnd) == "stop") {
      const eng::Vec3 p = pos(m);
      seconds(1.f);
      EXPECT_EQ(pos(m), p);
    }
    if (std::string(c.atEnd) == "restart") {
      EXPECT_LT(pos(m).z, 6.f) << "back at the start, on its way again";
    }
    eng::World::destroy(m->gameObject());
    steps(1);
  }
}

TEST_F(PathMoverTest, SwitchedOffItHaltsAndSwitchedOnItGoesOnTowardTheSameWaypoint) {
  auto* m = vehicle({{0, 0, 50}, {50, 0, 50}});
  m->speed = 10.f;
  steps(1);
  seconds(1.f);
  m->switchOff();
  const eng::Vec3 p = pos(m);
  seconds(2.f);
  // Compared exactly: a halted mover must not coast at all.
  EXPECT_EQ(pos(m), p);
  m->switchOn();
  seconds(1.f);
  EXPECT_NEAR(pos(m).z, p.z + 10.f, 0.05f);
  EXPECT_EQ(m->current, 0);
  // Scaled time: no physics steps at time scale 0, so no movement.
  eng::Time::setTimeScale(0.f);
  const eng::Vec3 q = pos(m);
  seconds(1.f);
  EXPECT_EQ(pos(m), q);
  // The time scale is global, so it is put back before another test runs.
  eng::Time::setTimeScale(1.f);
}

TEST_F(PathMoverTest, ItsKinematicBodyPushesADynamicBodyInItsWay) {
  auto* m = vehicle({{0, 0.5f, 100}}, {0, 0.5f, 0});
  m->speed = 8.f;
  auto* rb = m->gameObject()->addComponent<eng::RigidBody>();
  rb->isKinematic = true;
  m->gameObject()->addComponent<eng::BoxCollider>()->size = {2, 1, 4};
  eng::GameObject* crate = eng::World::create("crate");
  crate->transform().setPosition({0, 0.5f, 8});
  auto* cb = crate->addComponent<eng::RigidBody>();
  cb->useGravity = false;
  cb->mass = 50.f;
  crate->addComponent<eng::BoxCollider>()->size = {1, 1, 1};
  // Nothing holds the crate up or rubs against it, so only the vehicle can move it.
  physics->setGravity({0, 0, 0});
  seconds(2.f);
  // The vehicle's front starts at z = 2 and the crate's near face at 7.5, so they meet after about
  // 0.7 s. A crate that was not pushed would still be at 8.
  EXPECT_GT(crate->transform().position().z, 12.f) << "pushed ahead of the vehicle";
  EXPECT_NEAR(pos(m).z, 16.f, 0.3f) << "the vehicle is not slowed by it";
}

// The message names the object, which vehicle() always calls "car".
TEST_F(PathMoverTest, WithoutWaypointsItReportsAndStaysPut) {
  auto* m = vehicle({});
  seconds(0.2f);
  EXPECT_EQ(pos(m), eng::Vec3(0, 0, 0));
  EXPECT_TRUE(eng::Log::contains("PathMover on car: no waypoints"));
}

}  // namespace
}  // namespace phystest
