/*
 * Checks when routines and delayed calls run, by the marks and counts they leave behind.
 * startRoutine runs a body at once to its first wait; after that rt->frame resumes it when the
 * wait is over, so time here moves only by the lengths the tests pass in. Delayed calls and
 * WaitSeconds follow scaled time, WaitRealSeconds does not. The last test covers another queue
 * that a frame drains: actions posted from a different thread.
 */
#include <thread>

#include "CoreFixture.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"

using namespace coretest;
using eng::World;

namespace {

struct Waiter : eng::Behaviour {
  std::vector<std::string> marks;
  eng::Routine scaled(float s) {
    marks.push_back("begin");
    co_await eng::WaitSeconds(s);
    marks.push_back("scaled@" + std::to_string(eng::Time::frameCount()));
  }
  eng::Routine real(float s) {
    co_await eng::WaitRealSeconds(s);
    marks.push_back("real@" + std::to_string(eng::Time::frameCount()));
  }
  eng::Routine frames() {
    for (int i = 0; i < 3; ++i) {
      marks.push_back("f" + std::to_string(eng::Time::frameCount()));
      co_await eng::NextFrame();
    }
  }
  eng::Routine child() {
    co_await eng::WaitSeconds(0.05f);
    marks.push_back("child");
  }
  eng::Routine parent() {
    marks.push_back("parent-begin");
    // The parent stays suspended until the child has run to its end, so "child" is marked before
    // "parent-end".
    co_await child();
    marks.push_back("parent-end");
  }
  eng::Routine forever() {
    for (;;) {
      co_await eng::NextFrame();
      marks.push_back("tick");
    }
  }
  int calls = 0;
  void Ping() { ++calls; }
};

class RoutineTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The tests that start "forever" or invoke "Ping" by name rely on these entries.
    eng::Registry::get().type<Waiter>("Waiter").method("Ping", &Waiter::Ping).routine("forever", &Waiter::forever);
    w = World::create("w")->addComponent<Waiter>();
  }
  Waiter* w = nullptr;
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenInRoutinesStep) {
  w->startRoutine(w->scaled(0.1f));
  EXPECT_EQ(w->marks, (std::vector<std::string>{"begin"}));
  rt->frames(5, 0.02);  // 0.1 s after the start, frame 5
  ASSERT_EQ(w->marks.size(), 2u);
  EXPECT_EQ(w->marks[1], "scaled@5");
}

// Scaled waits stand still at time scale 0; real waits do not.
struct ScaleCase {
  float scale;
  bool scaledDone, realDone;
};
class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, WaitsFollowTheirClock) {
  eng::Time::setTimeScale(GetParam().scale);
  w->startRoutine(w->scaled(1.f));
  w->startRoutine(w->real(1.f));
  // 70 frames are about 1.17 s of real time. At scale 0.5 that is 0.58 s scaled, so the real wait
  // of 1 s ends and the scaled one does not.
  rt->frames(70, 1.0 / 60);
  auto has = [&](const std::string& p) {
    for (auto& m : w->marks)
      if (m.rfind(p, 0) == 0) return true;
    return false;
  };
  EXPECT_EQ(has("scaled@"), GetParam().scaledDone);
  EXPECT_EQ(has("real@"), GetParam().realDone);
}
INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{1.f, true, true}, ScaleCase{0.f, false, true},
                                           ScaleCase{0.5f, false, true}));

TEST_F(RoutineTest, NextFrameAndNestedRoutines) {
  w->startRoutine(w->frames());
  w->startRoutine(w->parent());
  // The child's 0.05 s is still running at 0.04 s in frame 2 and over at 0.06 s in frame 3, which
  // puts its mark after f2.
  rt->frames(6, 0.02);
  EXPECT_EQ(w->marks, (std::vector<std::string>{"f0", "parent-begin", "f1", "f2", "child", "parent-end"}));
}

TEST_F(RoutineTest, StoppedByDeactivationAndDestructionNotByDisable) {
  w->startRoutine("forever");
  rt->frames(2, 0.02);
  EXPECT_EQ(w->marks.size(), 2u);
  w->setEnabled(false);
  rt->frames(2, 0.02);
  EXPECT_EQ(w->marks.size(), 4u);  // a disabled behaviour's routines go on
  w->gameObject()->setActive(false);
  rt->frames(2, 0.02);
  EXPECT_EQ(w->marks.size(), 4u);
  // Deactivation ends the routine rather than pausing it, which is why it is started again by name
  // after setActive(true).
  EXPECT_EQ(rt->routineCount(), 0u);
  w->gameObject()->setActive(true);
  w->setEnabled(true);
  w->startRoutine("forever");
  World::destroy(w->gameObject());
  rt->frame(0.02);
  EXPECT_EQ(rt->routineCount(), 0u);
}

TEST_F(RoutineTest, NotStartedOnInactiveObjectAndUnknownName) {
  const size_t mark = eng::Log::size();
  EXPECT_EQ(w->startRoutine("nope"), 0);
  w->gameObject()->setActive(false);
  EXPECT_EQ(w->startRoutine(w->forever()), 0);
  EXPECT_EQ(eng::Log::lines(mark).size(), 2u);
}

TEST_F(RoutineTest, StopFromInsideItself) {
  struct SelfStop : eng::Behaviour {
    int n = 0;
    eng::Routine run() {
      for (;;) {
        ++n;
        // n is 1 inside startRoutine and 2 in the first frame. The body still runs on to co_await
        // after the stop, so its state has to last that long, and no later frame may resume it.
        if (n == 2) stopAllRoutines();
        co_await eng::NextFrame();
      }
    }
  };
  auto* s = World::create("s")->addComponent<SelfStop>();
  s->startRoutine(s->run());
  rt->frames(5, 0.02);
  EXPECT_EQ(s->n, 2);
}

TEST_F(RoutineTest, DelayedCallsInScaledTime) {
  w->invoke("Ping", 0.5f);
  w->invokeRepeating("Ping", 1.f, 1.f);
  EXPECT_TRUE(w->isInvoking("Ping"));
  // 0.5 s: the single call is due, the repeating one not before 1 s.
  rt->frames(30, 1.0 / 60);
  EXPECT_EQ(w->calls, 1);
  eng::Time::setTimeScale(0);
  rt->frames(120, 1.0 / 60);
  EXPECT_EQ(w->calls, 1);
  eng::Time::setTimeScale(1);
  rt->frames(150, 1.0 / 60);  // 3 s of scaled time in all: repeats at 1, 2, 3
  EXPECT_EQ(w->calls, 4);
  // The single call is long done, so this drops the repeating one; left in place it would add two
  // calls in the next 2 s.
  w->cancelInvoke("Ping");
  rt->frames(120, 1.0 / 60);
  EXPECT_EQ(w->calls, 4);
  EXPECT_FALSE(w->isInvoking());
}

TEST_F(RoutineTest, TenThousandWaitingRoutinesResume) {
  for (int i = 0; i < 10000; ++i) w->startRoutine(w->scaled(0.5f));
  rt->frames(31, 1.0 / 60);
  EXPECT_EQ(w->marks.size(), 20000u);
  EXPECT_EQ(rt->routineCount(), 0u);
}

TEST_F(RoutineTest, MainThreadQueueFedFromAnotherThread) {
  std::vector<int> seen;
  std::thread t([&] {
    // The actions hold a reference to seen, so a frame has to run them before the test returns.
    // One thread posts 0 to 999, and the join makes sure all are queued before the frame.
    for (int i = 0; i < 1000; ++i) eng::MainThread::post([&seen, i] { seen.push_back(i); });
  });
  t.join();
  EXPECT_TRUE(seen.empty());  // nothing runs until a frame starts
  rt->frame(0.02);
  ASSERT_EQ(seen.size(), 1000u);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
  // An action that throws is logged and the rest still run.
  eng::MainThread::post([] { throw std::runtime_error("boom"); });
  eng::MainThread::post([&] { seen.push_back(-1); });
  rt->frame(0.02);
  EXPECT_EQ(seen.back(), -1);
}
