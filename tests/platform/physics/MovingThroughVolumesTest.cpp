// Things that move by their transforms (traffic on kinematic bodies, movers,
// volumes riding on a body) against trigger volumes and solids: enters and
// exits come on the step the shapes start and stop overlapping, however far
// the object went in one step, and a box against a trigger box is judged the
// way Bullet's own box-box test judges it.
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include <random>

#include "PhysicsFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerOverlap.h"

namespace phystest {
namespace {

using Names = std::vector<std::string>;

btTransform pose(const btVector3& at, const btVector3& eulerDeg = btVector3(0, 0, 0)) {
  btQuaternion q;
  q.setEulerZYX(btRadians(eulerDeg.z()), btRadians(eulerDeg.y()), btRadians(eulerDeg.x()));
  return btTransform(q, at);
}

// Bullet's own verdict: its box-box detector finds a contact.
bool bulletSaysTouching(const btVector3& ha, const btTransform& pa, const btVector3& hb, const btTransform& pb) {
  btBoxShape a(ha), b(hb);
  btBoxBoxDetector detector(&a, &b);
  btDiscreteCollisionDetectorInterface::ClosestPointInput in;
  in.m_transformA = pa;
  in.m_transformB = pb;
  struct Any : btDiscreteCollisionDetectorInterface::Result {
    bool found = false;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override { found = found || depth <= 0; }
  } out;
  detector.getClosestPoints(in, out, nullptr);
  return out.found;
}

TEST(TriggerBoxOverlap, SeparatesOnFacesAndOnEdgePairs) {
  const btVector3 unit(0.5f, 0.5f, 0.5f);
  struct Case {
    const char* what;
    btTransform a, b;
    bool overlap;
  };
  // Two cubes turned 45 degrees (about z and about y) meet edge to edge along
  // x: only the cross product of those edges can separate them.
  const float edges = 2 * 0.70710678f;
  const Case cases[] = {
      {"apart along x", pose({0, 0, 0}), pose({1.01f, 0, 0}), false},
      {"overlapping along x", pose({0, 0, 0}), pose({0.99f, 0, 0}), true},
      {"one inside the other", pose({0, 0, 0}), pose({0.1f, 0.1f, 0.1f}, {10, 20, 30}), true},
      {"apart along a face of the turned box", pose({0, 0, 0}), pose({1.2f, 1.2f, 0}, {0, 0, 45}), false},
      {"corner of a turned box pushed into a face", pose({0, 0, 0}), pose({1.15f, 0, 0}, {0, 0, 45}), true},
      {"edges apart", pose({0, 0, 0}, {0, 0, 45}), pose({edges + 0.01f, 0, 0}, {0, 45, 0}), false},
      {"edges crossing", pose({0, 0, 0}, {0, 0, 45}), pose({edges - 0.01f, 0, 0}, {0, 45, 0}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(eng::boxesOverlap(unit, c.a, unit, c.b), c.overlap);
    EXPECT_EQ(eng::boxesOverlap(unit, c.b, unit, c.a), c.overlap) << "either way round";
    EXPECT_EQ(bulletSaysTouching(unit, c.a, unit, c.b), c.overlap) << "the case itself is what Bullet sees";
  }
}

TEST(TriggerBoxOverlap, AgreesWithBulletsBoxBoxTestOnRandomPairs) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> size(0.1f, 4.f), place(-4.f, 4.f), angle(-180.f, 180.f);
  int overlapping = 0, decided = 0;
  for (int i = 0; i < 4000; ++i) {
    const btVector3 ha(size(rng), size(rng), size(rng)), hb(size(rng), size(rng), size(rng));
    const btTransform pa = pose({place(rng), place(rng), place(rng)}, {angle(rng), angle(rng), angle(rng)});
    const btTransform pb = pose({place(rng), place(rng), place(rng)}, {angle(rng), angle(rng), angle(rng)});
    // Pairs within a millimetre of touching may go either way.
    const bool grown = eng::boxesOverlap(ha + btVector3(1e-3f, 1e-3f, 1e-3f), pa, hb, pb);
    const bool shrunk = eng::boxesOverlap(ha - btVector3(1e-3f, 1e-3f, 1e-3f), pa, hb, pb);
    if (grown != shrunk) continue;
    ++decided;
    const bool mine = eng::boxesOverlap(ha, pa, hb, pb);
    overlapping += mine;
    ASSERT_EQ(mine, bulletSaysTouching(ha, pa, hb, pb)) << "pair " << i;
  }
  EXPECT_GT(decided, 3900);
  EXPECT_GT(overlapping, 800) << "both verdicts are well represented";
  EXPECT_LT(overlapping, decided - 800);
}

class MovingThroughVolumesTest : public PhysicsTest {
 protected:
  // A kinematic car: a body with one box, 2 x 1.5 x 4.4 m, centred on its object.
  eng::GameObject* car(const std::string& name, const eng::Vec3& at) {
    eng::GameObject* g = eng::World::create(name);
    g->transform().setPosition(at);
    auto* rb = g->addComponent<eng::RigidBody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    g->addComponent<eng::BoxCollider>()->size = {2.f, 1.5f, 4.4f};
    return g;
  }
};

// A car moved along x by its transform through a 4 m wide volume: it enters
// on the first step its box (2 m wide) overlaps the volume and leaves on the
// first step it no longer does, however fast it goes, on a kinematic body or
// as a solid without a body (a mover).
TEST_F(MovingThroughVolumesTest, TrafficEntersAndLeavesAVolumeOnTheStepsItsBoxDoes) {
  struct Case {
    const char* what;
    float stepX;  // metres a step
    bool body;    // on a kinematic body, else a collider alone
  };
  const Case cases[] = {
      {"at a walk", 0.05f, true},
      {"at traffic speed", 0.18f, true},
      {"fast", 0.9f, true},
      {"a mover without a body", 0.18f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt->newEmptyScene("Volumes");
    eng::GameObject* stop = makeBox("Stop", {0, 0.75f, 0}, {4, 3, 6}, true);
    EventLog* sl = logOn(stop);
    eng::GameObject* mover = c.body ? car("Car", {-8, 0.75f, 0}) : makeBox("Car", {-8, 0.75f, 0}, {2.f, 1.5f, 4.4f});
    steps(2);
    ASSERT_TRUE(sl->entries.empty());
    std::vector<float> xs;  // where the car was at each step
    const long before = physics->stepCount();
    for (int i = 0; i < static_cast<int>(16.f / c.stepX); ++i) {
      mover->transform().translate({c.stepX, 0, 0}, true);
      steps(1);
      xs.push_back(mover->transform().position().x);
    }
    ASSERT_EQ(sl->names(), (Names{"enter:Car", "exit:Car"}));
    // Overlapping while |x| < 2 + 1 (the two half widths).
    const float atEnter = xs[static_cast<size_t>(sl->entries[0].step - before - 1)];
    const float atExit = xs[static_cast<size_t>(sl->entries[1].step - before - 1)];
    EXPECT_GT(atEnter, -3.f);
    EXPECT_LE(atEnter - c.stepX, -3.f);
    EXPECT_GE(atExit, 3.f);
    EXPECT_LT(atExit - c.stepX, 3.f);
  }
}

// Whatever moves by its transform meets what is where it lands, however far
// it went, and what stands still keeps its pairs.
TEST_F(MovingThroughVolumesTest, WhatMovesFarInOneStepMeetsWhatIsThereAndWhatStopsStaysIn) {
  eng::GameObject* stop = makeBox("Stop", {300, 0.75f, 0}, {6, 3, 6}, true);
  eng::GameObject* crate = makeCrate("Crate", {-300, 0.5f, 0}, 50);
  crate->getComponent<eng::RigidBody>()->useGravity = false;
  EventLog* sl = logOn(stop);
  EventLog* cl = logOn(crate);
  eng::GameObject* c = car("Car", {0, 0.75f, 0});
  seconds(3.f);  // the crate falls asleep
  ASSERT_TRUE(sl->entries.empty());

  c->transform().setPosition({300, 0.75f, 0});  // 300 m in one step, into the volume
  steps(1);
  EXPECT_EQ(sl->names(), Names{"enter:Car"});
  seconds(3.f);  // standing inside: no exit
  EXPECT_EQ(sl->names(), Names{"enter:Car"});
  c->transform().setPosition({-300, 0.75f, 2.5f});  // 600 m back, against the sleeping crate
  steps(1);
  EXPECT_EQ(sl->names(), (Names{"enter:Car", "exit:Car"}));
  EXPECT_EQ(cl->names(), Names{"begin:Car"});
}

// Traffic driven by its path mover, the way the route levels run it.
TEST_F(MovingThroughVolumesTest, APathMoverCarPassesEachVolumeOnItsWayOnce) {
  eng::GameObject* c = car("Car", {0, 0.75f, 0});
  auto* m = c->addComponent<eng::PathMover>();
  m->speed = 9.f;
  m->atEnd = "stop";
  for (int i = 1; i <= 4; ++i) {
    eng::GameObject* w = eng::World::create("wp" + std::to_string(i));
    w->transform().setPosition({0, 0, 40.f * static_cast<float>(i)});
    m->waypoints.emplace_back(w);
  }
  std::vector<EventLog*> volumes;
  for (int i = 0; i < 5; ++i) {
    const float z = 20.f + 30.f * static_cast<float>(i);
    volumes.push_back(logOn(makeBox("Vol" + std::to_string(i), {i % 2 ? 2.5f : -2.5f, 1, z}, {4, 2, 4}, true)));
  }
  eng::GameObject* aside = makeBox("Aside", {12, 1, 60}, {4, 2, 4}, true);
  EventLog* al = logOn(aside);
  seconds(20.f);
  ASSERT_TRUE(m->finished());
  for (EventLog* v : volumes) {
    SCOPED_TRACE(v->gameObject()->name());
    EXPECT_EQ(v->names(), (Names{"enter:Car", "exit:Car"}));
  }
  EXPECT_TRUE(al->entries.empty()) << "a volume beside the road is never met";
}

}  // namespace
}  // namespace phystest
