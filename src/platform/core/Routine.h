// Routine: a timed script routine written as a C++20 coroutine.
//
//   eng::Routine GameControl::countdown() {
//     co_await eng::WaitSeconds(1.0f);      // scaled time: stands still at time scale 0
//     co_await eng::WaitRealSeconds(6.0f);  // real time: runs whatever the time scale
//     co_await eng::NextFrame();            // the routines step of the next frame
//     co_await otherRoutine();              // runs another routine to its end first
//   }
//
// A behaviour starts one with startRoutine(); the runtime's Scheduler
// (Scheduler.h) owns the coroutine from then on. It runs at once up to its first wait, and is resumed in
// the routines step of each frame (after the frame hooks, before late frame) once
// its wait is over. It is stopped when its behaviour's object is deactivated or
// destroyed, or by stopRoutine / stopAllRoutines.
#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace eng {

// A started routine, as startRoutine answers it (0: none started).
using RoutineId = long;

struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitRealSeconds {
  explicit WaitRealSeconds(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {};
// Resumes in the first routines step in which the predicate answers true.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  std::function<bool()> pred;
};

class Routine {
 public:
  enum class WaitKind { None, Scaled, Real, Frame, Until, Child };

  struct promise_type {
    WaitKind kind = WaitKind::None;
    double wakeAt = 0;  // scaled or real time at which the wait ends
    long frame = 0;     // frame in which the wait began (NextFrame)
    std::function<bool()> until;
    std::coroutine_handle<promise_type> child;  // a routine awaited by this one
    bool failed = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(Routine&& r);
  };
  using handle_type = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(handle_type h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(h_); }
  handle_type release() { return std::exchange(h_, {}); }

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  handle_type h_;
};

// Destroys a routine frame together with the chain of routines it awaits.
void destroyRoutineChain(Routine::handle_type h);
// Advances a routine chain as far as the clock allows. Returns true when the
// outermost routine has finished.
bool stepRoutine(Routine::handle_type h, bool firstRun);

}  // namespace eng
