// How the bus driven looks in the mission scenes, for each body of the
// selection ring: every part of the model stands inside (or on the skin of)
// that body, not of the city bus it replaced; the door opens along the side
// as its animation plays; the lamps follow the bus's state; the wheels spin
// and steer.
//
//   fixture     LookedAt: the route scene with body k driven
//   tests       PartsSitInsideTheirOwnBody, TheDoorSlidesOpenWithItsAnimation,
//               LampsFollowTheBusState, TheWheelsSpinAndTheFrontOnesSteer
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bot/BotFixture.h"
#include "missions/BusBodyLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Animation.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleLights.h"
#include "state/BusDefinition.h"
#include "world/DoorLeaves.h"

namespace {

class LookedAt : public bottest::GameFixture, public ::testing::WithParamInterface<int> {
 protected:
  const state::BusDefinition& def() const { return state::BusDefinition::body(GetParam()); }
  eng::GameObject* bus = nullptr;
  void SetUp() override {
    bottest::GameFixture::SetUp();
    state::BusDefinition::setDriven(GetParam());
    eng::World::loadScene("GamePlayScene");
    rt().frame(1.f / 60.f);
    bus = eng::World::findWithTag("Player");
    ASSERT_NE(bus, nullptr);
  }
  eng::GameObject* part(const std::string& path) {
    eng::GameObject* g = bus->findChild(path);
    EXPECT_NE(g, nullptr) << path;
    return g;
  }
  // Where a renderer's centre stands in the bus's frame.
  eng::Vec3 inBus(eng::GameObject& g) {
    const glm::mat4 toBus = glm::inverse(bus->transform().worldMatrix()) * g.transform().worldMatrix();
    const auto* r = g.getComponent<eng::MeshRenderer>();
    return eng::Vec3(toBus * glm::vec4(r ? r->center : eng::Vec3(0), 1.f));
  }
};

std::string bodyName(const ::testing::TestParamInfo<int>& info) { return state::BusDefinition::body(info.param).name; }

TEST_P(LookedAt, PartsSitInsideTheirOwnBody) {
  const state::BusDefinition& d = def();
  const float bottom = mission::BusBodyLook::bottom(d), top = mission::BusBodyLook::top(d);
  const std::string figs = mission::BusBodyLook::figures(d);
  // The shell and its glass are drawn from this body's own figures.
  EXPECT_EQ(bus->getComponent<eng::MeshRenderer>()->model, "bus.shell:" + figs);
  EXPECT_EQ(part("Body/Windows")->getComponent<eng::MeshRenderer>()->model, "bus.glass:" + figs);
  EXPECT_EQ(part("Body/Interior")->getComponent<eng::MeshRenderer>()->model, "bus.interior:" + figs);
  char tyre[48];
  std::snprintf(tyre, sizeof tyre, "wheel.tyre:%g,0.35", static_cast<double>(d.WheelRadius));
  EXPECT_EQ(part("Wheels/FL/Tyre")->getComponent<eng::MeshRenderer>()->model, tyre);

  // Lamps on the end faces, inside the width, below the windows.
  const eng::BusLayout l = mission::BusBodyLook::layout(d);
  for (const char* name : {"HeadL", "HeadR", "HighL", "HighR", "IndFL", "IndFR", "BrakeL", "BrakeR", "ReverseL",
                           "ReverseR", "IndRL", "IndRR"}) {
    SCOPED_TRACE(name);
    eng::GameObject* g = part(std::string("Lights/") + name);
    if (!g) continue;
    const eng::Vec3 p = inBus(*g);
    EXPECT_NEAR(std::abs(p.z), d.HalfLength(), 0.08f) << "on an end face";
    EXPECT_LT(std::abs(p.x), d.HalfWidth());
    EXPECT_GT(p.y, bottom);
    EXPECT_LT(p.y, l.bands.front().belt);
  }
  // The door on the right side, within the lower deck, behind the windscreen.
  const eng::Vec3 door = inBus(*part("Door"));
  const eng::Vec3 doorSize = part("Door")->getComponent<eng::MeshRenderer>()->size;
  EXPECT_NEAR(door.x, d.HalfWidth(), 0.05f);
  EXPECT_LT(door.z + doorSize.z / 2.f, l.front) << "behind the windscreen";
  EXPECT_GT(door.y - doorSize.y / 2.f, bottom);
  EXPECT_LE(door.y + doorSize.y / 2.f, l.bands.front().top + 1e-3f);
  // The sign on the front face above the windscreen.
  const eng::Vec3 sign = inBus(*part("Body/Sign"));
  EXPECT_NEAR(sign.z, l.front, 0.05f);
  EXPECT_GT(sign.y, l.bands.front().top);
  EXPECT_LT(sign.y, top);
  // Every seated passenger inside the passenger body, its head in a window.
  eng::GameObject* seats = part("Seats");
  ASSERT_NE(seats, nullptr);
  int seated = 0, upstairs = 0;
  for (auto& set : seats->children())
    for (auto& fig : set->children()) {
      SCOPED_TRACE(fig->path());
      const eng::Vec3 p = fig->transform().localPosition();
      eng::GameObject* head = fig->findChild("Head");
      ASSERT_NE(head, nullptr);
      const float headY = p.y + head->transform().localPosition().y;
      const bool lowerDeck = headY < l.bands.front().top;
      EXPECT_LT(p.z, lowerDeck ? d.HalfLength() - d.DoorBehindFront - d.DoorWidth / 2.f : l.front - 0.5f)
          << "behind the door (upstairs: behind the front window)";
      EXPECT_GT(p.z, -d.HalfLength() + 0.4f);
      EXPECT_LT(std::abs(p.x), d.HalfWidth() - 0.3f);
      bool inWindow = false;
      for (const auto& band : l.bands) inWindow = inWindow || (headY > band.belt && headY < band.top);
      EXPECT_TRUE(inWindow) << "head at " << headY;
      ++seated;
      upstairs += headY > l.bands.front().top;
    }
  EXPECT_GT(seated, 10);
  EXPECT_EQ(upstairs > 0, d.Decks > 1) << "the upper deck carries passengers on a double-decker only";
}

TEST_P(LookedAt, TheDoorSlidesOpenWithItsAnimation) {
  eng::GameObject* door = part("Door");
  ASSERT_NE(door, nullptr);
  auto* r = door->getComponent<eng::MeshRenderer>();
  const eng::Vec3 closed = inBus(*door);
  door->getComponent<eng::Animation>()->Play("DoorOpen");
  for (int i = 0; i < 90; ++i) rt().frame(1.f / 60.f);  // 1.5 s: past the opening
  const eng::Vec3 open = inBus(*door);
  EXPECT_NEAR(closed.z - open.z, def().DoorWidth - 0.05f, 0.05f) << "slid back by its width";
  EXPECT_GT(open.x, closed.x) << "out from the side";
  for (int i = 0; i < 300; ++i) rt().frame(1.f / 60.f);  // the clip (4.5 s) has ended
  EXPECT_NEAR(inBus(*door).z, closed.z, 1e-3f) << "closed again";
  EXPECT_EQ(r->size.z, def().DoorWidth);
}

TEST_P(LookedAt, LampsFollowTheBusState) {
  auto* vc = bus->getComponent<eng::VehicleController>();
  ASSERT_NE(vc, nullptr);
  using VC = eng::VehicleController;
  struct Case {
    const char* what;
    float brake;
    bool reverse, low, high;
    VC::IndicatorsOn ind;
    bool brakeOn, reverseOn, headOn, highOn, leftOn, rightOn;
  } cases[] = {
      {"nothing", 0, false, false, false, VC::Off, false, false, false, false, false, false},
      {"braking", 1, false, false, false, VC::Off, true, false, false, false, false, false},
      {"reversing", 0, true, false, false, VC::Off, false, true, false, false, false, false},
      {"low beams", 0, false, true, false, VC::Off, false, false, true, false, false, false},
      {"high beams", 0, false, true, true, VC::Off, false, false, true, true, false, false},
      {"left indicator", 0, false, false, false, VC::Left, false, false, false, false, true, false},
      {"right indicator", 0, false, false, false, VC::Right, false, false, false, false, false, true},
      {"hazard", 0, false, false, false, VC::All, false, false, false, false, true, true},
  };
  auto lit = [&](const char* name) { return bus->findChild(std::string("Lights/") + name)->activeSelf(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vc->brakeInput = c.brake;
    vc->handbrakeInput = 0;
    vc->currentGear = c.reverse ? -1 : 0;
    vc->lowBeamHeadLightsOn = c.low;
    vc->highBeamHeadLightsOn = c.high;
    vc->indicatorsOn = c.ind;
    eng::VehicleLights lamps;  // the controller's own helper, as each frame runs it
    lamps.update(*vc);         // a new indicator setting starts with its lamps lit
    EXPECT_EQ(lit("BrakeL") && lit("BrakeR"), c.brakeOn);
    EXPECT_EQ(lit("ReverseL") || lit("ReverseR"), c.reverseOn);
    EXPECT_EQ(lit("HeadL") && lit("HeadR"), c.headOn);
    EXPECT_EQ(lit("HighL") || lit("HighR"), c.highOn);
    EXPECT_EQ(lit("IndFL") && lit("IndRL"), c.leftOn);
    EXPECT_EQ(lit("IndFR") && lit("IndRR"), c.rightOn);
  }
}

// Driven with the wheel turned, the front tyres (with their rims) steer and
// every tyre spins as the bus rolls.
TEST_P(LookedAt, TheWheelsSpinAndTheFrontOnesSteer) {
  auto* in = bus->getComponent<eng::VehicleInput>();
  ASSERT_NE(in, nullptr);
  in->setAutomation(0.8f, 0.7f, 0.f, false);
  for (int i = 0; i < 90; ++i) rt().frame(1.f / 60.f);
  // The tyre's own axes in the bus's frame.
  auto axes = [&](const char* wheel) {
    eng::GameObject* t = part(std::string("Wheels/") + wheel + "/Tyre");
    return glm::mat3(glm::inverse(bus->transform().worldMatrix()) * t->transform().worldMatrix());
  };
  const glm::mat3 fl0 = axes("FL"), rl0 = axes("RL");
  const float steerFront = glm::degrees(std::atan2(std::abs(fl0[0].z), std::abs(fl0[0].x)));
  const float steerRear = glm::degrees(std::atan2(std::abs(rl0[0].z), std::abs(rl0[0].x)));
  EXPECT_GT(steerFront, 5.f) << "the front axle turned";
  EXPECT_LT(steerRear, 1.f) << "the rear axle straight";
  for (int i = 0; i < 3; ++i) rt().frame(1.f / 60.f);
  for (const char* w : {"FL", "RL"}) {
    SCOPED_TRACE(w);
    const glm::mat3 before = std::string(w) == "FL" ? fl0 : rl0, after = axes(w);
    EXPECT_LT(glm::dot(before[1], after[1]), 0.9999f) << "spun about its axle";
    EXPECT_NE(part(std::string("Wheels/") + w + "/Tyre/Rim"), nullptr) << "the rim turns with it";
  }
  in->clearAutomation();
}

INSTANTIATE_TEST_SUITE_P(Bodies, LookedAt, ::testing::Range(0, state::BusDefinition::Count), bodyName);

}  // namespace
