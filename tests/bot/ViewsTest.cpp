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
#include "world/Traffic.h"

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

TEST_F(ViewsTest, TheRouteCameraButtonGoesRoundBehindNearCabAndHigh) {
  levelPlay::LevelNo1 = 3;
  ASSERT_TRUE(rt().loadSceneNow("GamePlayScene"));
  rt().frames(5, 0.02);
  const std::vector<std::string> cams = {"Main", "Near", "Cab", "High"};
  EXPECT_EQ(shown(cams), "1000");
  for (const char* want : {"0100", "0010", "0001", "1000"}) {
    press();
    EXPECT_EQ(shown(cams), want);
  }
  // The minimap: its marker keeps over the bus at 299.7 and its camera draws into a picture.
  eng::GameObject* map = eng::World::find("Minimap");
  ASSERT_TRUE(map && map->getComponent<TractorPoint>());
  const eng::Vec3 bus = eng::World::find("Bus")->transform().position();
  EXPECT_FLOAT_EQ(map->transform().position().y, 299.7f);
  EXPECT_NEAR(map->transform().position().x, bus.x, 1e-3);
  EXPECT_EQ(eng::World::find("Minimap/MapCamera")->getComponent<eng::Camera>()->targetTexture, "target:minimap");
}

TEST_F(ViewsTest, TheParkingCameraButtonGoesRoundThreeViews) {
  LevelSelection::LevelNo = 2;
  ASSERT_TRUE(rt().loadSceneNow("GameParking"));
  rt().frames(5, 0.02);
  const std::vector<std::string> cams = {"Main", "Side", "Top"};
  EXPECT_EQ(shown(cams), "100");
  for (const char* want : {"010", "001", "100"}) {
    press();
    EXPECT_EQ(shown(cams), want);
  }
}

}  // namespace
