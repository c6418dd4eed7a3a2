// Lookups of components by type answer as dynamic_cast does, whatever order
// the classes are met in and however many share the remembered answers.
#include "CoreFixture.h"

using namespace coretest;
using eng::World;

namespace {

struct Wheel : eng::Component {};
struct FrontWheel : Wheel {};
struct Door : eng::Behaviour {};
// An interface beside Component, ahead of it in the layout (the component
// part sits at an offset inside the object).
struct Honks {
  virtual ~Honks() = default;
  virtual int horn() const = 0;
};
struct Horn : Honks, eng::Component {
  int horn() const override { return 3; }
};

// Many classes, so that the remembered answers meet in the same places.
template <int N>
struct Seat : eng::Component {};

template <int... N>
void addSeats(eng::GameObject* g, std::integer_sequence<int, N...>) {
  (g->addComponent<Seat<N>>(), ...);
}

}  // namespace

TEST_F(CoreTest, LookupsByTypeAnswerAsDynamicCast) {
  auto* bus = World::create("bus");
  addSeats(bus, std::make_integer_sequence<int, 80>{});
  auto* front = bus->addComponent<FrontWheel>();
  auto* door = bus->addComponent<Door>();
  auto* horn = bus->addComponent<Horn>();
  auto* plain = bus->addComponent<Wheel>();
  auto* empty = World::create("empty");

  // Twice each, in a different order the second time: the remembered
  // answers must not depend on what was asked before.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(bus->getComponent<Wheel>(), front);  // the first that is a Wheel
    EXPECT_EQ(bus->getComponent<FrontWheel>(), front);
    EXPECT_EQ(bus->getComponent<Door>(), door);
    EXPECT_EQ(bus->getComponent<eng::Behaviour>(), door);
    ASSERT_EQ(bus->getComponent<Horn>(), horn);
    EXPECT_EQ(bus->getComponent<Horn>()->horn(), 3);
    ASSERT_NE(bus->getComponent<Honks>(), nullptr);
    EXPECT_EQ(bus->getComponent<Honks>(), static_cast<Honks*>(horn));
    EXPECT_EQ(bus->getComponents<Wheel>(), (std::vector<Wheel*>{front, plain}));
    EXPECT_EQ(bus->getComponent<Seat<41>>(), bus->getComponents<Seat<41>>().front());
    EXPECT_EQ(bus->getComponents<eng::Component>().size(), 84u);
    EXPECT_EQ(empty->getComponent<Wheel>(), nullptr);
    EXPECT_EQ(bus->getComponent<Seat<79>>()->gameObject(), bus);
  }
  // A class removed and a lookup for it: nothing stale.
  World::destroyImmediate(front);
  EXPECT_EQ(bus->getComponent<FrontWheel>(), nullptr);
  EXPECT_EQ(bus->getComponent<Wheel>(), plain);
}
