// The menus' buses: every screen places the one showroom part, and each bus is
// dressed after its body's definition as the mission bus is (shell, glass,
// lamps, door, wheels), painted as its screen says, and the garage's turn
// slowly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FrontendFixture.h"
#include "frontend/ShowroomBus.h"
#include "missions/BusBodyLook.h"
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

std::string modelOf(const std::string& path) {
  eng::GameObject* g = at(path);
  auto* mr = g ? g->getComponent<eng::MeshRenderer>() : nullptr;
  return mr ? mr->model : std::string("(none)");
}

// Bus `path` is built as body k, dressed as the mission bus dresses it (the
// same look, one source): its shell and glass drawn from the body's own
// figures, its lamps and door where the body has them (closed, lamps off),
// wheels of its size at its wheel places standing on the floor.
void expectShapedAs(const std::string& path, int k) {
  SCOPED_TRACE(path + " as body " + std::to_string(k));
  eng::GameObject* bus = at(path);
  if (!bus) return;
  auto* sb = bus->getComponent<frontend::ShowroomBus>();
  ASSERT_NE(sb, nullptr);
  EXPECT_EQ(sb->built, k);
  const state::BusDefinition& def = state::BusDefinition::body(k);
  const std::string figs = mission::BusBodyLook::figures(def);
  EXPECT_EQ(modelOf(path), "bus.shell:" + figs);
  EXPECT_EQ(modelOf(path + "/Body/Windows"), "bus.glass:" + figs);
  EXPECT_EQ(modelOf(path + "/Body/Windscreen"), "bus.windscreen:" + figs);
  auto* shell = bus->getComponent<eng::MeshRenderer>();
  EXPECT_NEAR(shell->size.z, def.Length, 1e-4);
  EXPECT_NEAR(shell->center.y - shell->size.y / 2.f, mission::BusBodyLook::bottom(def), 1e-4);
  const eng::Vec3 door = at(path + "/Door")->transform().localPosition();
  EXPECT_EQ(door, mission::BusBodyLook::doorCentre(def));
  EXPECT_FALSE(at(path + "/Lights/BrakeL")->activeSelf());
  for (size_t i = 0; i < def.Wheels.size(); ++i) {
    eng::GameObject* w = at(path + "/Wheels/Wheel" + std::to_string(i));
    if (!w) continue;
    const eng::Vec3 p = w->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, def.Wheels[i].x);
    EXPECT_FLOAT_EQ(p.z, def.Wheels[i].z);
    EXPECT_FLOAT_EQ(p.y, def.WheelRadius) << "standing on the floor";
    EXPECT_EQ(w->getComponent<eng::MeshRenderer>()->model.rfind(
                  "wheel.tyre:" + std::to_string(def.WheelRadius).substr(0, 3), 0),
              0u);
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
}

// The menus' bus and the mission bus are one model: for each body the
// mission scene draws the same shell, glass, lamps and door.
TEST_F(FrontendTest, TheMenusShowTheBusTheMissionsDrive) {
  for (int k = 0; k < state::BusDefinition::Count; ++k) {
    SCOPED_TRACE(k);
    setInt("BusDriven", k);
    load("paint");
    const std::string menu = "Turntable/Models/Bus";
    const std::string shell = modelOf(menu), glass = modelOf(menu + "/Body/Windows");
    const eng::Vec3 head = at(menu + "/Lights/HeadL")->transform().localPosition();
    const eng::Vec3 door = at(menu + "/Door")->transform().localPosition();
    load("GamePlayScene");
    EXPECT_EQ(modelOf("Bus"), shell);
    EXPECT_EQ(modelOf("Bus/Body/Windows"), glass);
    EXPECT_EQ(at("Bus/Lights/HeadL")->transform().localPosition(), head);
    EXPECT_EQ(at("Bus/Door")->transform().localPosition(), door);
  }
}

TEST_F(FrontendTest, GarageBusesStandForTheirBodyAndPaintAndTurnSlowly) {
  load("garage");
  for (size_t n = 0; n < state::garageBuses.size(); ++n) {
    const std::string bus = "Buses/Bus" + std::to_string(n);
    expectShapedAs(bus, state::garageBuses[n].body);
    const std::string paint = "garageBus" + std::to_string(n);
    EXPECT_EQ(paintOf(bus), paint);
    auto* mr = at(bus)->getComponent<eng::MeshRenderer>();
    EXPECT_EQ(mr->material->mainTexture(), "texVehicle" + std::to_string(state::garageBuses[n].paint + 1));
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
  EXPECT_EQ(paintOf("Turntable/Models/Bus"), "busBody") << "the paint the shop's buttons change";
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
