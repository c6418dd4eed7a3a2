// The camera button of both driving screens as the scenes wire it: four views
// round the route bus, three round the parking bus; and the minimap's camera
// drawing into its picture above the bus.
#include "BotFixture.h"
#include "frontend/LevelSelection.h"
#include "frontend/levelPlay.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Button.h"
#include "world/TractorPoint.h"
#include "world/wheelrotation.h"

using bottest::GameFixture;

namespace {

std::string shown(const std::vector<std::string>& cams) {
  std::string s;
  for (const std::string& c : cams) s += eng::World::find("Bus/Cameras/" + c)->activeSelf() ? '1' : '0';
  return s;
}

class ViewsTest : public GameFixture {
 protected:
  void press() {
    eng::GameObject* b = eng::World::find("Canvas/HUD/Camera");
    ASSERT_TRUE(b && b->activeInHierarchy());
    b->getComponent<eng::Button>()->click();
    rt().frame(0.02);
  }
};

TEST_F(ViewsTest, TheRouteCameraButtonGoesRoundBehindNearCabHighAndTheDriversSeat) {
  levelPlay::LevelNo1 = 3;
  ASSERT_TRUE(rt().loadSceneNow("GamePlayScene"));
  rt().frames(5, 0.02);
  const std::vector<std::string> cams = {"Main", "Near", "Cab", "High", "Driver"};
  EXPECT_EQ(shown(cams), "10000");
  for (const char* want : {"01000", "00100", "00010", "00001", "10000"}) {
    press();
    EXPECT_EQ(shown(cams), want);
  }
  // The minimap: its marker keeps over the bus at 299.7 and its camera draws into a picture.
  eng::GameObject* map = eng::World::find("Minimap");
  ASSERT_TRUE(map && map->getComponent<world::TractorPoint>());
  const eng::Vec3 bus = eng::World::find("Bus")->transform().position();
  EXPECT_FLOAT_EQ(map->transform().position().y, 299.7f);
  EXPECT_NEAR(map->transform().position().x, bus.x, 1e-3);
  EXPECT_EQ(eng::World::find("Minimap/MapCamera")->getComponent<eng::Camera>()->targetTexture, "target:minimap");
}

TEST_F(ViewsTest, TheParkingCameraButtonGoesRoundThreeViewsAndTheDriversSeat) {
  LevelSelection::LevelNo = 2;
  ASSERT_TRUE(rt().loadSceneNow("GameParking"));
  rt().frames(5, 0.02);
  const std::vector<std::string> cams = {"Main", "Side", "Top", "Driver"};
  EXPECT_EQ(shown(cams), "1000");
  for (const char* want : {"0100", "0010", "0001", "1000"}) {
    press();
    EXPECT_EQ(shown(cams), want);
  }
}

}  // namespace

namespace {

// The parking level's entry as the player finds it: the arm of the barrier
// ahead of the start lifts while the bus stands near it and comes down once
// the bus has gone, the lamps on its posts flash red and blue in turn, and
// the parked cars' wheels turn while the bus is far from them.
TEST_F(ViewsTest, TheParkingEntryLiftsItsBarrierFlashesAndTheParkedWheelsTurn) {
  LevelSelection::LevelNo = 2;
  ASSERT_TRUE(rt().loadSceneNow("GameParking"));
  rt().frames(90, 0.02);
  eng::GameObject* pivot = eng::World::find("Levels/Level2/Props/Entry/Gate/Pivot");
  eng::GameObject* red = eng::World::find("Levels/Level2/Props/Entry/LampsLeft/Red");
  eng::GameObject* blue = eng::World::find("Levels/Level2/Props/Entry/LampsLeft/Blue");
  ASSERT_TRUE(pivot && red && blue);
  EXPECT_NEAR(pivot->transform().localEulerAngles().z, 80.f, 1.f) << "the arm is up while the bus is near";
  std::string seen;
  for (int i = 0; i < 6; ++i) {
    seen += red->activeSelf() ? (blue->activeSelf() ? "B" : "r") : (blue->activeSelf() ? "b" : "-");
    rt().frames(10, 0.02);
  }
  EXPECT_TRUE(seen == "rbrbrb" || seen == "brbrbr") << seen;
  std::vector<world::wheelrotation*> wheels = eng::World::findObjectsOfType<world::wheelrotation>();
  ASSERT_FALSE(wheels.empty());
  const eng::Vec3 before = wheels[0]->transform().localEulerAngles();
  rt().frames(3, 0.02);
  EXPECT_GT(glm::length(wheels[0]->transform().localEulerAngles() - before), 1.f) << "a parked car's wheel turns";
  // The bus drives off: the arm comes down behind it.
  eng::GameObject* bus = eng::World::findWithTag("Player");
  ASSERT_NE(bus, nullptr);
  bus->transform().setPosition(bus->transform().position() + bus->transform().forward() * 40.f);
  rt().frames(90, 0.02);
  EXPECT_NEAR(pivot->transform().localEulerAngles().z, 0.f, 1.f) << "the arm is down once the bus has gone";
}

}  // namespace
