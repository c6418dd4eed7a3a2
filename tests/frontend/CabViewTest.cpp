// The driver's seat in the mission scenes as the scene files build it: the
// camera cycles ending with it, the view the player last used coming back at
// the next start, and the cab placed from the body driven, its wheel turning
// with the steering and the driver looking round to the door at a stop.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "missions/CabView.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "state/BusDefinition.h"
#include "state/PlayerSettings.h"

namespace fetest {
namespace {

class CabViewTest : public FrontendTest {
 protected:
  // The views of the scene's cycle, in order.
  static std::vector<std::string> cycle(const std::string& scene) {
    if (scene == "GamePlayScene") return {"Main", "Near", "Cab", "High", "Driver"};
    return {"Main", "Side", "Top", "Driver"};
  }
  // The one view of the cycle shown ("" none, "+" more than one).
  std::string shownView(const std::string& scene) {
    std::string shown;
    for (const std::string& v : cycle(scene))
      if (active("Bus/Cameras/" + v)) shown = shown.empty() ? v : "+";
    return shown;
  }
  void press(const std::string& scene) {
    if (scene == "GamePlayScene") ok({{"op", "call"}, {"component", "ChangeCam"}, {"method", "CameraChanging"}});
    else ok({{"op", "call"}, {"component", "camerascript"}, {"method", "camerabtn"}});
  }
  mission::CabView* cab() { return eng::World::find("Bus/Cab")->getComponent<mission::CabView>(); }
};

TEST_F(CabViewTest, TheCameraCycleEndsWithTheDriversSeatAndEachSwitchIsSaved) {
  struct Case {
    const char* scene;
    std::vector<const char*> shownAfterPresses;
    std::vector<int> saved;  // "CameraView" after each press
    int interstitialsEach;   // requests per press
  };
  const Case cases[] = {
      {"GamePlayScene", {"Near", "Cab", "High", "Driver", "Main", "Near"}, {1, 2, 3, 7, 0, 1}, 0},
      {"GameParking", {"Side", "Top", "Driver", "Main", "Side"}, {1, 2, 7, 0, 1}, 1},
  };
  run(1);  // the SDK logs in
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    setInt("CameraView", 0);
    load(c.scene);
    EXPECT_EQ(shownView(c.scene), "Main");
    for (size_t k = 0; k < c.shownAfterPresses.size(); ++k) {
      const size_t mark = sentMark();
      press(c.scene);
      run(0.3);  // an interstitial shown closes before the next press
      EXPECT_EQ(shownView(c.scene), c.shownAfterPresses[k]) << "press " << k + 1;
      EXPECT_EQ(prefInt("CameraView"), c.saved[k]) << "press " << k + 1;
      EXPECT_EQ(sent(3, mark), c.interstitialsEach) << "press " << k + 1;
    }
  }
}

// The saved view comes back when a mission scene starts; a view the scene
// does not have, or a damaged value, starts from behind the bus.
TEST_F(CabViewTest, TheViewLastUsedIsShownAtTheStartOfEveryMissionScene) {
  struct Case {
    int saved;
    const char* route;
    const char* parking;
  };
  const Case cases[] = {
      {0, "Main", "Main"},     {1, "Near", "Side"}, {2, "Cab", "Top"},    {3, "High", "Main"},
      {7, "Driver", "Driver"}, {5, "Main", "Main"}, {-4, "Main", "Main"}, {99, "Main", "Main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    setInt("CameraView", c.saved);
    load("GamePlayScene");
    EXPECT_EQ(shownView("GamePlayScene"), c.route);
    load("GameParking");
    EXPECT_EQ(shownView("GameParking"), c.parking);
    EXPECT_EQ(prefInt("CameraView"), c.saved) << "reading the view keeps what the store holds";
  }
}

// Every body gets a cab that fits it: the eye inside the body behind the
// windscreen on the driver's side, the mirrors out beyond the sides, the
// camera the mirrors show behind the rear end.
TEST_F(CabViewTest, TheCabIsPlacedFromTheBodyDriven) {
  for (int body = 0; body < state::BusDefinition::Count; ++body) {
    const state::BusDefinition& def = state::BusDefinition::body(body);
    SCOPED_TRACE(def.name);
    setInt("BusDriven", body);
    setInt("Bus" + std::to_string(body == state::BusDefinition::Double ? 1 : 2), 1);
    setInt("CameraView", state::settings::kDriverView);
    for (const char* scene : {"GamePlayScene", "GameParking"}) {
      SCOPED_TRACE(scene);
      load(scene);
      ASSERT_EQ(cmd({{"op", "get"}, {"path", "Bus"}, {"component", "BusBody"}, {"field", "built"}})["value"], body);
      const mission::CabView::Layout l = mission::CabView::layoutFor(def);
      const eng::Vec3 eye = eng::World::find("Bus/Cameras/Driver")->transform().localPosition();
      EXPECT_NEAR(eye.x, l.eye.x, 1e-4);
      EXPECT_NEAR(eye.z, l.eye.z, 1e-4);
      EXPECT_LT(eye.x, 0.f) << "the driver sits on the left, away from the door";
      EXPECT_LT(std::fabs(eye.x), def.HalfWidth());
      EXPECT_LT(eye.z, def.HalfLength());
      EXPECT_GT(eye.z, def.HalfLength() - def.DoorBehindFront) << "the door is behind the driver's shoulder";
      for (const char* m : {"Bus/Cab/MirrorLeft", "Bus/Cab/MirrorRight"})
        EXPECT_GT(std::fabs(eng::World::find(m)->transform().localPosition().x), def.HalfWidth()) << m;
      EXPECT_LT(eng::World::find("Bus/Cab/RearCamera")->transform().localPosition().z, -def.HalfLength());
      EXPECT_NEAR(eng::World::find("Bus/Cab/Dashboard")->transform().localScale().x, def.Width - 0.12f, 1e-4);
    }
  }
}

// The cab's parts and the mirrors' camera are there only in the driver's seat;
// there the outer shell is not drawn, elsewhere it is.
TEST_F(CabViewTest, TheCabIsShownOnlyFromTheDriversSeat) {
  run(1);
  load("GameParking");
  auto shellDrawn = [] { return eng::World::find("Bus")->getComponent<eng::MeshRenderer>()->enabled(); };
  const char* parts[] = {"Bus/Cab/Dashboard",   "Bus/Cab/SteeringWheel", "Bus/Cab/MirrorLeft",
                         "Bus/Cab/MirrorRight", "Bus/Cab/RearCamera",    "Bus/Cab/Header"};
  for (int press = 0; press <= 4; ++press) {
    const bool seated = shownView("GameParking") == "Driver";
    SCOPED_TRACE(shownView("GameParking"));
    EXPECT_EQ(seated, press == 3);
    for (const char* p : parts) EXPECT_EQ(active(p), seated) << p;
    EXPECT_EQ(shellDrawn(), !seated);
    EXPECT_EQ(eng::World::find("Bus/Body/Windscreen")->getComponent<eng::MeshRenderer>()->enabled(), !seated);
    EXPECT_TRUE(eng::World::find("Bus/Door")->getComponent<eng::MeshRenderer>()->enabled())
        << "the door is seen from inside";
    const auto targets = eng::Camera::drawOrder();
    const bool mirrorDrawn =
        std::any_of(targets.begin(), targets.end(), [](eng::Camera* c) { return c->targetTexture == "target:mirror"; });
    EXPECT_EQ(mirrorDrawn, seated);
    this->press("GameParking");
    game->frame(1.0 / 60);
  }
}

// The wheel turns with the steering input, its whole lock at full input.
TEST_F(CabViewTest, TheWheelTurnsWithTheSteering) {
  setInt("CameraView", state::settings::kDriverView);
  load("GamePlayScene");
  auto* vc = eng::World::find("Bus")->getComponent<eng::VehicleController>();
  eng::Vec3 column0{0}, spokes0{0};
  float steer0 = 0.f;
  bool first = true;
  for (float steer : {-1.f, -0.4f, 0.f, 0.5f, 1.f}) {
    SCOPED_TRACE(steer);
    ok({{"op", "drive"}, {"steer", steer}, {"throttle", 0}, {"brake", 1}});
    run(1.5);
    const float input = vc->steerInput;
    EXPECT_NEAR(input, steer, 0.05f);
    EXPECT_NEAR(cab()->wheelAngle(), input * cab()->wheelTurn, 1e-3);
    // It turns about its own column: the column stays put, the spokes turn
    // by the difference of the wheel's angles.
    const eng::Quat r = eng::World::find("Bus/Cab/SteeringWheel")->transform().localRotation();
    const eng::Vec3 column = r * eng::Vec3(0, 1, 0), spokes = r * eng::Vec3(1, 0, 0);
    if (first) {
      column0 = column;
      spokes0 = spokes;
      steer0 = input;
      first = false;
    }
    EXPECT_NEAR(glm::dot(column, column0), 1.f, 1e-4);
    EXPECT_NEAR(glm::dot(spokes, spokes0), std::cos(glm::radians((input - steer0) * cab()->wheelTurn)), 1e-3);
  }
}

// At a stop the driver looks round to the door; the stop's outside camera
// stays off while seated; driving on, the driver looks ahead again.
TEST_F(CabViewTest, AtAStopTheDriverLooksToTheDoor) {
  setInt("CameraView", state::settings::kDriverView);
  load("GamePlayScene");
  auto* pick = eng::World::find("Bus/Cameras/StopPick")->getComponent<eng::Camera>();
  auto* rb = eng::World::find("Bus")->getComponent<eng::RigidBody>();
  eng::GameObject* door = eng::World::find("Bus/Door");
  const eng::Vec3 shut = door->transform().localPosition();
  EXPECT_FALSE(cab()->atStop());
  EXPECT_FLOAT_EQ(cab()->headYaw(), 0.f);
  rb->setKinematic(true);  // the stop freezes the bus and lights its camera
  pick->setEnabled(true);
  run(1.0);
  EXPECT_TRUE(cab()->atStop());
  EXPECT_FALSE(pick->enabled()) << "the stop is seen from the driver's seat";
  EXPECT_FLOAT_EQ(cab()->headYaw(), cab()->doorLook);
  EXPECT_GT(eng::World::find("Bus/Cameras/Driver")->transform().forward().x, 0.8f) << "looking right, to the door";
  EXPECT_FLOAT_EQ(cab()->doorOpening(), cab()->doorSlide);
  EXPECT_NEAR(door->transform().localPosition().z, shut.z - cab()->doorSlide, 1e-4) << "slid back along the side";
  EXPECT_GT(door->transform().localPosition().x, shut.x) << "outside the body";
  rb->setKinematic(false);  // released
  run(1.0);
  EXPECT_FALSE(cab()->atStop());
  EXPECT_FLOAT_EQ(cab()->headYaw(), 0.f);
  EXPECT_FLOAT_EQ(cab()->doorOpening(), 0.f);
  EXPECT_NEAR(glm::length(door->transform().localPosition() - shut), 0.f, 1e-5) << "shut again";
}

}  // namespace
}  // namespace fetest
