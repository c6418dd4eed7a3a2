// The camera switchers: the route scene's four-view cycle, the parking
// scene's three-view cycle with its interstitial request, and the objects
// that turn to face the main camera or a target.
#include "RouteSceneFixture.h"
#include "missions/ChangeCam.h"
#include "missions/camer.h"
#include "missions/cameraTaregt.h"
#include "missions/camerascript.h"

namespace routetest {
namespace {

class CamerasTest : public RouteSceneTest {
 protected:
  // The base set-up has to run first; route level 1 is then started, so each test begins in a
  // running scene.
  void SetUp() override {
    RouteSceneTest::SetUp();
    start(1);
  }
  static eng::GameObject* make(const std::string& name, bool active = true) {
    eng::GameObject* go = eng::World::create(name);
    go->setActive(active);
    return go;
  }
  // Gives the position just past the last journal entry. Taken before an action and passed to
  // `interstitials`, it limits the count to what that action sent.
  static size_t journalEnd() {
    size_t next = 0;
    eng::Host::sent(0, &next);
    return next;
  }
  // Counts the entries of type 3 sent from `since` on, leaving out queries; each comparison adds 0
  // or 1.
  static int interstitials(size_t since) {
    int n = 0;
    for (const auto& s : eng::Host::sent(since)) n += !s.query && s.type == 3;
    return n;
  }
};

TEST_F(CamerasTest, ChangeCamCyclesTheFourViewsOneAtATime) {
  auto* cc = make("Cameras")->addComponent<mission::ChangeCam>();
  eng::GameObject* cams[4];
  for (int k = 0; k < 4; ++k) cams[k] = make("cam" + std::to_string(k), k == 0);
  cc->mainCam = cams[0];
  cc->cam1 = cams[1];
  cc->cam2 = cams[2];
  cc->cam3 = cams[3];
  frame();
  // One digit per camera in cycle order, main camera first. It reads each object's own switch, not
  // its parents', which matters for the rig case at the end.
  auto active = [&] {
    std::string s;
    for (auto* c : cams) s += c->activeSelf() ? '1' : '0';
    return s;
  };
  // From "1000" the first press lights cam1. The fourth press wraps round to the main camera and
  // the fifth shows that the cycle starts over.
  const char* expected[] = {"0100", "0010", "0001", "1000", "0100"};
  for (const char* e : expected) {
    cc->CameraChanging();
    EXPECT_EQ(active(), e);
  }
  // Two lit at once (a scene slip): the first in cycle order decides, the rest go dark.
  cams[2]->setActive(true);
  // The last press left "0100", so lighting cam2 makes it "0110". cam1 is found first, its
  // successor cam2 is lit, and the result is "0010".
  cc->CameraChanging();
  EXPECT_EQ(active(), "0010");

  for (auto* c : cams) c->setActive(false);
  cc->CameraChanging();
  EXPECT_EQ(active(), "0000") << "no camera active: the button does nothing";
  // A camera whose parent is off counts as not active.
  eng::GameObject* rig = make("rig", false);
  // Both cam1 and cam3 have their own switch on, so the digits read "0101" before the press. cam3
  // is the one that counts, its successor is the main camera, and cam1's own switch must go off as
  // well.
  cams[1]->setParent(rig);
  cams[1]->setActive(true);
  cams[3]->setActive(true);
  cc->CameraChanging();
  EXPECT_EQ(active(), "1000") << "cam3 decides: cam1 is inside a switched-off rig";
}

TEST_F(CamerasTest, CamerascriptCyclesThreeCamerasAndAsksForAnInterstitialEachTime) {
  struct Case {
    int cameras;
    int startAt;
    std::vector<int> shownAfterPresses;
  };
  // Each row gives the number of cameras, the start index and the index shown after each press.
  // With five cameras and a start at 1 the order is 2, 0, 1: the wrap comes after element 2,
  // whatever the list's length.
  const Case cases[] = {
      {3, 2, {0, 1, 2, 0}}, {3, 0, {1, 2, 0}}, {5, 1, {2, 0, 1}},  // elements 3 and 4 are never used
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cameras * 10 + c.startAt);
    // The switcher stays off until its list and start index are filled in, so it starts with them
    // in place.
    eng::GameObject* holder = make("switcher", false);
    auto* cs = holder->addComponent<mission::camerascript>();
    std::vector<eng::GameObject*> cams;
    for (int k = 0; k < c.cameras; ++k) {
      cams.push_back(make("view" + std::to_string(k), false));
      cs->Allcameras.emplace_back(cams.back());
    }
    cs->i = c.startAt;
    holder->setActive(true);
    frame();
    EXPECT_TRUE(cams[static_cast<size_t>(c.startAt)]->activeSelf()) << "shown at start";
    int shown = c.startAt;
    for (int want : c.shownAfterPresses) {
      // The position is taken anew before each press, so the count of 1 below belongs to that
      // press alone.
      const size_t since = journalEnd();
      cs->camerabtn();
      EXPECT_FALSE(cams[static_cast<size_t>(shown)]->activeSelf());
      EXPECT_TRUE(cams[static_cast<size_t>(want)]->activeSelf());
      EXPECT_EQ(cs->i, want);
      EXPECT_EQ(interstitials(since), 1);
      shown = want;
    }
    // The next case makes objects with the same names, so these are destroyed and a frame is run
    // first.
    for (auto* g : cams) eng::World::destroy(g);
    eng::World::destroy(holder);
    frame();
  }
}

TEST_F(CamerasTest, CamerascriptWithTooFewCamerasReportsAndGoesOn) {
  auto* cs = make("switcher")->addComponent<mission::camerascript>();
  eng::GameObject* only = make("only", false);
  cs->Allcameras.emplace_back(only);
  frame();
  EXPECT_TRUE(only->activeSelf());
  // With one camera, the index still moves on: the first press goes from 0 to 1, darkens the only
  // camera and logs the gap. Two more presses go through 2 back to 0, where the camera lights
  // again.
  cs->camerabtn();
  EXPECT_FALSE(only->activeSelf());
  EXPECT_EQ(cs->i, 1);
  EXPECT_TRUE(eng::Log::contains("camerascript on switcher: no camera at Allcameras[1]"));
  cs->camerabtn();
  cs->camerabtn();
  EXPECT_EQ(cs->i, 0);
  EXPECT_TRUE(only->activeSelf());
}

TEST_F(CamerasTest, FacersTurnTowardTheMainCameraAndTheirTarget) {
  eng::GameObject* cam = make("Main");
  cam->setTag("MainCamera");
  cam->transform().setPosition({10, 0, 0});
  eng::GameObject* sign = make("sign");
  sign->addComponent<mission::camer>();
  eng::GameObject* looker = make("looker");
  looker->transform().setPosition({0, 0, 5});
  auto* ct = looker->addComponent<mission::cameraTaregt>();
  eng::GameObject* target = make("target");
  target->transform().setPosition({0, 0, -5});
  ct->tragetPlayer = target;
  frame();
  // The sign stands at the origin and the camera at x = 10, so it faces +x. The looker at z = 5
  // faces its target at z = -5, hence -z.
  EXPECT_NEAR(sign->transform().forward().x, 1.f, 1e-4);
  EXPECT_NEAR(looker->transform().forward().z, -1.f, 1e-4);
  // Both are moved so that the expected direction changes: the camera is now straight along -z
  // from the sign, and the target shares the looker's z and lies on its -x side.
  cam->transform().setPosition({0, 0, -10});
  target->transform().setPosition({-5, 0, 5});
  frame();
  EXPECT_NEAR(sign->transform().forward().z, -1.f, 1e-4) << "every frame";
  EXPECT_NEAR(looker->transform().forward().x, -1.f, 1e-4);
}

}  // namespace
}  // namespace routetest
