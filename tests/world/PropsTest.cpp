// The props that react to the bus or animate by themselves: barriers and
// signals, flashing lamps, guide arrows, the one-shot target volume, the
// traffic halt, the looping mover, the opponent's finish, the minimap markers,
// the spinners, the drag-to-turn object and the UI picture.
#include "RouteWorldFixture.h"
#include "platform/core/Input.h"
#include "platform/physics/PathMover.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "world/AIBus.h"
#include "world/DistCal.h"
#include "world/Mover.h"
#include "world/MovingArrows.h"
#include "world/RedBlue.h"
#include "world/StatePose.h"
#include "world/TractorPoint.h"
#include "world/TractorPointAi.h"
#include "world/barrierUpDown.h"
#include "world/pickTrigger.h"
#include "world/rotObject.h"
#include "world/temp.h"
#include "world/wheelrotation.h"
#include "world/wheelrotator.h"

namespace worldtest {
namespace {

class PropsTest : public RouteWorldTest {
 protected:
  // A stand-in for the player's bus: a kinematic box tagged "Player".
  eng::GameObject* player(eng::Vec3 at) {
    eng::GameObject* p = make("player");
    p->setTag("Player");
    p->transform().setPosition(at);
    auto* rb = p->addComponent<eng::RigidBody>();
    // Kinematic, so physics does not push or drop it and the tests place it by setting its
    // position. The body still meets trigger volumes.
    rb->isKinematic = true;
    p->addComponent<eng::BoxCollider>()->size = {2, 2, 4};
    return p;
  }
  static eng::Quat rot(const eng::GameObject* g) { return g->transform().rotation(); }
  // inverse(a) * b is the turn that leads from a to b, whatever the two have in common.
  // Normalising it first keeps w within the range glm::angle expects of a unit quaternion.
  static float angle(eng::Quat a, eng::Quat b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }
};

TEST_F(PropsTest, BarrierSignalsWhileTheBusIsInItsVolume) {
  eng::GameObject* barrier = volume("Untagged", {0, 0, 20});
  auto* anim = barrier->addComponent<eng::Animator>();
  anim->defaultState = "Down";
  // Each transition names a parameter, the value it waits for and the state it leads to.
  // barrierUpDown sets signalon, the animator changes state, and StatePose turns the boom while
  // the state is "Up".
  anim->transitions = {{"signalon", true, "Up"}, {"signalon", false, "Down"}};
  barrier->addComponent<world::barrierUpDown>();
  eng::GameObject* boom = make("boom", barrier);
  auto* pose = barrier->addComponent<world::StatePose>();
  pose->state = "Up";
  pose->part = boom;
  pose->onEuler = {0, 0, 80};
  pose->seconds = 0.5f;
  eng::GameObject* p = player({0, 0, 0});
  eng::GameObject* other = make("cat");  // not the player: ignored
  other->addComponent<eng::BoxCollider>()->size = {1, 1, 1};
  other->transform().setPosition({0, 0, 20});
  frame();

  std::vector<bool> seen;
  // Remembers where the log ends now, so lines written earlier are not counted.
  size_t since = eng::Log::size();
  for (int pass = 0; pass < 2; ++pass) {
    p->transform().setPosition({0, 0, 20});
    frame();
    seen.push_back(anim->GetBool("signalon"));
    // 0.6 s is a little longer than the pose's 0.5 s, so the boom has come to rest.
    run(0.6);
    EXPECT_LT(angle(rot(boom), eng::quatFromEuler({0, 0, 80})), 0.5f) << "the boom is up";
    p->transform().setPosition({0, 0, -20});
    frame();
    seen.push_back(anim->GetBool("signalon"));
    run(0.6);
    EXPECT_LT(angle(rot(boom), eng::Quat(1, 0, 0, 0)), 0.5f) << "and down again";
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
  int logged = 0;
  for (auto& l : eng::Log::lines(since)) logged += l.text == "PlayerSignal";
  // Two passes give two lines: one per entry, none for leaving.
  EXPECT_EQ(logged, 2);
}

TEST_F(PropsTest, LampsSwapEveryFifthOfASecondAndArrowsLightInTurn) {
  auto* rb = make("lamps")->addComponent<world::RedBlue>();
  // Red starts hidden and blue shown, the reverse of what is expected after the first frame, so
  // the first sample proves that the component sets both lamps itself. The arrows are set up the
  // same way.
  rb->_Red = make("red", nullptr, false);
  rb->_Blue = make("blue");
  auto* ma = make("arrows")->addComponent<world::MovingArrows>();
  ma->speed = 0.5f;
  ma->one = make("one", nullptr, false);
  ma->two = make("two");
  ma->three = make("three");
  // Writes a letter for each lit lamp, so both lit would read "RB" and none lit an empty text;
  // either upsets the sequence.
  auto lamps = [&] { return std::string(rb->_Red->activeSelf() ? "R" : "") + (rb->_Blue->activeSelf() ? "B" : ""); };
  auto lit = [&] {
    return std::string(ma->one->activeSelf() ? "1" : "") + (ma->two->activeSelf() ? "2" : "") +
           (ma->three->activeSelf() ? "3" : "");
  };
  frame();  // both start: red and the first arrow
  // Samples every 0.1 s over 3 s: the lamps swap every 0.2 s, each arrow stays 0.5 s,
  // the arrow cycle repeats every 1.5 s.
  std::string lampSeq, arrowSeq;
  for (int k = 0; k < 30; ++k) {
    // Sample k is taken before the step, at k times 0.1 s. Sample 7, at 0.7 s, lies in the fourth
    // lamp phase, blue, and in the second arrow phase, so it reads B and 2.
    lampSeq += lamps();
    arrowSeq += lit();
    run(0.1);
  }
  EXPECT_EQ(lampSeq, "RRBBRRBBRRBBRRBBRRBBRRBBRRBBRR");
  EXPECT_EQ(arrowSeq, "111112222233333111112222233333");
  eng::Time::setTimeScale(0.f);
  const std::string frozen = lamps() + lit();
  run(1.0);
  EXPECT_EQ(lamps() + lit(), frozen) << "scaled time: both stand still at time scale 0";
}

TEST_F(PropsTest, APickVolumeRevealsItsTargetOnlyOnTheFirstArrival) {
  eng::GameObject* v = volume("Untagged", {0, 0, 20});
  auto* pt = v->addComponent<world::pickTrigger>();
  eng::GameObject* next = make("nextStop", nullptr, false);
  pt->parkObj = {next};
  eng::GameObject* p = player({0, 0, 0});
  frame();
  p->transform().setPosition({0, 0, 20});
  frame();
  EXPECT_TRUE(next->activeSelf());
  // The volume switches itself off after firing; the second visit below relies on that.
  EXPECT_FALSE(v->activeSelf());
  next->setActive(false);  // the level hid it again
  p->transform().setPosition({0, 0, 0});
  run(0.1);
  p->transform().setPosition({0, 0, 20});
  run(0.1);
  EXPECT_FALSE(next->activeSelf()) << "the volume has fired and is gone";
}

TEST_F(PropsTest, ATrafficBusHaltsWhileThePlayerStaysInItsVolume) {
  eng::GameObject* tb = make("trafficBus");
  tb->transform().setPosition({20, 0, 0});
  auto* rb = tb->addComponent<eng::RigidBody>();
  rb->isKinematic = true;
  tb->addComponent<eng::BoxCollider>()->size = {2, 2, 6};
  auto* pm = tb->addComponent<eng::PathMover>();
  pm->speed = 5.f;
  for (int k = 0; k < 2; ++k) {
    eng::GameObject* w = make("wp" + std::to_string(k));
    w->transform().setPosition({20, 0, 100.f * static_cast<float>(k + 1)});
    pm->waypoints.emplace_back(w);
  }
  // The halt volume rides in front of the bus.
  eng::GameObject* ahead = volume("Untagged", {0, 0, 0}, {4, 4, 10});
  // Parent first, then the local position, so 8 is measured from the bus. The volume is 10 long
  // and reaches from 3 to 13 ahead, starting right at the front of the 6 long bus.
  ahead->setParent(tb);
  ahead->transform().setLocalPosition({0, 0, 8});
  ahead->addComponent<world::DistCal>()->trafficbus = tb;
  eng::GameObject* p = player({-20, 0, 0});
  run(1.0);
  const float z0 = tb->transform().position().z;
  EXPECT_NEAR(z0, 5.f, 0.3f);
  // z0 + 8 is the middle of the halt volume at this moment.
  p->transform().setPosition({20, 0, z0 + 8.f});  // the player's bus is in its way
  frame();
  // Read after the frame in which the player's bus arrives, so a last step of the traffic bus
  // within that frame does not count.
  const float zHalt = tb->transform().position().z;
  for (int k = 0; k < 5; ++k) {
    run(0.5);
    EXPECT_FALSE(pm->enabled());
    EXPECT_FLOAT_EQ(tb->transform().position().z, zHalt) << "halted as long as the bus stays";
  }
  p->transform().setPosition({-20, 0, 0});
  frame();
  EXPECT_TRUE(pm->enabled());
  run(1.0);
  EXPECT_NEAR(tb->transform().position().z, zHalt + 5.f, 0.3f) << "and goes on along its path";
  EXPECT_EQ(pm->current, 0) << "toward the same waypoint";
}

TEST_F(PropsTest, MoverLoopsItsFourWaypointsOnlyWhilePassengersWalk) {
  eng::GameObject* m = make("cart");
  auto* mv = m->addComponent<world::Mover>();
  // The speed is a distance per frame: ten frames at 0.2 give the 2.0 expected below, whatever the
  // frame time.
  mv->speed = 0.2f;
  m->addComponent<eng::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  const eng::Vec3 corners[4] = {{0, 0, 6}, {6, 0, 6}, {6, 0, 0}, {0, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    eng::GameObject* w = volume("Untagged", corners[k], {1, 1, 1});
    w->setName("corner" + std::to_string(k));
    // One waypoint is active at a time, the one the cart heads for; reaching it lights the next.
    w->setActive(k == 0);
    mv->waypoint.emplace_back(w);
  }
  auto litIndex = [&] {
    int lit = -1, count = 0;
    for (int k = 0; k < 4; ++k)
      if (mv->waypoint[static_cast<size_t>(k)]->activeSelf()) lit = k, ++count;
    // Two lit waypoints give -2, which matches no index, so a state with several lit cannot pass
    // for a step of the loop.
    return count == 1 ? lit : -count;
  };
  // isMove belongs to the class, not to one cart, so a value left by an earlier test would still
  // hold here.
  world::trigger::isMove = false;
  run(0.5);
  EXPECT_EQ(m->transform().position(), eng::Vec3(0, 0, 0)) << "stands while nobody walks";
  world::trigger::isMove = true;
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_NEAR(m->transform().position().z, 2.f, 1e-3);
  world::trigger::isMove = false;
  run(0.5);
  EXPECT_NEAR(m->transform().position().z, 2.f, 1e-3) << "halted in place";
  world::trigger::isMove = true;
  frame();
  EXPECT_NEAR(m->transform().position().z, 2.2f, 1e-3) << "resumed toward the same waypoint";
  std::vector<int> order;
  // A side of 6 at 0.2 takes about 30 frames, so six changes need fewer than 200. The cap of 600
  // ends the loop if the cart gets stuck, and the order check then fails.
  for (int i = 0; i < 600 && order.size() < 6; ++i) {
    const int before = litIndex();
    frame();
    if (litIndex() != before) order.push_back(litIndex());
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0, 1, 2})) << "after waypoint 3 it heads for 0 again";
  eng::Time::setTimeScale(0.f);
  const eng::Vec3 at = m->transform().position();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_GT(glm::length(m->transform().position() - at), 0.9f) << "per frame: it moves at time scale 0";
  // A contact with anything that is not one of its waypoints changes nothing.
  const int lit = litIndex();
  mv->onTriggerEnter(*tagged("Destination"));
  EXPECT_EQ(litIndex(), lit);
}

TEST_F(PropsTest, TheOpponentStopsDeadAtItsFinish) {
  eng::GameObject* ai = make("opponent");
  ai->setTag("ai");
  auto* rb = ai->addComponent<eng::RigidBody>();
  rb->useGravity = false;
  ai->addComponent<eng::BoxCollider>()->size = {2, 2, 6};
  ai->addComponent<world::AIBus>()->BusAI = ai;
  volume("Untagged", {0, 0, 10}, {6, 6, 2});  // not the finish
  volume("complete", {0, 0, 30}, {6, 6, 2});
  frame();
  rb->setVelocity({0, 0, 10});
  // After 1.5 s at 10 per second the bus is near z = 15, past the plain volume around 10 and with
  // its front at 18, short of the finish.
  run(1.5);
  EXPECT_FALSE(rb->isKinematic) << "another volume does nothing";
  run(2.0);
  EXPECT_TRUE(rb->isKinematic);
  const float z = ai->transform().position().z;
  // The finish begins at 30 - 1 = 29 and the bus reaches 3 ahead of its centre, so contact comes
  // at 26. Without the stop it would be near 35 by now.
  EXPECT_NEAR(z, 26.f, 1.5f);
  run(0.5);
  EXPECT_FLOAT_EQ(ai->transform().position().z, z);
}

// The opponent as the route levels lay it out: a kinematic bus that a path
// mover drives along the other lane; at its "complete" finish it stops dead
// short of the path's end and stays there.
TEST_F(PropsTest, TheOpponentOnItsPathStopsDeadAtItsFinish) {
  eng::GameObject* ai = make("opponent");
  ai->setTag("ai");
  auto* rb = ai->addComponent<eng::RigidBody>();
  rb->useGravity = false;
  rb->setKinematic(true);
  ai->addComponent<eng::BoxCollider>()->size = {2, 2, 6};
  auto* mover = ai->addComponent<eng::PathMover>();
  mover->speed = 10.f;
  for (int k = 0; k <= 10; ++k) {
    std::string name = "w";
    name += std::to_string(k);
    eng::GameObject* w = make(name);
    w->transform().setPosition({0, 0, 8.f * static_cast<float>(k)});
    mover->waypoints.push_back(w);
  }
  // The bus starts on waypoint 0, so it heads for the next one at once.
  mover->current = 1;
  mover->atEnd = "stop";
  ai->addComponent<world::AIBus>()->BusAI = ai;
  volume("Untagged", {0, 0, 20}, {6, 6, 2});  // not the finish
  volume("complete", {0, 0, 50}, {6, 6, 2});
  run(3.0);
  EXPECT_GT(ai->transform().position().z, 20.f) << "it follows its path";
  EXPECT_TRUE(mover->enabled()) << "another volume does nothing";
  run(3.0);
  const float z = ai->transform().position().z;
  // The body was kinematic from the start here, so the switched-off mover in the next line is what
  // shows the stop. Contact comes at 50 - 1 - 3 = 46.
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_FALSE(mover->enabled());
  EXPECT_NEAR(z, 46.f, 2.f) << "it stops where its front meets the finish, short of the path's end at 80";
  run(1.0);
  EXPECT_FLOAT_EQ(ai->transform().position().z, z);
}

TEST_F(PropsTest, MarkersFollowTheirBusAtHeight2997) {
  eng::GameObject* p = make("player");
  p->setTag("Player");
  eng::GameObject* ai = tagged("ai", "opponent");
  auto* mark = make("mark")->addComponent<world::TractorPoint>();
  auto* markAi = make("markAi")->addComponent<world::TractorPointAi>();
  const eng::Vec3 heights[] = {{3, 0, 4}, {-7, 12.5f, 2}, {100, -40, -3}};
  frame();
  for (const eng::Vec3& at : heights) {
    p->transform().setPosition(at);
    // The offset of 1 on each axis keeps the two buses apart, so a marker that follows the wrong
    // one is noticed. Heights between -40 and 12.5 show that the bus's own y has no effect.
    ai->transform().setPosition(at + eng::Vec3(1, 1, 1));
    frame();
    EXPECT_EQ(mark->transform().position(), eng::Vec3(at.x, 299.7f, at.z));
    EXPECT_EQ(markAi->transform().position(), eng::Vec3(at.x + 1, 299.7f, at.z + 1));
  }
  eng::World::destroy(ai);
  frame();
  frame();
  EXPECT_EQ(markAi->transform().position().y, 299.7f) << "a gone bus leaves the marker where it was";
}

TEST_F(PropsTest, SpinnersTurnByFrameTimeOrByFrameAndStopNearThePlayer) {
  // wheelrotator: with all three axes the frame's turn is about x, then y, then z.
  auto* wr = make("prop")->addComponent<world::wheelrotator>();
  wr->speed = 90.f;
  wr->x = wr->y = wr->z = true;
  frame();
  // Taken after the first frame, so the turn measured next is that of one 0.25 s frame: 90 * 0.25
  // = 22.5 degrees per axis.
  const eng::Quat start = rot(wr->gameObject());
  frame(0.25);
  const eng::Quat step = glm::angleAxis(glm::radians(22.5f), eng::Vec3(1, 0, 0)) *
                         glm::angleAxis(glm::radians(22.5f), eng::Vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(22.5f), eng::Vec3(0, 0, 1));
  EXPECT_LT(angle(rot(wr->gameObject()), start * step), 0.01f);
  const eng::Quat other = glm::angleAxis(glm::radians(22.5f), eng::Vec3(0, 0, 1)) *
                          glm::angleAxis(glm::radians(22.5f), eng::Vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(22.5f), eng::Vec3(1, 0, 0));
  EXPECT_GT(angle(rot(wr->gameObject()), start * other), 1.f) << "the order matters";

  // wheelrotation: rounded distance (halves to even), per frame.
  struct Case {
    float distance;
    float rounded;
    bool spins;
  };
  // The wheel spins from a rounded distance of 10 upwards. 9.5 goes to 10 and spins; 8.5 goes to
  // the even 8 rather than 9, and 10.5 to 10 rather than 11.
  const Case cases[] = {
      {9.5f, 10.f, true}, {9.4f, 9.f, false}, {10.5f, 10.f, true}, {8.5f, 8.f, false}, {30.f, 30.f, true}};
  eng::GameObject* p = make("player");
  p->setTag("Player");
  auto* wheel = make("wheel")->addComponent<world::wheelrotation>();
  wheel->rotVal = 6.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    p->transform().setPosition({c.distance, 0, 0});
    const eng::Quat before = rot(wheel->gameObject());
    frame();
    EXPECT_EQ(wheel->dist, c.rounded);
    EXPECT_NEAR(angle(rot(wheel->gameObject()), before), c.spins ? 6.f : 0.f, 0.01f);
  }

  // Time scale 0: the per-second spinner stands, the per-frame wheel and mover go on.
  p->transform().setPosition({50, 0, 0});
  eng::Time::setTimeScale(0.f);
  const eng::Quat a = rot(wr->gameObject()), b = rot(wheel->gameObject());
  frame();
  EXPECT_LT(angle(rot(wr->gameObject()), a), 1e-3f);
  EXPECT_NEAR(angle(rot(wheel->gameObject()), b), 6.f, 0.01f);
  // The player gone: the last distance is kept.
  eng::World::destroy(p);
  frame();
  const eng::Quat c = rot(wheel->gameObject());
  frame();
  // The kept distance of 50 is still above the spinning threshold, so the wheel goes on turning
  // with no player in the world.
  EXPECT_EQ(wheel->dist, 50.f);
  EXPECT_NEAR(angle(rot(wheel->gameObject()), c), 6.f, 0.01f);
  // Another player comes (and the tag moves on from it): the wheel measures to whoever has it now.
  eng::GameObject* next = make("next player");
  next->setTag("Player");
  next->transform().setPosition({4, 0, 0});
  frame();
  EXPECT_EQ(wheel->dist, 4.f);
  eng::GameObject* third = make("third player");
  third->transform().setPosition({7, 0, 0});
  // The object that held the tag lives on without it, so a wheel that kept its earlier find would
  // still measure 4 instead of 7.
  next->setTag("Untagged");
  third->setTag("Player");
  frame();
  EXPECT_EQ(wheel->dist, 7.f);
}

// A spinner turns by exactly what Transform::rotate gives for the frame's
// angle, frame after frame, also when the speed, the frame time or rotVal
// change between frames (its kept turn is made again), and back again.
TEST_F(PropsTest, SpinnersTurnAsRotateDoesWhenSpeedFrameTimeAndStepChange) {
  eng::GameObject* p = make("player");
  p->setTag("Player");
  // At 50 the wheel is far enough from the player to spin in each of the cases.
  p->transform().setPosition({50, 0, 0});
  auto* wr = make("spinner")->addComponent<world::wheelrotator>();
  wr->x = wr->z = true;
  auto* wheel = make("wheel")->addComponent<world::wheelrotation>();
  // The twins are not reset between cases and take the same turns one by one, so a difference in
  // one frame stays visible in the later ones.
  eng::GameObject* twinR = make("twinR");
  eng::GameObject* twinW = make("twinW");
  struct Case {
    float speed;
    double dt;
    float rotVal;
  } cases[] = {{860.f, 1.0 / 60, 6.f},    {860.f, 1.0 / 60, 6.f}, {1640.f, 1.0 / 60, 6.f}, {1640.f, 1.0 / 30, -4.f},
               {-1640.f, 1.0 / 30, -4.f}, {860.f, 1.0 / 60, 6.f}, {0.f, 1.0 / 60, 0.f},    {860.f, 1.0 / 60, 6.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.dt << " " << c.rotVal);
    wr->speed = c.speed;
    wheel->rotVal = c.rotVal;
    frame(c.dt);
    // Uses the engine's own float delta, not c.dt, so the twin works from the frame time that
    // components see and the exact comparison below can hold.
    const float a = c.speed * eng::Time::deltaTime();
    // About x, then z, as two separate turns; one combined turn would round differently.
    twinR->transform().rotate(eng::Vec3(a, 0, 0));
    twinR->transform().rotate(eng::Vec3(0, 0, a));
    twinW->transform().rotate(eng::Vec3(c.rotVal, 0, 0));
    EXPECT_EQ(wr->transform().localRotation(), twinR->transform().localRotation());
    EXPECT_EQ(wheel->transform().localRotation(), twinW->transform().localRotation());
  }
}

TEST_F(PropsTest, DraggingTurnsTheObjectTheOtherWayAndPicturesShowInImages) {
  auto* ro = make("showcase")->addComponent<world::rotObject>();
  frame();
  eng::Input::addAxis("Mouse X", 2.f);
  frame();
  EXPECT_EQ(ro->transform().eulerAngles().y, 0.f) << "no drag, no turn";
  ro->beginDrag();
  eng::Input::addAxis("Mouse X", 2.f);
  frame();
  // 2 * 125 * pi / 180 is about 4.36 degrees, and the minus sign is the turn against the drag.
  // Frame time has no part in the expected value.
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(rot(ro->gameObject())).y), -2.f * 125.f * 0.017453292f, 1e-3);
  ro->endDrag();
  eng::Input::addAxis("Mouse X", 2.f);
  frame();
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(rot(ro->gameObject())).y), -2.f * 125.f * 0.017453292f, 1e-3);

  eng::GameObject* ui = make("picture");
  auto* img = ui->addComponent<eng::Image>();
  auto* t = ui->addComponent<world::temp>();
  t->img = img;
  t->tex = "texVehicle3";
  frame();
  EXPECT_EQ(img->sprite, "texVehicle3");
}

}  // namespace
}  // namespace worldtest
