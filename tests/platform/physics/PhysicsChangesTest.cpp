// Changes applied one by one: switching bodies and colliders on and off,
// under bodies and on their own, gives the same world as reading the whole
// scene again, and leaves the records of everything else alone.
#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace phystest {
namespace {

class PhysicsChangesTest : public PhysicsTest {
 protected:
  eng::GameObject* box(const std::string& name, eng::Vec3 at, eng::GameObject* parent = nullptr, bool trigger = false) {
    eng::GameObject* g = eng::World::create(name, parent);
    g->transform().setPosition(at);
    auto* c = g->addComponent<eng::BoxCollider>();
    c->isTrigger = trigger;
    return g;
  }
  // Objects in the Bullet world and the serial of every record, in order.
  std::vector<uint32_t> serials() {
    std::vector<uint32_t> out;
    for (auto& r : physics->impl().records) out.push_back(r->serial);
    return out;
  }
};

TEST_F(PhysicsChangesTest, EachChangeGivesTheWorldAWholeReadingWouldGive) {
  physics->setGravity({0, 0, 0});
  // A row of statics, a body with two parts and a trigger riding on it, a lone trigger.
  std::vector<eng::GameObject*> row;
  for (int i = 0; i < 40; ++i) {
    std::string name = "s";
    name += std::to_string(i);  // (GCC 12 takes "s" + number for an overflow)
    row.push_back(box(name, {static_cast<float>(i) * 3.f, 0, 30}));
  }
  eng::GameObject* cart = eng::World::create("cart");
  auto* rb = cart->addComponent<eng::RigidBody>();
  rb->isKinematic = true;
  eng::GameObject* partA = box("a", {0, 0, 0}, cart);
  eng::GameObject* partB = box("b", {0, 0, 2}, cart);
  eng::GameObject* sensor = box("sensor", {0, 0, 4}, cart, true);
  eng::GameObject* gate = box("gate", {0, 0, -10}, nullptr, true);
  steps(1);
  const int all = physics->objectCount();
  EXPECT_EQ(all, 40 + 1 + 1 + 1);

  struct Step {
    const char* what;
    std::function<void()> act;
    int objects;
  };
  const Step script[] = {
      {"a static off", [&] { row[7]->setActive(false); }, all - 1},
      {"it comes back", [&] { row[7]->setActive(true); }, all},
      {"one part off", [&] { partA->setActive(false); }, all},
      {"both parts off: the body stays, empty", [&] { partB->getComponent<eng::BoxCollider>()->setEnabled(false); },
       all},
      {"parts back",
       [&] {
         partA->setActive(true);
         partB->getComponent<eng::BoxCollider>()->setEnabled(true);
       },
       all},
      {"the body off: its parts stand as statics", [&] { rb->setEnabled(false); }, all + 1},
      {"the body back", [&] { rb->setEnabled(true); }, all},
      {"the cart off", [&] { cart->setActive(false); }, all - 2},
      {"the cart back", [&] { cart->setActive(true); }, all},
      {"a trigger off and a static destroyed",
       [&] {
         gate->setActive(false);
         eng::World::destroy(row[39]);
       },
       all - 2},
      {"a new static",
       [&] {
         row[39] = box("late", {0, 0, 50});
       },
       all - 1},
      {"a collider on the cart's object", [&] { cart->addComponent<eng::SphereCollider>(); }, all - 1},
  };
  for (const Step& s : script) {
    SCOPED_TRACE(s.what);
    const std::vector<uint32_t> before = serials();
    s.act();
    steps(2);  // destroys happen at the end of the frame
    EXPECT_EQ(physics->objectCount(), s.objects);
    const std::vector<uint32_t> after = serials();
    // Records of what did not change are kept as they were (at most the
    // cart's three and the two changed objects are made anew).
    size_t kept = 0;
    for (uint32_t id : before) kept += std::count(after.begin(), after.end(), id);
    EXPECT_GE(kept + 5, before.size());
    // A whole reading finds nothing to add or remove.
    physics->componentChanged();
    steps(1);
    EXPECT_EQ(serials(), after);
  }
  // The sensor still rides on the cart and meets what it comes to.
  auto* seen = logOn(sensor);
  row[0]->setActive(false);
  cart->transform().setPosition({0, 0, 26});
  steps(2);
  EXPECT_EQ(seen->count("enter:s0"), 0) << "s0 is off";
  row[0]->setActive(true);
  steps(2);
  EXPECT_EQ(seen->count("enter:s0"), 1);
}

// Moves reach the world as a list of what changed: whatever a script moved
// between steps (itself, through its parent, twice with a read between, a part
// on its body) is placed there; what did not move is left as Bullet has it;
// what leaves the scene leaves the world.
TEST_F(PhysicsChangesTest, WhatMovedBetweenStepsIsPlacedAndNothingElse) {
  physics->setGravity({0, 0, 0});
  auto kinematic = [&](const std::string& name, eng::Vec3 at, eng::GameObject* parent = nullptr) {
    eng::GameObject* g = box(name, at, parent);
    g->addComponent<eng::RigidBody>()->isKinematic = true;
    return g;
  };
  eng::GameObject* moved = kinematic("moved", {0, 0, 0});
  eng::GameObject* still = kinematic("still", {10, 0, 0});
  eng::GameObject* carrier = eng::World::create("carrier");
  eng::GameObject* riding = kinematic("riding", {20, 0, 0}, carrier);
  eng::GameObject* twice = kinematic("twice", {30, 0, 0});
  eng::GameObject* gone = kinematic("gone", {40, 0, 0});
  eng::GameObject* cart = kinematic("cart", {50, 0, 0});
  eng::GameObject* part = box("part", {50, 0, 0}, cart);  // a second part of the cart's body
  eng::GameObject* wall = box("wall", {60, 0, 0});        // static
  steps(1);
  auto& impl = physics->impl();
  auto bodyAt = [&](eng::GameObject* g) {
    btRigidBody* b = impl.bulletBody(*g->getComponent<eng::RigidBody>());
    return b ? eng::fromBt(b->getWorldTransform().getOrigin()) : eng::Vec3(-1.f);
  };
  const int objects = physics->objectCount();
  ASSERT_EQ(bodyAt(still), eng::Vec3(10, 0, 0));

  // Bullet's copy of the one that does not move is put elsewhere: nothing
  // places it again, since its object never changed.
  btRigidBody* stillBody = impl.bulletBody(*still->getComponent<eng::RigidBody>());
  btTransform elsewhere = stillBody->getWorldTransform();
  elsewhere.setOrigin(btVector3(10, 7, 0));
  stillBody->setWorldTransform(elsewhere);

  moved->transform().setPosition({0, 0, 3});
  carrier->transform().setPosition({0, 0, 5});
  twice->transform().setPosition({30, 0, 1});
  EXPECT_EQ(twice->transform().position(), eng::Vec3(30, 0, 1));  // read between the moves
  twice->transform().setPosition({30, 0, 2});
  part->transform().setLocalPosition({0, 4, 0});
  wall->transform().setPosition({60, 0, 6});
  eng::World::destroy(gone);
  steps(1);
  EXPECT_EQ(bodyAt(moved), eng::Vec3(0, 0, 3));
  EXPECT_EQ(bodyAt(riding), eng::Vec3(20, 0, 5));
  EXPECT_EQ(bodyAt(twice), eng::Vec3(30, 0, 2));
  EXPECT_EQ(bodyAt(still), eng::Vec3(10, 7, 0));
  EXPECT_EQ(physics->objectCount(), objects - 1);
  // The moved part and the moved wall are where the world meets them.
  eng::RaycastHit hit;
  ASSERT_TRUE(physics->raycast({50, 10, 0}, {0, -1, 0}, 20.f, &hit));
  EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
  EXPECT_EQ(hit.collider, part->getComponent<eng::BoxCollider>());
  ASSERT_TRUE(physics->raycast({60, 10, 6}, {0, -1, 0}, 20.f, &hit));
  EXPECT_EQ(hit.object, wall);
  EXPECT_FALSE(physics->raycast({60, 10, 0}, {0, -1, 0}, 20.f, &hit));

  // Moves after a scene change are heard as well: the scene's objects are
  // watched anew, none are left watched by the records gone.
  moved->transform().setPosition({0, 0, 8});
  steps(1);
  EXPECT_EQ(bodyAt(moved), eng::Vec3(0, 0, 8));
}

// A world that goes before the scene leaves nothing in the objects it
// followed: moving them afterwards is safe (the sanitizer build would see a
// freed world being told).
TEST_F(PhysicsChangesTest, ObjectsMovedAfterTheirWorldWentAreSafe) {
  eng::GameObject* g = box("crate", {0, 0, 0});
  g->addComponent<eng::RigidBody>()->isKinematic = true;
  eng::GameObject* child = box("lid", {0, 1, 0}, g);
  steps(2);
  physics.reset();
  g->transform().setPosition({1, 2, 3});
  child->transform().setLocalPosition({0, 2, 0});
  rt->frame(0.02);
  EXPECT_EQ(child->transform().position(), eng::Vec3(1, 4, 3));
}

// Two worlds stepping the same scene: an object can be followed by one of
// them only; the other looks at its records every step and places them too.
TEST_F(PhysicsChangesTest, ASecondWorldOnTheSameSceneStillPlacesWhatMoved) {
  physics->setGravity({0, 0, 0});
  eng::GameObject* g = box("crate", {0, 0, 0});
  g->addComponent<eng::RigidBody>()->isKinematic = true;
  steps(1);
  eng::PhysicsWorld second;
  second.setGravity({0, 0, 0});
  rt->addSubsystem(&second);
  second.componentChanged();
  steps(1);
  for (int i = 1; i <= 3; ++i) {
    g->transform().setPosition({0, 0, static_cast<float>(i)});
    steps(1);
    for (eng::PhysicsWorld* w : {physics.get(), &second}) {
      btRigidBody* b = w->impl().bulletBody(*g->getComponent<eng::RigidBody>());
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(eng::fromBt(b->getWorldTransform().getOrigin()), eng::Vec3(0, 0, static_cast<float>(i)));
    }
  }
  rt->removeSubsystem(&second);
}

}  // namespace
}  // namespace phystest
