// Things that move by their transforms (traffic on kinematic bodies, movers,
// volumes riding on a body) against trigger volumes and solids: enters and
// exits come on the step the shapes start and stop overlapping, however far
// the object went in one step, and a box against a trigger box is judged the
// way Bullet's own box-box test judges it.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>

#include "PhysicsFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/internal/TriggerOverlap.h"

namespace phystest {
namespace {

using Names = std::vector<std::string>;

btTransform pose(const btVector3& at, const btVector3& eulerDeg = btVector3(0, 0, 0)) {
  btQuaternion q;
  q.setEulerZYX(btRadians(eulerDeg.z()), btRadians(eulerDeg.y()), btRadians(eulerDeg.x()));
  return btTransform(q, at);
}

// Bullet's own verdict on two solid shapes: after a collision pass, a contact
// point within the distance the world counts as touching.
class BulletVerdict {
 public:
  BulletVerdict() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}
  bool touching(btCollisionShape& a, const btTransform& pa, btCollisionShape& b, const btTransform& pb) {
    btCollisionObject oa, ob;
    oa.setCollisionShape(&a);
    oa.setWorldTransform(pa);
    ob.setCollisionShape(&b);
    ob.setWorldTransform(pb);
    world_.addCollisionObject(&oa);
    world_.addCollisionObject(&ob);
    world_.performDiscreteCollisionDetection();
    bool found = false;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      for (int k = 0; k < m->getNumContacts(); ++k)
        found = found || m->getContactPoint(k).getDistance() <= eng::kPhysicsTouchDistance;
    }
    world_.removeCollisionObject(&oa);
    world_.removeCollisionObject(&ob);
    return found;
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
};

TEST(TriggerOverlap, BoxesSeparateOnFacesAndOnEdgePairs) {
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
  BulletVerdict bullet;
  btBoxShape a(unit), b(unit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(eng::boxesOverlap(unit, c.a, unit, c.b), c.overlap);
    EXPECT_EQ(eng::boxesOverlap(unit, c.b, unit, c.a), c.overlap) << "either way round";
    EXPECT_EQ(bullet.touching(a, c.a, b, c.b), c.overlap) << "the case itself is what Bullet sees";
  }
}

// Random pairs, boxes of every proportion (thin boards with a thinner
// margin, as the world builds them), turned every way; pairs within a
// millimetre of touching may go either way.
TEST(TriggerOverlap, AgreesWithBulletOnRandomBoxAndSpherePairs) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> size(0.02f, 4.f), place(-4.f, 4.f), angle(-180.f, 180.f);
  auto box = [&](btVector3& half) {
    half = btVector3(size(rng), size(rng), size(rng));
    auto b = std::make_unique<btBoxShape>(half);
    const btScalar thinnest = std::min(half.x(), std::min(half.y(), half.z()));
    if (thinnest < b->getMargin() * 4) b->setMargin(thinnest * 0.25f);
    return b;
  };
  auto anywhere = [&] { return pose({place(rng), place(rng), place(rng)}, {angle(rng), angle(rng), angle(rng)}); };
  BulletVerdict bullet;
  const btVector3 mm(1e-3f, 1e-3f, 1e-3f);
  int decided[2] = {0, 0}, touching[2] = {0, 0};
  for (int i = 0; i < 6000; ++i) {
    const bool spheres = i % 2 == 1;
    btVector3 hb;
    auto b = box(hb);
    const btTransform pa = anywhere(), pb = anywhere();
    bool mine, grown, shrunk, theirs;
    if (spheres) {
      const float r = size(rng);
      btSphereShape a(r);
      const btVector3 inner = b->getHalfExtentsWithoutMargin();
      const btScalar round = b->getMargin();
      mine = eng::sphereTouchesBox(pa.getOrigin(), r, inner, round, pb, eng::kPhysicsTouchDistance);
      grown = eng::sphereTouchesBox(pa.getOrigin(), r + 1e-3f, inner, round, pb, eng::kPhysicsTouchDistance);
      shrunk = eng::sphereTouchesBox(pa.getOrigin(), r - 1e-3f, inner, round, pb, eng::kPhysicsTouchDistance);
      theirs = bullet.touching(a, pa, *b, pb);
    } else {
      btVector3 ha;
      auto a = box(ha);
      mine = eng::boxesOverlap(ha, pa, hb, pb);
      grown = eng::boxesOverlap(ha + mm, pa, hb, pb);
      shrunk = eng::boxesOverlap(ha - mm, pa, hb, pb);
      theirs = bullet.touching(*a, pa, *b, pb);
    }
    if (grown != shrunk) continue;
    ++decided[spheres];
    touching[spheres] += mine;
    ASSERT_EQ(mine, theirs) << (spheres ? "sphere" : "box") << " pair " << i;
  }
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k ? "spheres" : "boxes");
    EXPECT_GT(decided[k], 2900);
    EXPECT_GT(touching[k], 600) << "both verdicts are well represented";
    EXPECT_LT(touching[k], decided[k] - 600);
  }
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
