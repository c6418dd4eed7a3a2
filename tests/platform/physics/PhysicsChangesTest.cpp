// Changes applied one by one: switching bodies and colliders on and off,
// under bodies and on their own, gives the same world as reading the whole
// scene again, and leaves the records of everything else alone.
#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"
#include "platform/physics/RigidBody.h"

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
      {"both parts off: the body stays, empty", [&] { partB->getComponent<eng::BoxCollider>()->setEnabled(false); }, all},
      {"parts back", [&] { partA->setActive(true); partB->getComponent<eng::BoxCollider>()->setEnabled(true); }, all},
      {"the body off: its parts stand as statics", [&] { rb->setEnabled(false); }, all + 1},
      {"the body back", [&] { rb->setEnabled(true); }, all},
      {"the cart off", [&] { cart->setActive(false); }, all - 2},
      {"the cart back", [&] { cart->setActive(true); }, all},
      {"a trigger off and a static destroyed", [&] { gate->setActive(false); eng::World::destroy(row[39]); }, all - 2},
      {"a new static", [&] { row[39] = box("late", {0, 0, 50}); }, all - 1},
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

}  // namespace
}  // namespace phystest
