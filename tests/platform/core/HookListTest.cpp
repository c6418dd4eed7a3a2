// The frame, physics-step and late-frame passes call exactly the behaviours
// that define the hook and are active, enabled and started, in creation order,
// whatever the lifecycle did to them before or during the pass.
#include <functional>
#include <map>
#include <stdexcept>

#include "CoreFixture.h"
#include "platform/core/detail/HookLists.h"

using namespace coretest;
using eng::World;

namespace {

// Traces its frame and late-frame hooks; `act` runs once, in its next frame hook.
struct Actor : eng::Behaviour {
  std::string id;
  std::function<void()> act;
  void onFrame() override {
    trace().push_back(id + ".frame");
    if (act) {
      auto a = std::move(act);
      act = nullptr;
      a();
    }
  }
  void onLateFrame() override { trace().push_back(id + ".late"); }
};
struct FrameOnly : eng::Behaviour {
  void onFrame() override { trace().push_back("f.frame"); }
};
struct InheritsFrame : FrameOnly {};
struct Steps : eng::Behaviour {
  void onPhysicsStep() override {}
  void onTriggerEnter(eng::GameObject&) override {}
  void onFocus(bool) override {}
};
struct Data : eng::Component {};
// Overrides kept private are found too.
class Hidden : public eng::Behaviour {
  void onLateFrame() override { trace().push_back("hidden.late"); }
  void onPause(bool) override {}
};

// The same traces from other classes: one more class (its own typed batch,
// so neighbours of different classes split a run) and one whose overrides are
// private (called through the virtual hooks instead of a batch).
struct OtherActor : Actor {};
class PrivateActor : public Actor {
  void onFrame() override { Actor::onFrame(); }
  void onLateFrame() override { Actor::onLateFrame(); }
};
// Throws from its frame hook every time.
struct Thrower : eng::Behaviour {
  void onFrame() override {
    trace().push_back("t.frame");
    throw std::runtime_error("flat tyre");
  }
};

using Actors = std::map<std::string, Actor*>;

struct Case {
  const char* name;
  // Builds on top of roots a, b, c (each one Actor, started by one frame).
  std::function<void(Actors&)> before;
  std::vector<std::string> frame;  // the trace of the next frame
  std::vector<std::string> after;  // the trace of the frame after it
};

std::vector<std::string> frameOf(std::initializer_list<const char*> ids) {
  std::vector<std::string> out;
  for (const char* i : ids) out.push_back(std::string(i) + ".frame");
  for (const char* i : ids) out.push_back(std::string(i) + ".late");
  return out;
}

}  // namespace

TEST(HookBitsTest, FoundFromTheClassDeclarations) {
  EXPECT_EQ(eng::hooksOf<Actor>(), eng::kHookFrame | eng::kHookLate);
  EXPECT_EQ(eng::hooksOf<InheritsFrame>(), unsigned{eng::kHookFrame});
  EXPECT_EQ(eng::hooksOf<Steps>(), eng::kHookPhysics | eng::kHookTriggerEnter | eng::kHookFocus);
  EXPECT_EQ(eng::hooksOf<Data>(), 0u);
  EXPECT_EQ(eng::hooksOf<Hidden>(), eng::kHookLate | eng::kHookPause);
  EXPECT_EQ(eng::hooksOf<eng::Behaviour>(), 0u);
  // Typed batches where the override is within reach, the virtual hook elsewhere.
  EXPECT_NE(eng::hookBatchesOf<Actor>()[eng::kListFrame], nullptr);
  EXPECT_NE(eng::hookBatchesOf<OtherActor>()[eng::kListFrame], eng::hookBatchesOf<Actor>()[eng::kListFrame]);
  EXPECT_EQ(eng::hookBatchesOf<Actor>()[eng::kListPhysics], nullptr);
  EXPECT_EQ(eng::hookBatchesOf<PrivateActor>()[eng::kListFrame], nullptr);
  EXPECT_EQ(eng::hookBatchesOf<Hidden>()[eng::kListLate], nullptr);
}

TEST_F(CoreTest, HookListsFollowTheLifecycle) {
  const Case cases[] = {
      {"added", [](Actors&) {}, frameOf({"a", "b", "c"}), frameOf({"a", "b", "c"})},
      {"disabled, then enabled: back in creation order",
       [](Actors& x) {
         x["b"]->setEnabled(false);
         x["a"]->act = [&x] { x["b"]->setEnabled(true); };
       },
       // a enables b during the pass: b comes after a, so it runs in this pass.
       frameOf({"a", "b", "c"}), frameOf({"a", "b", "c"})},
      {"enabled during the pass by a later one: waits for the next pass",
       [](Actors& x) {
         x["a"]->setEnabled(false);
         x["c"]->act = [&x] { x["a"]->setEnabled(true); };
       },
       {"b.frame", "c.frame", "a.late", "b.late", "c.late"},
       frameOf({"a", "b", "c"})},
      {"disabled during the pass by an earlier one",
       [](Actors& x) { x["a"]->act = [&x] { x["b"]->setEnabled(false); }; }, frameOf({"a", "c"}), frameOf({"a", "c"})},
      {"destroyed at once during the pass",
       [](Actors& x) { x["a"]->act = [&x] { World::destroyImmediate(x["c"]->gameObject()); }; }, frameOf({"a", "b"}),
       frameOf({"a", "b"})},
      {"switched off and on by its own hook: called once",
       [](Actors& x) {
         x["b"]->act = [&x] {
           x["b"]->setEnabled(false);
           x["b"]->setEnabled(true);
         };
       },
       frameOf({"a", "b", "c"}), frameOf({"a", "b", "c"})},
      {"adds another in its frame hook: it starts next frame, after the others",
       [](Actors& x) { x["a"]->act = [] { World::create("d")->addComponent<Actor>()->id = "d"; }; },
       frameOf({"a", "b", "c"}), frameOf({"a", "b", "c", "d"})},
      {"destroyed while disabled",
       [](Actors& x) {
         x["b"]->setEnabled(false);
         World::destroyImmediate(x["b"]);
       },
       frameOf({"a", "c"}), frameOf({"a", "c"})},
      {"parent deactivated, then activated again",
       [this](Actors& x) {
         // p holds two more actors made after c; switching p off takes both out.
         auto* p = World::create("p");
         for (const char* id : {"p1", "p2"}) {
           auto* a = World::create(id, p)->addComponent<Actor>();
           a->id = id;
         }
         rt->frame(1.0 / 60);
         p->setActive(false);
         x["c"]->act = [p] { p->setActive(true); };
       },
       // c switches p back on during the pass: its children come after c and join.
       frameOf({"a", "b", "c", "p1", "p2"}), frameOf({"a", "b", "c", "p1", "p2"})},
      {"deactivated and disabled, re-enabled while inactive, then activated",
       [](Actors& x) {
         x["a"]->setEnabled(false);
         x["a"]->gameObject()->setActive(false);
         x["a"]->setEnabled(true);
         x["b"]->act = [&x] { x["a"]->gameObject()->setActive(true); };
       },
       {"b.frame", "c.frame", "a.late", "b.late", "c.late"},
       frameOf({"a", "b", "c"})},
  };
  // Which class each of a, b and c is: the passes must not depend on it.
  using Make = Actor* (*)(eng::GameObject*);
  struct Arrangement {
    const char* name;
    Make make[3];
  };
  const Make one = [](eng::GameObject* g) { return g->addComponent<Actor>(); };
  const Make other = [](eng::GameObject* g) -> Actor* { return g->addComponent<OtherActor>(); };
  const Make hidden = [](eng::GameObject* g) -> Actor* { return g->addComponent<PrivateActor>(); };
  const Arrangement arrangements[] = {
      {"one class", {one, one, one}},
      {"classes alternate", {one, other, one}},
      {"virtual hooks between typed ones", {hidden, one, hidden}},
  };
  for (const Arrangement& arr : arrangements)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(arr.name) + ": " + c.name);
      rt->newEmptyScene("Test");
      Actors x;
      int k = 0;
      for (const char* id : {"a", "b", "c"}) {
        x[id] = arr.make[k++](World::create(id));
        x[id]->id = id;
      }
      rt->frame(1.0 / 60);
      c.before(x);
      trace().clear();
      rt->frame(1.0 / 60);
      EXPECT_EQ(trace(), c.frame);
      trace().clear();
      rt->frame(1.0 / 60);
      EXPECT_EQ(trace(), c.after);
      // The lists hold exactly the behaviours the last frame called.
      EXPECT_EQ(rt->hookListSize(eng::kHookFrame), c.after.size() / 2);
      EXPECT_EQ(rt->hookListSize(eng::kHookLate), c.after.size() / 2);
      EXPECT_EQ(rt->hookListSize(eng::kHookPhysics), 0u);
    }
}

TEST_F(CoreTest, AHookThatThrowsLeavesTheRestOfThePass) {
  // In the middle of a run of one class and between two runs: the others are
  // still called, in order, and each failure is an error line.
  auto* a = World::create("a")->addComponent<Actor>();
  a->id = "a";
  World::create("t1")->addComponent<Thrower>();
  World::create("t2")->addComponent<Thrower>();
  auto* b = World::create("b")->addComponent<Actor>();
  b->id = "b";
  rt->frame(1.0 / 60);
  trace().clear();
  const size_t since = eng::Log::size();
  rt->frame(1.0 / 60);
  EXPECT_EQ(trace(), (std::vector<std::string>{"a.frame", "t.frame", "t.frame", "b.frame", "a.late", "b.late"}));
  size_t failures = 0;
  for (const auto& l : eng::Log::lines(since))
    if (l.error && l.text.find(".onFrame failed: flat tyre") != std::string::npos) ++failures;
  EXPECT_EQ(failures, 2u);
}

TEST_F(CoreTest, OnlyTheDefinedHooksAreListed) {
  World::create("f")->addComponent<FrameOnly>();
  World::create("s")->addComponent<Steps>();
  World::create("h")->addComponent<Hidden>();
  addRecorder("r");
  rt->frame(1.0 / 60);
  EXPECT_EQ(rt->hookListSize(eng::kHookFrame), 2u);    // FrameOnly, Recorder
  EXPECT_EQ(rt->hookListSize(eng::kHookPhysics), 2u);  // Steps, Recorder
  EXPECT_EQ(rt->hookListSize(eng::kHookLate), 2u);     // Hidden, Recorder
  EXPECT_EQ(only("hidden.late").size(), 1u);
  rt->newEmptyScene("Other");
  EXPECT_EQ(rt->hookListSize(eng::kHookFrame), 0u);
  EXPECT_EQ(rt->hookListSize(eng::kHookPhysics), 0u);
}

TEST_F(CoreTest, ManyLeaveAndJoinWithoutLosingOrder) {
  // Half the behaviours switched off and every third one switched back on, in
  // a scrambled order: the pass still runs the enabled ones in creation order.
  std::vector<Actor*> all;
  for (int i = 0; i < 60; ++i) {
    all.push_back(World::create("n")->addComponent<Actor>());
    all.back()->id = std::to_string(i);
  }
  rt->frame(1.0 / 60);
  for (int i = 0; i < 60; i += 2) all[static_cast<size_t>(i)]->setEnabled(false);
  rt->frame(1.0 / 60);
  for (int i = 59; i >= 0; --i)
    if (i % 3 == 0) all[static_cast<size_t>(i)]->setEnabled(true);
  trace().clear();
  rt->frame(1.0 / 60);
  std::vector<std::string> want;
  for (int i = 0; i < 60; ++i)
    if (i % 2 == 1 || i % 3 == 0) want.push_back(std::to_string(i) + ".frame");
  std::vector<std::string> frames;
  for (auto& t : trace())
    if (t.size() > 6 && t.compare(t.size() - 6, 6, ".frame") == 0) frames.push_back(t);
  EXPECT_EQ(frames, want);
}
