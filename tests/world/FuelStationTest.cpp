/*
 * Moves a bus body through a fuel volume to check that the station's dialog opens after a short
 * stand but not in passing. The helper builds the volume and a hidden dialog, and the tests ask
 * busInside() after each frame to follow the visit.
 */
#include "RouteWorldFixture.h"
#include "world/FuelStation.h"

using namespace worldtest;

namespace {

class FuelStationTest : public RouteWorldTest {
 protected:
  world::FuelStation* station(eng::GameObject*& dialog) {
    dialog = make("oilDia", nullptr, false);
    eng::GameObject* zone = volume("fuel", {0, 0, 8}, {6, 6, 6});
    auto* s = zone->addComponent<world::FuelStation>();
    s->dialog = eng::Handle<eng::GameObject>(dialog);
    return s;
  }
};

}  // namespace

TEST_F(FuelStationTest, StoppingAtThePumpsOpensTheDialogAndHoldsTheBus) {
  makeBus();
  eng::GameObject* dialog = nullptr;
  world::FuelStation* s = station(dialog);
  frame();
  body->setVelocity({0, 0, 5});
  for (int i = 0; i < 200 && !s->busInside(); ++i) frame();
  ASSERT_TRUE(s->busInside());
  body->setVelocity({0, 0, 0});
  // 0.3 s and then 0.4 s more, 0.7 s in all, lie either side of the half second.
  run(0.3);
  EXPECT_FALSE(dialog->activeSelf()) << "not before the bus has stood half a second";
  run(0.4);
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_TRUE(body->isKinematic);
  // Closed and released, it does not open again during the same visit.
  dialog->setActive(false);
  body->setKinematic(false);
  run(1.0);
  EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(FuelStationTest, DrivingThroughOpensNothing) {
  makeBus();
  eng::GameObject* dialog = nullptr;
  world::FuelStation* s = station(dialog);
  frame();
  body->setVelocity({0, 0, 8});
  bool wasInside = false;
  for (int i = 0; i < 200; ++i) {
    // Set again before each frame, so that nothing slows the bus into a stop inside the volume.
    body->setVelocity({0, 0, 8});
    frame();
    wasInside = wasInside || s->busInside();
  }
  EXPECT_TRUE(wasInside);
  EXPECT_FALSE(s->busInside());
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_FALSE(body->isKinematic);
}
