// The route bus script: stops and doors with their 5 s release and 9 s
// re-tagging, door requests made before the stop, lives with their grace
// period, the hazard volume, the end of the route with its unlock key, and the
// table of passengers that get off.
#include "RouteWorldFixture.h"

namespace worldtest {
namespace {

using BusStopTest = RouteWorldTest;

TEST_F(BusStopTest, TheBusStopsDeadInABoardingStopAndIsReleasedFiveSecondsAfterTheDoorOpens) {
  makeBus();
  eng::GameObject* stop = volume("pick", {0, 0, 6});
  frame();
  body->setVelocity({0, 0, 5});
  // The bus is driven into the volume by physics. The limit of 150 frames ends the loop if it
  // never arrives, and the assertion below then stops the test.
  for (int i = 0; i < 150 && !body->isKinematic; ++i) frame();
  ASSERT_TRUE(body->isKinematic) << "the bus entered the stop volume";
  EXPECT_LT(bus->transform().position().z, 6.f);
  EXPECT_TRUE(shown(t->door));
  EXPECT_TRUE(t->ParkCam[0]->enabled());
  EXPECT_FALSE(t->ParkCam[1]->enabled());
  EXPECT_TRUE(wheelsOff());
  const eng::Vec3 stoodAt = bus->transform().position();
  run(2.0);
  EXPECT_LT(glm::distance(bus->transform().position(), stoodAt), 1e-3f) << "it waits for the door";
  (void)stop;

  // The saved setting says on while the listener is silent, so a volume of 1 after the release can
  // only have been restored.
  eng::Prefs::setInt("Sound", 1);
  eng::AudioListener::setVolume(0.f);
  t->doorPick();
  EXPECT_EQ(engine->volume, 0.f);
  EXPECT_TRUE(world::trigger::isMove);
  EXPECT_FALSE(shown(t->door));
  EXPECT_TRUE(anim->isPlaying("open"));
  EXPECT_FALSE(shown(t->controlsCanvas));

  // 4.9 s and then 0.2 s more lie either side of the 5 s release. The time counts from the door,
  // not from the stop, which was already 2 s earlier.
  run(4.9);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(shown(t->controlsCanvas));
  run(0.2);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(shown(t->controlsCanvas));
  EXPECT_TRUE(wheelsOn());
  EXPECT_FALSE(t->ParkCam[0]->enabled());
  EXPECT_EQ(eng::AudioListener::volume(), 1.f) << "sound restored from \"Sound\"";
  EXPECT_EQ(engine->volume, 0.f) << "the engine stays muted";

  // 9 s after the opening the waypoints are laid for the next walk.
  run(3.7);
  // 4.9 + 0.2 + 3.7 = 8.8 s after the door opened, so the first waypoint still has its old tag.
  // The next 0.2 s brings the total to 9 s.
  EXPECT_EQ(t->desCube[0]->tag(), "Destination");
  run(0.2);
  // The first two waypoints are taken out of use, untagged and inactive. The third becomes "des",
  // and the last three stay active destinations.
  const char* tags[6] = {"Untagged", "Untagged", "des", "Destination", "Destination", "Destination"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(t->desCube[i]->tag(), tags[i]) << i;
    EXPECT_EQ(t->desCube[i]->activeSelf(), i >= 2) << i;
  }
}

TEST_F(BusStopTest, ReleaseAndReTaggingWaitInScaledTime) {
  makeBus();
  frame();
  // The event is sent by hand, so the bus stands at the stop without having to drive there.
  bus->sendTriggerEnter(*tagged("pick"));
  t->doorPick();
  // Twelve seconds is longer than both the 5 s and the 9 s delay, so a wait in real time would
  // have released the bus and changed the tags by the checks below.
  eng::Time::setTimeScale(0.f);  // the pause panel
  run(12.0);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(t->desCube[0]->tag(), "Destination");
  eng::Time::setTimeScale(1.f);
  // The full 5 s are still to be waited once time runs again, as nothing was counted during the
  // pause.
  run(5.1);
  EXPECT_FALSE(body->isKinematic);
}

TEST_F(BusStopTest, ADoorRequestedBeforeTheStopOpensItOnArrival) {
  struct Case {
    const char* tag;
    bool alighting;
  };
  for (const Case c : {Case{"pick", false}, Case{"dropPAs", true}}) {
    SCOPED_TRACE(c.tag);
    rt->newEmptyScene("GamePlayScene");
    makeBus();
    // Level 3 selects passenger set 3, whose first standing figure is checked in the alighting
    // case.
    eng::Prefs::setInt("CurrentLevels", 3);
    frame();
    // Cleared first, so that the true expected after the arrival comes from the door opening.
    world::trigger::isMove = false;
    if (c.alighting) t->dooor1();
    else t->dooor();
    EXPECT_TRUE(c.alighting ? world::trigger::doorClikd1 : world::trigger::doorClikd);
    // The arrival uses up the request: it opens the door without a further press and clears both
    // request flags, so the next stop starts with none pending.
    bus->sendTriggerEnter(*tagged(c.tag));
    EXPECT_FALSE(world::trigger::doorClikd);
    EXPECT_FALSE(world::trigger::doorClikd1);
    EXPECT_FALSE(shown(c.alighting ? t->door1 : t->door)) << "shown and at once hidden again";
    EXPECT_TRUE(world::trigger::isMove);
    EXPECT_TRUE(anim->isPlaying("open"));
    EXPECT_TRUE(t->ParkCam[c.alighting ? 1 : 0]->enabled());
    EXPECT_EQ(engine->volume, c.alighting ? 0.8f : 0.f) << "only the boarding door mutes the engine";
    if (c.alighting) {
      EXPECT_TRUE(t->standingSet(3)->at(0)->activeSelf());
    }
    run(5.1);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(wheelsOn());
  }
}

TEST_F(BusStopTest, ADoorOpenedAwayFromAStopLeavesTheDrivingControls) {
  makeBus();
  frame();
  t->doorPick();
  EXPECT_TRUE(world::trigger::isMove);
  EXPECT_TRUE(shown(t->controlsCanvas)) << "no release would bring them back";
  // Without a stop there is nothing to release, so the door must leave no delayed routine running.
  EXPECT_EQ(rt->routineCount(), 0u);
}

TEST_F(BusStopTest, DamageCostsALifeWithFiveSecondsOfGraceAndTheFourthHitFails) {
  makeBus();
  eng::GameObject* wall = tagged("Damage", "wall");
  wall->transform().setPosition({0, 0, 6});
  wall->addComponent<eng::BoxCollider>()->size = {6, 6, 1};
  frame();
  EXPECT_EQ(world::trigger::count, 4);
  body->setVelocity({0, 0, 5});
  // Ends at the first contact that costs a life, or after 150 frames if the wall is never reached.
  for (int i = 0; i < 150 && world::trigger::count == 4; ++i) frame();
  ASSERT_EQ(world::trigger::count, 3) << "the bus hit the wall";
  EXPECT_FALSE(t->collisionDectn);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(shown(t->hurt[i])) << i;
  // Held still so that the wall adds no contacts of its own. The later hits are sent by hand at
  // exact times.
  body->setKinematic(true);

  eng::GameObject* car = tagged("Damage", "car");
  const eng::Contact hit{car, {0, 0, 0}, {0, 0, 1}, 10.f};
  // 4.5 s lies within the grace period, and 0.6 s more makes 5.1 s, just past it. The refused hit
  // in between must not start the period again, or the hit after it would be refused too.
  run(4.5);
  bus->sendContactBegin(hit);
  EXPECT_EQ(world::trigger::count, 3) << "within the grace period";
  bus->sendContactBegin(eng::Contact{tagged("Car"), {}, {}, 10.f});
  EXPECT_EQ(world::trigger::count, 3) << "not a damaging object";
  run(0.6);
  bus->sendContactBegin(hit);
  EXPECT_EQ(world::trigger::count, 2);
  EXPECT_FALSE(shown(t->hurt[2]));
  EXPECT_TRUE(shown(t->hurt[1]));
  run(5.1);
  bus->sendContactBegin(hit);
  EXPECT_EQ(world::trigger::count, 1);
  EXPECT_FALSE(shown(t->hurt[1]));
  EXPECT_TRUE(shown(t->hurt[0])) << "never touched";
  EXPECT_FALSE(shown(t->fail));

  // The bus is freed, the sound turned on and the three flags set, so that each reset checked
  // after the last hit is a visible change. Going from one life, that hit fails the level and puts
  // the count back to 3.
  body->setKinematic(false);
  world::trigger::isMove = world::trigger::doorClikd = world::trigger::doorClikd1 = true;
  eng::AudioListener::setVolume(1.f);
  run(5.1);
  bus->sendContactBegin(hit);
  EXPECT_TRUE(shown(t->fail));
  EXPECT_EQ(world::trigger::count, 3);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(shown(t->controlsCanvas));
  EXPECT_EQ(eng::AudioListener::volume(), 0.f);
  EXPECT_FALSE(world::trigger::isMove || world::trigger::doorClikd || world::trigger::doorClikd1);
  EXPECT_TRUE(shown(t->AdLoadingSprite));
  // 1.4 s and then 0.2 s more bracket the moment the loading sprite is hidden, between 1.4 and 1.6
  // s after the failure.
  run(1.4);
  EXPECT_TRUE(shown(t->AdLoadingSprite));
  run(0.2);
  EXPECT_FALSE(shown(t->AdLoadingSprite));
}

TEST_F(BusStopTest, TheHazardVolumeFailsWhateverTheLivesLeft) {
  for (int lives : {4, 2}) {
    SCOPED_TRACE(lives);
    rt->newEmptyScene("GamePlayScene");
    makeBus();
    frame();
    // Set after the first frame, because the script's start puts the count to 4. The volume must
    // leave this number alone, unlike a damaging hit.
    world::trigger::count = lives;
    world::trigger::isMove = world::trigger::doorClikd = world::trigger::doorClikd1 = true;
    bus->sendTriggerEnter(*tagged("tDamage"));
    EXPECT_TRUE(shown(t->fail));
    EXPECT_FALSE(shown(t->complete));
    EXPECT_EQ(world::trigger::count, lives);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(shown(t->controlsCanvas));
    EXPECT_EQ(eng::AudioListener::volume(), 0.f);
    EXPECT_FALSE(world::trigger::isMove || world::trigger::doorClikd || world::trigger::doorClikd1);
  }
}

TEST_F(BusStopTest, ALevelThatEndsWhileTheBusStandsAtAStopKeepsItFrozen) {
  makeBus();
  frame();
  bus->sendTriggerEnter(*tagged("pick"));
  t->doorPick();
  run(1.0);
  // With one life left, the next hit ends the level while the release from the door, 1 s old, is
  // still pending.
  world::trigger::count = 1;
  bus->sendContactBegin(eng::Contact{tagged("Damage"), {}, {}, 1.f});
  ASSERT_TRUE(shown(t->fail));
  // Now 6 s after the door opened, past the 5 s release. The pending release must not unfreeze the
  // bus or bring back the controls under the fail panel.
  run(5.0);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(shown(t->controlsCanvas));
  EXPECT_TRUE(wheelsOff());
}

TEST_F(BusStopTest, TheEndOfTheRouteCompletesTheLevelAndOpensTheNextOne) {
  struct Case {
    int level;
    const char* key;
  };
  // The key changes its form between 15 and 16: level 15 writes "NewLevel14", the level less one,
  // while level 16 writes "level16" with its own number.
  for (const Case c : {Case{1, "NewLevel0"}, Case{15, "NewLevel14"}, Case{16, "level16"}, Case{20, "level20"}}) {
    SCOPED_TRACE(c.level);
    rt->newEmptyScene("GamePlayScene");
    // Emptied for each case, so that a key found afterwards was written in this round.
    eng::Prefs::store().deleteAll();
    makeBus();
    frame();
    frontend::levelPlay::LevelNo1 = c.level;
    world::trigger::isMove = world::trigger::doorClikd = world::trigger::doorClikd1 = true;
    bus->sendTriggerEnter(*tagged("park"));
    EXPECT_EQ(eng::Prefs::getInt(c.key), 1);
    EXPECT_TRUE(shown(t->complete));
    EXPECT_FALSE(shown(t->fail));
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(shown(t->controlsCanvas));
    EXPECT_TRUE(shown(t->AdLoadingSprite));
    EXPECT_EQ(eng::AudioListener::volume(), 0.f);
    EXPECT_FALSE(world::trigger::isMove || world::trigger::doorClikd || world::trigger::doorClikd1);
  }
}

TEST_F(BusStopTest, CompletingALevelNumberOutsideTheRouteUnlocksNothing) {
  makeBus();
  frame();
  frontend::levelPlay::LevelNo1 = 0;
  bus->sendTriggerEnter(*tagged("park"));
  EXPECT_TRUE(shown(t->complete));
  // Level 0 put through the "level less one" form would give this key. hasInt is asked because a
  // default value could not show that nothing was stored.
  EXPECT_FALSE(eng::Prefs::store().hasInt("NewLevel-1"));
  EXPECT_TRUE(eng::Log::contains("trigger: route level 0 completed, but it is no route level; nothing unlocked"));
}

TEST_F(BusStopTest, EachAlightingDoorLetsOutThePassengerTheTableNames) {
  struct Case {
    int currentLevels;
    int dropBefore;
    int set;               // passenger set of the level (0: none)
    std::vector<int> out;  // element let out at each door, -1 nobody
    int dropAfter;
  };
  // Level 19 starts at 0 and lets out 0, 1, 2 and then 0 again, which leaves the counter at 1.
  // Level 20 starts at 1, lets out 1 and 2, and wraps to 0. A counter beyond the set, as for level
  // 5, lets nobody out and stays as it was.
  const Case cases[] = {
      {19, 0, 9, {0, 1, 2, 0}, 1}, {20, 1, 10, {1, 2}, 0},
      {13, 1, 7, {1, 0}, 1},       {5, 2, 5, {-1, -1}, 2},  // left over from a level of three
      {3, 1, 3, {0, 0}, 1},                                 // one passenger: the same one every time
      {1, 0, 0, {-1}, 0},          {25, 0, 0, {-1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentLevels);
    rt->newEmptyScene("GamePlayScene");
    makeBus();
    frame();
    eng::Prefs::setInt("CurrentLevels", c.currentLevels);
    world::trigger::passengerDrop = c.dropBefore;
    // passengerDrop is not reset between doors, since it carries the turn from one passenger to
    // the next.
    for (size_t d = 0; d < c.out.size(); ++d) {
      SCOPED_TRACE(d);
      // Everybody back in their seat.
      for (int n = 2; n <= 10; ++n)
        for (size_t i = 0; i < t->sittingSet(n)->size(); ++i) {
          t->sittingSet(n)->at(i)->setActive(true);
          t->standingSet(n)->at(i)->setActive(false);
          t->standingSet(n)->at(i)->getComponent<world::charcterMove>()->setEnabled(false);
        }
      world::trigger::isMove = false;
      t->doorDrop();
      EXPECT_TRUE(world::trigger::isMove);
      EXPECT_FALSE(shown(t->door1));
      for (int n = 2; n <= 10; ++n)
        for (size_t i = 0; i < t->sittingSet(n)->size(); ++i) {
          // True for at most one figure over all sets. That one stands and walks while its seated
          // twin is hidden; with -1 it is false throughout, so everybody must still be seated.
          const bool out = n == c.set && static_cast<int>(i) == c.out[d];
          EXPECT_EQ(t->standingSet(n)->at(i)->activeSelf(), out) << n << "/" << i;
          EXPECT_EQ(t->standingSet(n)->at(i)->getComponent<world::charcterMove>()->enabled(), out) << n << "/" << i;
          EXPECT_EQ(t->sittingSet(n)->at(i)->activeSelf(), !out) << n << "/" << i;
        }
    }
    EXPECT_EQ(world::trigger::passengerDrop, c.dropAfter);
  }
}

TEST_F(BusStopTest, TheBusScriptStartsEveryLevelWithFourLives) {
  // The count is static and keeps what an earlier level left, here 1, until the script starts.
  world::trigger::count = 1;
  makeBus();
  frame();
  EXPECT_EQ(world::trigger::count, 4);
  EXPECT_TRUE(t->collisionDectn);
}

}  // namespace
}  // namespace worldtest
