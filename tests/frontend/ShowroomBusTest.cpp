// The menus' buses: every screen places the one showroom part, and each bus is
// shaped after its body's definition (length, width, height, decks, wheel
// places), painted as its screen says, and the garage's turn slowly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FrontendFixture.h"
#include "frontend/ShowroomBus.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "state/BusDefinition.h"

namespace {

using fetest::FrontendTest;

eng::GameObject* at(const std::string& path) {
  eng::GameObject* g = eng::World::find(path);
  EXPECT_NE(g, nullptr) << path;
  return g;
}

// The deck's shell as it stands in its bus: bottom and top heights, length
// and width, from the transform and the model's drawn size (0.6 m to 3.3 m,
// 11 m by 2.5 m).
struct Span {
  float bottom, top, length, width;
};
Span span(eng::GameObject& deck) {
  const eng::Vec3 p = deck.transform().localPosition(), s = deck.transform().localScale();
  return {p.y + 0.6f * s.y, p.y + 3.3f * s.y, 11.f * s.z, 2.5f * s.x};
}

// Bus `path` is built as body k: its shell spans the body's floor line to the
// top the mission bus draws, two decks for the double-decker, wheels at the
// body's wheel places standing on the floor.
void expectShapedAs(const std::string& path, int k) {
  SCOPED_TRACE(path + " as body " + std::to_string(k));
  eng::GameObject* bus = at(path);
  if (!bus) return;
  auto* sb = bus->getComponent<frontend::ShowroomBus>();
  ASSERT_NE(sb, nullptr);
  EXPECT_EQ(sb->built, k);
  const state::BusDefinition& def = state::BusDefinition::body(k);
  const float bottom = def.BodyCentreY - def.Height / 2.f, top = bottom + def.Height + 0.2f;
  eng::GameObject* lower = at(path + "/Body");
  eng::GameObject* upper = at(path + "/Upper");
  ASSERT_TRUE(lower && upper);
  const Span lo = span(*lower);
  EXPECT_NEAR(lo.bottom, bottom, 1e-3);
  EXPECT_NEAR(lo.length, def.Length, 1e-3);
  EXPECT_NEAR(lo.width, def.Width, 1e-3);
  const bool two = k == state::BusDefinition::Double;
  EXPECT_EQ(upper->activeSelf(), two);
  if (two) {
    const Span up = span(*upper);
    EXPECT_NEAR(up.top, top, 1e-3);
    EXPECT_LT(up.bottom, lo.top) << "the decks meet";
    EXPECT_NEAR(up.top - up.bottom, lo.top - lo.bottom, 1e-3) << "the decks are alike";
  } else {
    EXPECT_NEAR(lo.top, top, 1e-3);
  }
  for (size_t i = 0; i < def.Wheels.size(); ++i) {
    eng::GameObject* w = at(path + "/Wheels/Wheel" + std::to_string(i));
    if (!w) continue;
    const eng::Vec3 p = w->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, def.Wheels[i].x);
    EXPECT_FLOAT_EQ(p.z, def.Wheels[i].z);
    EXPECT_FLOAT_EQ(p.y, def.WheelRadius) << "standing on the floor";
  }
}

std::string paintOf(const std::string& path) {
  eng::GameObject* g = at(path);
  auto* mr = g ? g->getComponent<eng::MeshRenderer>() : nullptr;
  return mr && mr->material ? mr->material->name() : std::string("(none)");
}

}  // namespace

TEST_F(FrontendTest, SelectionShowsEachBodyInItsOwnShape) {
  load("selection");
  const char* models[] = {"City", "Double", "Mini"};
  for (int k = 0; k < state::BusDefinition::Count; ++k) {
    if (k > 0) click("vehicleSelection.next");
    ASSERT_TRUE(active(std::string("Turntable/Models/") + models[k]));
    expectShapedAs(std::string("Turntable/Models/") + models[k], k);
  }
  // The three differ where a player sees it: the double-decker stands tallest,
  // the minibus is the shortest.
  EXPECT_GT(span(*at("Turntable/Models/Double/Upper")).top, span(*at("Turntable/Models/City/Body")).top + 1.f);
  EXPECT_LT(span(*at("Turntable/Models/Mini/Body")).length, span(*at("Turntable/Models/City/Body")).length - 2.f);
}

TEST_F(FrontendTest, GarageBusesStandForTheirBodyAndPaintAndTurnSlowly) {
  load("garage");
  for (size_t n = 0; n < state::garageBuses.size(); ++n) {
    const std::string bus = "Buses/Bus" + std::to_string(n);
    expectShapedAs(bus, state::garageBuses[n].body);
    const std::string paint = "garageBus" + std::to_string(n);
    EXPECT_EQ(paintOf(bus + "/Body"), paint);
    auto* mr = at(bus + "/Body")->getComponent<eng::MeshRenderer>();
    EXPECT_EQ(mr->material->mainTexture(), "texVehicle" + std::to_string(state::garageBuses[n].paint + 1));
    if (state::garageBuses[n].body == state::BusDefinition::Double) {
      EXPECT_EQ(paintOf(bus + "/Upper"), paint) << "both decks painted";
    }
  }
  eng::GameObject* bus = at("Buses/Bus2");
  const eng::Vec3 placed = bus->transform().localPosition();
  const float before = bus->transform().localEulerAngles().y;
  run(1.0);
  float turned = bus->transform().localEulerAngles().y - before;
  turned = std::fmod(turned + 540.f, 360.f) - 180.f;
  EXPECT_NEAR(std::abs(turned), 12.f, 1.5f) << "about 12 degrees a second";
  EXPECT_EQ(bus->transform().localPosition().x, placed.x) << "turning on its place";
}

TEST_F(FrontendTest, MainMenuAndPaintShopShowTheBusDriven) {
  load("paint");
  expectShapedAs("Turntable/Models/Bus", state::BusDefinition::City);
  setInt("BusDriven", state::BusDefinition::Double);
  load("paint");
  expectShapedAs("Turntable/Models/Bus", state::BusDefinition::Double);
  EXPECT_EQ(paintOf("Turntable/Models/Bus/Body"), "busBody") << "the paint the shop's buttons change";
  EXPECT_EQ(paintOf("Turntable/Models/Bus/Upper"), "busBody");
  setInt("BusDriven", state::BusDefinition::Mini);
  load("mainMenu");
  expectShapedAs("Turntable/Models/City", state::BusDefinition::Mini);
}

// A garage bus number the table does not have shows the city bus and says so.
TEST_F(FrontendTest, AnUnknownGarageBusShowsTheCityBusWithAnErrorLine) {
  load("selection");
  const size_t at = eng::Log::size();
  eng::GameObject* bus = eng::World::spawn({{"template", "scenes/parts/showroomBus.json"},
                                            {"name", "Stray"},
                                            {"overrides", {{":ShowroomBus.garageBus", 9}}}});
  ASSERT_NE(bus, nullptr);
  game->frame(1.0 / 60);
  expectShapedAs(bus->path(), state::BusDefinition::City);
  EXPECT_TRUE(eng::Log::contains("ShowroomBus on " + bus->path() + ": no garage bus 9", at));
}
