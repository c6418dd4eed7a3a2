// The walking figures: passengers that follow the waypoint chain while the bus
// script lets them and count themselves into groups at the bus, the figures
// that always walk to "des", the talkers released by an "idle" contact, and
// the figure swaps.
#include "RouteWorldFixture.h"
#include "world/charcterMove1.h"
#include "world/charcterMove2.h"
#include "world/charcterStop.h"
#include "world/charcterStop1.h"

namespace worldtest {
namespace {

// Builds single figures in a test scene and checks them through what can be observed: the current
// clip, the position, active flags and the static flags and counts of the world classes. Some
// tests let frames and colliders drive a figure, while others call onTriggerEnter directly to
// isolate one contact. The movement tests count frames, because a figure covers its speed value
// once per frame.
class WalkersTest : public RouteWorldTest {
 protected:
  // W can be any of the three walking classes, provided it has CharAnim and speed members. The
  // clip names must match the strings that the tests compare with clip(). With the default speed
  // of 0.1, ten frames of walking cover one unit.
  template <class W>
  W* figure(const std::string& name, eng::Vec3 at, float speed = 0.1f) {
    eng::GameObject* go = make(name);
    go->transform().setPosition(at);
    auto* a = go->addComponent<eng::Animation>();
    a->clips = {{"walking", 1.f, true}, {"Idle_Combat_Base", 1.f, true}, {"Talking", 1.f, true}};
    auto* w = go->addComponent<W>();
    w->CharAnim = a;
    w->speed = speed;
    return w;
  }
  static eng::GameObject* waypoint(const std::string& tag, eng::Vec3 at, eng::Vec3 size = {1, 2, 1}) {
    eng::GameObject* go = volume(tag, at, size);
    return go;
  }
  static std::string clip(eng::Behaviour* w) { return w->gameObject()->getComponent<eng::Animation>()->currentClip(); }
  static eng::Vec3 where(eng::Behaviour* w) { return w->gameObject()->transform().position(); }
};

TEST_F(WalkersTest, APassengerWalksOnlyWhileTheBusLetsItAndOnlyTowardsADestination) {
  auto* w = figure<world::charcterMove>("walker", {0, 0, 0});
  frame();
  world::trigger::isMove = false;
  run(0.2);
  EXPECT_EQ(clip(w), "Idle_Combat_Base");
  EXPECT_EQ(where(w), eng::Vec3(0, 0, 0));

  world::trigger::isMove = true;
  frame();
  EXPECT_EQ(clip(w), "walking") << "no destination yet: walking on the spot";
  EXPECT_EQ(where(w), eng::Vec3(0, 0, 0));

  // The target lies 30 units away, so the 30 frames below, at 0.1 each, end near x = 3 and never
  // reach it. The expected x grows by 1 for each ten frames, whatever the frame length or time
  // scale.
  tagged("Destination", "target")->transform().setPosition({30, 0, 0});
  for (int i = 0; i < 10; ++i) frame(1.0 / 60);
  EXPECT_NEAR(where(w).x, 1.f, 1e-4);
  EXPECT_NEAR(where(w).z, 0.f, 1e-4) << "it turned to face the target";
  for (int i = 0; i < 10; ++i) frame(1.0 / 30);
  EXPECT_NEAR(where(w).x, 2.f, 1e-4) << "the same distance per frame at any frame rate";
  eng::Time::setTimeScale(0.f);
  for (int i = 0; i < 10; ++i) frame(1.0 / 60);
  EXPECT_NEAR(where(w).x, 3.f, 1e-4) << "frames, not seconds";
}

TEST_F(WalkersTest, PassengersFollowTheWaypointChainAndVanishAtTheBus) {
  eng::Prefs::setInt("CurrentLevels", 1);  // nothing is counted
  auto* a = figure<world::charcterMove>("a", {0, 0, 0});
  auto* b = figure<world::charcterMove>("b", {0, 0, -3});
  for (auto* w : {static_cast<eng::Behaviour*>(a), static_cast<eng::Behaviour*>(b)}) {
    // The walkers need colliders here because this test relies on real overlaps instead of calling
    // onTriggerEnter by hand.
    auto* box = w->gameObject()->addComponent<eng::BoxCollider>();
    box->size = {0.5f, 0.5f, 0.5f};
  }
  eng::GameObject* first = waypoint("Destination", {0, 0, 4});
  eng::GameObject* second = waypoint("Destination", {4, 0, 8});
  // This volume spans x 0.5 to 3.5 and z 3.5 to 6.5, across the way from the first target to the
  // second. The walkers therefore vanish in it before they reach the second target, which is why
  // that one is still active at the end.
  eng::GameObject* des = waypoint("des", {2, 0, 5}, {3, 2, 3});
  world::trigger::isMove = true;
  frame();
  // The near face of the target is at z = 3.5 and the walker's box reaches 0.25 ahead, so contact
  // comes after roughly 33 steps of 0.1. The limit of 40 keeps a failure from looping forever.
  for (int i = 0; i < 40 && first->activeSelf(); ++i) frame();
  ASSERT_FALSE(first->activeSelf()) << "the first walker reached the first target";
  EXPECT_EQ(first->tag(), "Untagged");
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_LT(where(b).z, 3.f) << "the second walker never reached it";
  frame();
  // From about z = 0.4 the direction to (4, 0, 8) has an x part near 0.47, while a figure still
  // heading straight along z would have 0.
  EXPECT_GT(b->gameObject()->transform().forward().x, 0.3f) << "and turned to the next target too";
  for (int i = 0; i < 100 && (a->gameObject()->activeSelf() || b->gameObject()->activeSelf()); ++i) frame();
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(des->activeSelf()) << "the bus door stays for the walkers behind";
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(world::charcterMove::Passengers, 0);
  EXPECT_TRUE(world::trigger::isMove);
}

TEST_F(WalkersTest, ArrivalsAtTheBusCountIntoGroupsByRouteLevel) {
  struct Case {
    int level;
    int before;
    int arrivals;
    // Counted within this case's arrivals, not from the value of Passengers. Level 5 starts at 0
    // and completes at its third arrival, while level 18 starts at 1 and needs only two. A
    // completed group there leaves the count at 1, not 0, so later groups take one arrival fewer
    // than the first.
    int completesAt;  // arrival (1-based) that completes the group, 0 none
    int after;
  };
  const Case cases[] = {
      {5, 0, 3, 3, 1},                                      // first group of a level of two: third arrival
      {18, 1, 2, 2, 1},                                     // later groups: every second arrival
      {19, 0, 4, 4, 1}, {20, 1, 3, 3, 1}, {2, 0, 1, 1, 0},  // one passenger per group: every arrival completes it
      {4, 1, 1, 1, 0},  {7, 3, 1, 1, 1},                    // a count left over from a level of three
      {1, 0, 2, 0, 0},  {21, 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    eng::Prefs::setInt("CurrentLevels", c.level);
    // Passengers is static and outlives the figures, so each case must set its own starting count.
    world::charcterMove::Passengers = c.before;
    eng::GameObject* door = tagged("des", "door");
    for (int k = 1; k <= c.arrivals; ++k) {
      SCOPED_TRACE(k);
      // A completed group lowers this flag, so it is raised again before each arrival to show
      // whether this one lowers it.
      world::trigger::isMove = true;
      // An arriving figure is switched off, so each arrival needs a new one, with its own hidden
      // seats object. The seats appear only for the arrival that completes the group.
      auto* w = figure<world::charcterMove>("w", {0, 0, 0});
      eng::GameObject* seats = make("seats", nullptr, false);
      w->sittingChar = {seats};
      w->onTriggerEnter(*door);
      EXPECT_FALSE(w->gameObject()->activeSelf());
      EXPECT_TRUE(door->activeSelf());
      const bool completes = k == c.completesAt;
      EXPECT_EQ(world::trigger::isMove, !completes);
      EXPECT_EQ(seats->activeSelf(), completes);
    }
    EXPECT_EQ(world::charcterMove::Passengers, c.after);
  }
}

TEST_F(WalkersTest, AnIdleContactStopsEveryPassenger) {
  auto* w = figure<world::charcterMove>("w", {0, 0, 0});
  world::trigger::isMove = true;
  frame();
  // The contact lowers the shared static flag, not a flag of this figure, so other passengers
  // reading it stop too.
  w->onTriggerEnter(*tagged("idle"));
  EXPECT_FALSE(world::trigger::isMove);
  EXPECT_TRUE(w->gameObject()->activeSelf());
  EXPECT_EQ(clip(w), "Idle_Combat_Base");
}

TEST_F(WalkersTest, AFigureOfTheSecondKindAlwaysWalksToTheNextDes) {
  auto* w = figure<world::charcterMove2>("w", {0, 0, 0});
  eng::GameObject* d1 = tagged("des", "d1");
  d1->transform().setPosition({0, 0, 20});
  eng::GameObject* d2 = tagged("des", "d2");
  d2->transform().setPosition({20, 0, 0});
  // Both the lowered flag and the zero time scale would show up as a standing figure if this class
  // depended on either.
  world::trigger::isMove = false;
  eng::Time::setTimeScale(0.f);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(clip(w), "walking");
  EXPECT_NEAR(where(w).z, 1.f, 1e-4);
  w->onTriggerEnter(*d1);
  EXPECT_FALSE(d1->activeSelf()) << "this figure switches the target off";
  EXPECT_TRUE(w->gameObject()->activeSelf());
  frame();
  // From (0, 0, 1) towards (20, 0, 0) nearly the whole 0.1 step goes along x, about 0.0999, so
  // 0.09 leaves a little room.
  EXPECT_GT(where(w).x, 0.09f) << "and heads for the next one";
  d2->setActive(false);
  const eng::Vec3 at = where(w);
  frame();
  EXPECT_EQ(where(w), at) << "no target: it stays";
}

TEST_F(WalkersTest, TalkersWaitForTheFirstIdleContactOfTheRunThenWalkStraightOn) {
  auto* talker = figure<world::charcterMove1>("talker", {0, 0, 0});
  talker->gameObject()->transform().setEulerAngles({0, 90, 0});  // facing +x
  eng::GameObject* stopObj = make("stop");
  auto* stop = stopObj->addComponent<world::charcterStop1>();
  eng::GameObject* figs[4];
  // Figures 1 and 4 start visible, 2 and 3 hidden, so the contact has to flip all four.
  for (int i = 0; i < 4; ++i) figs[i] = make("char" + std::to_string(i + 1), nullptr, i == 0 || i == 3);
  stop->char1 = figs[0];
  stop->char2 = figs[1];
  stop->char3 = figs[2];
  stop->char4 = figs[3];
  run(1.0);
  EXPECT_EQ(clip(talker), "Idle_Combat_Base");
  EXPECT_EQ(where(talker), eng::Vec3(0, 0, 0));

  stop->onTriggerEnter(*tagged("Car"));
  EXPECT_TRUE(figs[0]->activeSelf()) << "only \"idle\" counts";
  stop->onTriggerEnter(*tagged("idle"));
  EXPECT_FALSE(figs[0]->activeSelf());
  EXPECT_TRUE(figs[1]->activeSelf());
  EXPECT_TRUE(figs[2]->activeSelf());
  EXPECT_FALSE(figs[3]->activeSelf());
  // The swap is immediate but the release is delayed. The checks after 3.4 and 3.6 seconds bracket
  // the moment when the static flag rises.
  run(3.4);
  EXPECT_FALSE(world::charcterStop1::isMove);
  EXPECT_EQ(where(talker), eng::Vec3(0, 0, 0));
  run(0.2);
  EXPECT_TRUE(world::charcterStop1::isMove);
  // The talker may already have moved during the last run, so the distance is measured from here:
  // ten frames at 0.1 give 1.
  const float x0 = where(talker).x;
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(clip(talker), "Talking");
  EXPECT_NEAR(where(talker).x - x0, 1.f, 1e-3) << "straight ahead";
  EXPECT_NEAR(where(talker).z, 0.f, 1e-4);

  // It stays raised in every later scene of the run.
  rt->newEmptyScene("GamePlayScene");
  // A new figure in a new scene has had no idle contact of its own, yet it walks 5 x 0.1 = 0.5
  // along its unrotated forward axis, z, because the flag is static.
  auto* later = figure<world::charcterMove1>("later", {0, 0, 0});
  eng::Time::setTimeScale(0.f);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_NEAR(where(later).z, 0.5f, 1e-4);
}

TEST_F(WalkersTest, AWaitingFigureIsSwappedWhenAVehicleArrives) {
  auto* swap = make("stop")->addComponent<world::charcterStop>();
  swap->char1 = make("waiting");
  swap->char2 = make("boarding", nullptr, false);
  // The Player contact must leave the waiting figure in place; only the Car contact below triggers
  // the swap.
  swap->onTriggerEnter(*tagged("Player"));
  EXPECT_TRUE(swap->char1->activeSelf());
  swap->onTriggerEnter(*tagged("Car"));
  EXPECT_FALSE(swap->char1->activeSelf());
  EXPECT_TRUE(swap->char2->activeSelf());
}

}  // namespace
}  // namespace worldtest
