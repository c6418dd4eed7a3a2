/*
 * Drives objects and behaviours through creation, activation, frames and destruction, and compares
 * the hooks they receive with an exact expected order. The hook tests act through World or a
 * component, run frames of a chosen length, then read the shared trace that hooks write to. That
 * trace builds up, so tests clear it just before the part they check. Physics steps are 0.02 s of
 * scaled time, so the frame lengths decide how many physics entries appear.
 */
#include "CoreFixture.h"
#include "platform/core/Time.h"

using namespace coretest;
using eng::World;

TEST_F(CoreTest, FrameOrderOfHooks) {
  eng::GameObject* go = World::create("a");
  // Components added to an active object are created at once; the id is set after.
  auto* r = go->addComponent<Recorder>();
  r->id = "a";
  trace().clear();
  rt->frame(0.02);  // exactly one physics step
  std::vector<std::string> want = {"a.start", "a.frame", "a.late"};
  // The first physics step comes before start, so a fresh behaviour skips it.
  EXPECT_EQ(trace(), want);
  trace().clear();
  rt->frame(0.02);
  want = {"a.physics", "a.frame", "a.late"};
  EXPECT_EQ(trace(), want);
}

TEST_F(CoreTest, CreateAndEnableOnlyWhenActiveInLoadedScene) {
  eng::GameObject* parent = World::create("p");
  parent->setActive(false);
  eng::GameObject* child = World::create("c", parent);
  // The child's own flag is on but its parent is off, so adding the component runs no hook; create
  // and enable both come inside setActive(true) below, by which time the id is "c".
  auto* r = child->addComponent<Recorder>();
  r->id = "c";
  EXPECT_TRUE(trace().empty());
  parent->setActive(true);
  EXPECT_EQ(trace(), (std::vector<std::string>{"c.create", "c.enable"}));
  trace().clear();
  r->setEnabled(false);
  r->setEnabled(true);
  parent->setActive(false);
  EXPECT_EQ(trace(), (std::vector<std::string>{"c.disable", "c.enable", "c.disable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(CoreTest, DisabledBehaviourIsCreatedButNotStarted) {
  eng::GameObject* go = World::create("g");
  go->setActive(false);
  auto* r = go->addComponent<Recorder>();
  r->id = "g";
  // Disabled before its object first becomes active: activation still brings create, but enable
  // and start wait for setEnabled(true), however many frames pass.
  r->setEnabled(false);
  go->setActive(true);
  rt->frames(3, 1.0 / 60);
  EXPECT_EQ(trace(), (std::vector<std::string>{"g.create"}));
  r->setEnabled(true);
  rt->frame(1.0 / 60);
  EXPECT_EQ(only("g.start").size(), 1u);
}

TEST_F(CoreTest, DestroyIsDeferredAndHandlesReadNull) {
  Recorder* r = addRecorder("d");
  eng::Handle<eng::GameObject> h(r->gameObject());
  eng::Handle<Recorder> hc(r);
  rt->frame(1.0 / 60);
  trace().clear();
  World::destroy(r->gameObject());
  EXPECT_TRUE(h);  // still there until the end of the frame
  // Together with the frame before, about 0.033 s has passed: one 0.02 s step but not two, hence
  // the single d.physics.
  rt->frame(1.0 / 60);
  EXPECT_FALSE(h);
  EXPECT_FALSE(hc);
  EXPECT_EQ(hc.get(), nullptr);
  // It still got its frame hooks in the frame it was destroyed in.
  EXPECT_EQ(trace(), (std::vector<std::string>{"d.physics", "d.frame", "d.late", "d.disable", "d.destroy"}));
  EXPECT_EQ(World::find("d"), nullptr);
}

TEST_F(CoreTest, ImmediateComponentRemovalDuringCreate) {
  // A behaviour that removes itself while being created (a second singleton).
  struct SelfRemover : eng::Behaviour {
    // The object is active, so this runs inside addComponent and the component is gone before that
    // call returns.
    void onCreate() override { World::destroyImmediate(this); }
    void onFrame() override { trace().push_back("never"); }
  };
  eng::GameObject* go = World::create("s");
  auto* s = go->addComponent<SelfRemover>();
  eng::Handle<SelfRemover> hs(s);
  EXPECT_FALSE(hs);
  EXPECT_EQ(go->getComponent<SelfRemover>(), nullptr);
  rt->frames(2, 1.0 / 60);
  EXPECT_TRUE(trace().empty());
  EXPECT_TRUE(go->alive());
}

TEST_F(CoreTest, HookMayDestroyAndCreateObjects) {
  struct Spawner : eng::Behaviour {
    int n = 0;
    void onFrame() override {
      // n is compared before it goes up, so the first three frame hooks spawn s1, s2 and s3 and
      // the fourth destroys the spawner.
      if (n++ < 3) {
        auto* g = World::create("spawned");
        auto* r = g->addComponent<Recorder>();
        r->id = "s";
        r->id += std::to_string(n);
      } else {
        World::destroy(gameObject());
      }
    }
  };
  World::create("spawner")->addComponent<Spawner>();
  rt->frames(6, 1.0 / 60);
  EXPECT_EQ(World::findAllWithTag("Untagged").size(), 3u);
  EXPECT_EQ(only("s1.start").size(), 1u);
  EXPECT_EQ(World::find("spawner"), nullptr);
}

TEST_F(CoreTest, FindByTagSkipsInactiveAndKeepsHierarchyOrder) {
  auto* a = World::create("a");
  a->setTag("pick");
  auto* b = World::create("b");
  b->setTag("pick");
  auto* c = World::create("c", b);
  c->setTag("pick");
  EXPECT_EQ(World::findWithTag("pick"), a);
  a->setActive(false);
  EXPECT_EQ(World::findWithTag("pick"), b);
  EXPECT_EQ(World::findAllWithTag("pick"), (std::vector<eng::GameObject*>{b, c}));
  EXPECT_EQ(World::find("a"), a);  // paths reach inactive objects
  EXPECT_EQ(World::find("b/c"), c);
  EXPECT_EQ(c->path(), "b/c");
}

TEST_F(CoreTest, RepeatedSiblingNamesAreIndexed) {
  auto* p = World::create("p");
  auto* x0 = World::create("x", p);
  auto* x1 = World::create("x", p);
  // The first of several namesakes needs no index and the second is [1], as counting starts from
  // zero.
  EXPECT_EQ(World::find("p/x"), x0);
  EXPECT_EQ(World::find("p/x[1]"), x1);
  EXPECT_EQ(x1->path(), "p/x[1]");
  EXPECT_EQ(World::find("p/x[2]"), nullptr);
}

TEST_F(CoreTest, FocusAndPauseReachActiveBehaviours) {
  addRecorder("f");
  Recorder* off = addRecorder("o");
  off->gameObject()->setActive(false);
  // Drops the create, enable and disable entries made so far. No frame follows, so focus and pause
  // reach a behaviour that has not started yet.
  trace().clear();
  rt->setFocus(false);
  rt->setPaused(true);
  EXPECT_EQ(trace(), (std::vector<std::string>{"f.blur", "f.pause"}));
}

TEST_F(CoreTest, TimeScaleZeroStopsPhysicsSteps) {
  addRecorder("t");
  rt->frame(1.0 / 60);
  trace().clear();
  eng::Time::setTimeScale(0);
  rt->frames(10, 0.05);
  EXPECT_TRUE(only("t.physics").empty());
  EXPECT_EQ(only("t.frame").size(), 10u);
  EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 0.f);
  EXPECT_FLOAT_EQ(eng::Time::unscaledDeltaTime(), 0.05f);
  eng::Time::setTimeScale(1);
  rt->frame(0.1);
  // 0.1 s holds five steps, and the 1/60 s of the first frame adds too little for a sixth (0.117 <
  // 0.12). The 0.5 s spent at scale 0 is not made up, or there would be 25 more.
  EXPECT_EQ(only("t.physics").size(), 5u);
}

TEST_F(CoreTest, ObjectsLeavingDuringCreationSkipNoOne) {
  // A root that keeps itself across loads while it is created, and a component
  // that removes itself, must not make the next root or component miss its hooks.
  struct Keeper : eng::Behaviour {
    void onCreate() override { World::keepAcrossLoads(gameObject()); }
  };
  struct Remover : eng::Behaviour {
    void onCreate() override { World::destroyImmediate(this); }
  };
  eng::Registry::get().type<Keeper>("Keeper");
  eng::Registry::get().type<Remover>("Remover");
  // The ids below are set after addComponent yet appear in the create entries, so creation has to
  // wait until the factory has built the scene.
  eng::Registry::get().sceneFactory("Skips", [](eng::Scene&) {
    World::create("keep")->addComponent<Keeper>();
    World::create("next")->addComponent<Recorder>()->id = "next";
    auto* both = World::create("both");
    both->addComponent<Remover>();
    both->addComponent<Recorder>()->id = "after";
  });
  ASSERT_TRUE(rt->loadSceneNow("Skips"));
  // Exactly one: zero would mean the root after "keep" was skipped, two that it was visited again.
  EXPECT_EQ(only("next.create").size(), 1u);
  EXPECT_EQ(only("after.create").size(), 1u);
  EXPECT_TRUE(World::isPersistent(World::find("keep")));
}
