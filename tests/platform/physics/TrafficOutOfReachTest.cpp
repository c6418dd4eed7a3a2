// Traffic vehicles out of reach of everything that moves leave the Bullet
// world and come back before anything can touch them. Each case runs twice,
// with that on and with every vehicle kept in the world, and what anyone sees
// (every event, at which step, and where the bodies end up) must be the same;
// it must also really have run out of the world for part of the way.
#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/RigidBody.h"

namespace phystest {
namespace {

// Carries what one run showed from run to the test. The event texts and the two end positions must
// agree between a pair of runs, while mostOutOfReach must differ: 0 with every vehicle kept in,
// above 0 otherwise.
struct Seen {
  std::vector<std::string> events;  // "object kind:other@step"
  eng::Vec3 bus{0.f}, car{0.f};
  int mostOutOfReach = 0;
  bool operator==(const Seen&) const = default;
};

// The make helpers fill the current scene and add listeners to logs; run empties the scene, calls
// a case's build function, steps the world and gathers the result. Helpers therefore belong inside
// a build function, since run clears whatever was set up before it.
class TrafficOutOfReachTest : public PhysicsTest {
 public:
  eng::GameObject* bus = nullptr;
  eng::GameObject* car = nullptr;
  // Listeners in the order they were made, which is also the order of their events in Seen. They
  // live on objects of the current scene, so run reads them before another scene replaces it.
  std::vector<EventLog*> logs;

  // A bus: a dynamic box rolling along z at `speed`, nothing pulling it down.
  void makeBus(float z, float speed) {
    bus = eng::World::create("Bus");
    bus->setTag("Player");
    bus->transform().setPosition({0, 1.5f, z});
    auto* rb = bus->addComponent<eng::RigidBody>();
    rb->useGravity = false;
    rb->mass = 9000.f;
    rb->drag = 0.f;
    bus->addComponent<eng::BoxCollider>()->size = {2.5f, 3.f, 11.f};
    logs.push_back(logOn(bus));
    // Only remembered here; run gives the bus this velocity after the first step. Without drag or
    // gravity it then keeps its pace until something touches it.
    speed_ = speed;
  }
  // A traffic car on a straight path along z (lane x), with a volume riding
  // ahead of it unless `ahead` is false.
  void makeCar(float x, float from, float to, float speed, bool ahead = true) {
    eng::GameObject* path = eng::World::create("Path");
    car = eng::World::create("Car");
    car->setTag("Car");
    car->transform().setPosition({x, 0.8f, from});
    // The volume ahead sits at local +z, so a car heading toward -z has to be turned round for it
    // to lead.
    if (to < from) car->transform().setEulerAngles({0, 180, 0});
    auto* rb = car->addComponent<eng::RigidBody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    auto* box = car->addComponent<eng::BoxCollider>();
    box->size = {2.f, 1.4f, 4.4f};
    box->center = {0, 0.7f, 0};
    auto* m = car->addComponent<eng::PathMover>();
    for (int i = 1; i <= 4; ++i) {
      eng::GameObject* w = eng::World::create("w" + std::to_string(i), path);
      // Four points at quarters of the way: from 150 to -150 they stand at z = 75, 0, -75 and
      // -150.
      w->transform().setPosition({x, 0.f, from + (to - from) * static_cast<float>(i) / 4.f});
      m->waypoints.emplace_back(w);
    }
    m->speed = speed;
    m->atEnd = "stop";
    if (!ahead) return;
    eng::GameObject* a = eng::World::create("Ahead", car);
    // Centred 9 m ahead and 10 m long, the volume covers 4 to 14 m before the car's origin. The
    // car's own box ends at 2.2 m, so the two never overlap.
    a->transform().setLocalPosition({0, 0, 9});
    auto* vol = a->addComponent<eng::BoxCollider>();
    vol->isTrigger = true;
    vol->size = {3.5f, 3.f, 10.f};
    vol->center = {0, 1.5f, 0};
    logs.push_back(logOn(a));
  }
  // A standing thing with a behaviour that takes events: a signal's volume or
  // a barrier's solid, turned by `euler` degrees.
  eng::GameObject* makeStanding(const char* name, eng::Vec3 at, eng::Vec3 size, bool trigger,
                                eng::Vec3 euler = eng::Vec3(0.f)) {
    eng::GameObject* g = eng::World::create(name);
    g->transform().setPosition(at);
    g->transform().setEulerAngles(euler);
    auto* c = g->addComponent<eng::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    logs.push_back(logOn(g));
    return g;
  }
  // A stop's round volume.
  void makeRound(const char* name, eng::Vec3 at, float radius) {
    eng::GameObject* g = eng::World::create(name);
    g->transform().setPosition(at);
    auto* c = g->addComponent<eng::SphereCollider>();
    c->radius = radius;
    c->isTrigger = true;
    logs.push_back(logOn(g));
  }
  // Called before every step with the step's number.
  std::function<void(int)> everyStep;
  void ground() {
    eng::GameObject* g = eng::World::create("Ground");
    g->addComponent<eng::BoxCollider>()->size = {400.f, 1.f, 800.f};
    g->transform().setPosition({0, -0.5f, 0});
  }

  // Plays one case in a fresh scene and returns what was seen. The build function is called anew
  // each time, so both runs start from the same objects; count excludes the one settling step
  // taken first.
  Seen run(const std::function<void()>& build, bool outOfReach, int count) {
    rt->newEmptyScene("Traffic" + std::to_string(outOfReach));
    logs.clear();
    physics->setGravity({0, 0, 0});
    physics->setTrafficOutOfReach(outOfReach);
    // Both are reset before build, because build may set them; a hook left from the previous case
    // would hold pointers into a scene that is gone.
    speed_ = 0.f;
    everyStep = nullptr;
    build();
    Seen s;
    // Event steps are given relative to this count, so that the same moment has the same number in
    // both runs.
    const long first = physics->stepCount();
    steps(1);
    if (bus) bus->getComponent<eng::RigidBody>()->setVelocity({0, 0, speed_});
    for (int i = 0; i < count; ++i) {
      if (everyStep) everyStep(i);
      steps(1);
      s.mostOutOfReach = std::max(s.mostOutOfReach, physics->trafficOutOfReach());
    }
    // Events are grouped by listener, not merged by time; the step number in each text is what
    // shows a shift between listeners.
    for (EventLog* l : logs)
      for (auto& e : l->entries)
        s.events.push_back(l->gameObject()->name() + " " + e.what + "@" + std::to_string(e.step - first));
    if (bus) s.bus = bus->transform().position();
    if (car) s.car = car->transform().position();
    // These objects belong to this scene. Cleared, they cannot be mistaken for the next run's if
    // its build makes no bus or car.
    bus = car = nullptr;
    return s;
  }

 private:
  float speed_ = 0.f;
};

TEST_F(TrafficOutOfReachTest, WhatAnyoneSeesIsTheSameAsWithEveryVehicleInTheWorld) {
  const struct Case {
    const char* what;
    std::function<void(TrafficOutOfReachTest&)> build;
    int steps;
    std::vector<std::string> mustSee;  // events that show the case did what it says
  } cases[] = {
      {"a car met head-on",
       [](TrafficOutOfReachTest& t) {
         t.ground();
         t.makeBus(0.f, 6.f);
         t.makeCar(0.f, 150.f, -150.f, 10.f);
       },
       500,
       {"Bus begin:Car", "Ahead enter:Bus"}},
      {"a car behind the bus",
       [](TrafficOutOfReachTest& t) {
         t.ground();
         t.makeBus(0.f, 3.f);
         t.makeCar(0.f, -90.f, 250.f, 12.f);
       },
       500,
       {"Bus begin:Car", "Ahead enter:Bus"}},
      {"a car at a signal and a barrier far from the bus",
       [](TrafficOutOfReachTest& t) {
         t.ground();
         t.makeBus(-300.f, 0.f);
         t.makeCar(0.f, 0.f, 200.f, 10.f);
         t.makeStanding("Signal", {0, 1.5f, 80.f}, {4.f, 3.f, 6.f}, true);
         // The barrier spans x = 1.5 to 2.5. The volume ahead reaches x = 1.75 and touches it; the
         // car's side is at x = 1 and passes clear.
         t.makeStanding("Barrier", {2.f, 1.f, 120.f}, {1.f, 2.f, 1.f}, false);
       },
       1100,
       {"Signal enter:Car", "Signal exit:Car", "Barrier enter:Ahead", "Ahead enter:Barrier", "Ahead exit:Barrier"}},
      {"a car that comes near, grazes the bus and goes away again",
       [](TrafficOutOfReachTest& t) {
         t.ground();
         t.makeBus(0.f, 0.f);
         // The car spans x = 1 to 3 and the bus reaches 1.25, an overlap of 0.25 m.
         t.makeCar(2.f, -120.f, 200.f, 9.f);  // in the bus's lane but 2 m over: it scrapes past
       },
       1400,
       {"Bus begin:Car", "Bus end:Car"}},
      {"a car through stop volumes it fits wholly inside: long, turned, tilted, round, and one it pokes out of",
       [](TrafficOutOfReachTest& t) {
         t.ground();
         t.makeBus(-300.f, 0.f);
         t.makeCar(0.f, 0.f, 400.f, 10.f, false);
         t.makeStanding("Long", {0.f, 1.5f, 60.f}, {6.f, 4.f, 40.f}, true);
         t.makeStanding("Turned", {0.f, 1.5f, 130.f}, {7.f, 4.f, 30.f}, true, {0.f, 12.f, 0.f});
         t.makeStanding("Tilted", {0.f, 1.5f, 190.f}, {6.f, 5.f, 30.f}, true, {4.f, 0.f, 0.f});
         t.makeRound("Round", {0.f, 1.5f, 250.f}, 12.f);
         // At its starting height the car's roof is at 0.8 + 0.7 + 0.7 = 2.2 m, while this volume
         // ends at 1.5 m.
         t.makeStanding("Low", {0.f, 0.5f, 310.f}, {6.f, 2.f, 30.f}, true);  // the car's roof is above it
       },
       2200,
       {"Long enter:Car", "Long exit:Car", "Turned enter:Car", "Turned exit:Car", "Tilted enter:Car", "Tilted exit:Car",
        "Round enter:Car", "Round exit:Car", "Low enter:Car", "Low exit:Car"}},
      {"a car whose volume ahead is pushed further out on it while it is out of reach",
       [](TrafficOutOfReachTest& t) {
         t.ground();
         t.makeBus(-300.f, 0.f);
         t.makeCar(0.f, 0.f, 200.f, 10.f);
         t.makeStanding("Barrier", {0.f, 1.f, 100.f}, {1.f, 2.f, 1.f}, false);
         eng::GameObject* ahead = eng::World::find("Car/Ahead");
         t.everyStep = [ahead](int i) {
           // The car is then near z = 40. With its front now 35 m ahead instead of 14, the volume
           // meets the barrier near step 322 rather than 427, so a reach remembered from before
           // the push would bring the car back too late.
           if (i == 200) ahead->transform().setLocalPosition({0, 0, 30});
         };
       },
       700,
       {"Ahead enter:Barrier", "Ahead exit:Barrier"}},
      {"a car in a stop volume switched off and on while a guide volume elsewhere blinks",
       [](TrafficOutOfReachTest& t) {
         t.ground();
         t.makeBus(-300.f, 0.f);
         t.makeCar(0.f, 0.f, 200.f, 10.f, false);
         eng::GameObject* stop = t.makeStanding("Stop", {0.f, 1.5f, 80.f}, {6.f, 4.f, 50.f}, true);
         eng::GameObject* guide = eng::World::create("Guide");  // nobody listens on it
         guide->transform().setPosition({40.f, 1.5f, 0.f});
         guide->addComponent<eng::BoxCollider>()->isTrigger = true;
         t.everyStep = [stop, guide](int i) {
           if (i % 7 == 0) guide->setActive(!guide->activeSelf());
           // The volume covers z = 55 to 105 and the car is near z = 86 and 94 at these steps, so
           // it is inside both when the volume goes and when it returns.
           if (i == 430 || i == 470) stop->setActive(!stop->activeSelf());
         };
       },
       1300,
       {"Stop enter:Car", "Stop exit:Car"}},
      {"a car that nothing is near, put down by a script inside one volume and then inside another behind it",
       [](TrafficOutOfReachTest& t) {
         t.ground();
         t.makeBus(-300.f, 0.f);
         t.makeCar(0.f, 0.f, 200.f, 10.f, false);
         t.makeStanding("Far", {0.f, 1.5f, 150.f}, {6.f, 4.f, 6.f}, true);
         t.makeStanding("Back", {0.f, 1.5f, -100.f}, {6.f, 4.f, 6.f}, true);
         eng::GameObject* car = t.car;
         t.everyStep = [car](int i) {
           // A jump of about 130 m within one step, and later one of 250 m back: speed along the
           // path cannot foretell either arrival.
           if (i == 100) car->transform().setPosition({0.f, 0.8f, 150.f});
           if (i == 200) car->transform().setPosition({0.f, 0.8f, -100.f});
         };
       },
       400,
       {"Far enter:Car", "Far exit:Car", "Back enter:Car", "Back exit:Car"}},
  };
  for (const Case& c : cases) {
    // The run with every vehicle in the world comes first and is the reference for the other.
    const Seen in = run([&] { c.build(*this); }, false, c.steps);
    const Seen out = run([&] { c.build(*this); }, true, c.steps);
    EXPECT_EQ(in.mostOutOfReach, 0) << c.what;
    EXPECT_GT(out.mostOutOfReach, 0) << c.what << ": the car never left the world";
    // Exact equality, step numbers included: an event one step late fails. The end positions below
    // may differ by a millimetre.
    EXPECT_EQ(out.events, in.events) << c.what;
    EXPECT_NEAR(glm::length(out.bus - in.bus), 0.f, 1e-3f) << c.what;
    EXPECT_NEAR(glm::length(out.car - in.car), 0.f, 1e-3f) << c.what;
    for (const std::string& m : c.mustSee) {
      bool seen = false;
      // Matches the start of the text up to the @, so the step is free but the other object's name
      // must be complete. Looking in one run is enough, as the lists were compared above.
      for (const std::string& e : in.events) seen = seen || e.rfind(m + "@", 0) == 0;
      EXPECT_TRUE(seen) << c.what << ": no \"" << m << "\"";
    }
  }
}

}  // namespace
}  // namespace phystest
