/*
 * Suspends and resumes script coroutines. Each co_await stores its wait in the promise through
 * await_transform; stepRoutine later checks that wait against the clock and resumes the frame
 * until it waits again, ends or fails. An awaited routine hangs off the child handle of the one
 * awaiting it, so a step given to the outermost frame works its way inwards first.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {

// Swallows the exception after logging it: the coroutine then reaches its final suspend point, and
// a parent awaiting it goes on as if it had finished.
void Routine::promise_type::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("routine stopped by an error: ") + e.what());
  } catch (...) {
    Log::error("routine stopped by an unknown error");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  kind = WaitKind::Scaled;
  wakeAt = Time::time() + w.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  kind = WaitKind::Real;
  wakeAt = Time::realTime() + w.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  kind = WaitKind::Frame;
  frame = Time::frameCount();
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  kind = WaitKind::Until;
  until = std::move(w.pred);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine&& r) {
  kind = WaitKind::Child;
  // Takes the frame over from the temporary Routine, whose destructor would otherwise destroy it.
  child = r.release();
  return {};
}

void destroyRoutineChain(Routine::handle_type h) {
  while (h) {
    // Read before destroy(), because the promise lives inside the frame.
    auto next = h.promise().child;
    h.promise().child = {};
    h.destroy();
    h = next;
  }
}

// Is the wait of this frame over?
static bool waitOver(Routine::promise_type& p) {
  switch (p.kind) {
    case Routine::WaitKind::None: return true;
    // The tolerance absorbs rounding: a 1 s wait begun at 2.0 ends at 3.0 and counts as over from
    // 2.99999.
    case Routine::WaitKind::Scaled: return Time::time() >= p.wakeAt - 1e-5;
    case Routine::WaitKind::Real: return Time::realTime() >= p.wakeAt - 1e-5;
    case Routine::WaitKind::Frame: return Time::frameCount() > p.frame;
    case Routine::WaitKind::Until: return !p.until || p.until();
    case Routine::WaitKind::Child: return false;
  }
  return true;
}

bool stepRoutine(Routine::handle_type h, bool firstRun) {
  auto& p = h.promise();
  if (h.done()) return true;
  if (p.kind == Routine::WaitKind::Child && p.child) {
    // The awaited routine starts at once, as a routine started by hand does.
    const bool childFirst = p.child.promise().kind == Routine::WaitKind::None && !p.child.done();
    if (!stepRoutine(p.child, childFirst)) return false;
    destroyRoutineChain(p.child);
    p.child = {};
    p.kind = Routine::WaitKind::None;
  } else if (!firstRun && !waitOver(p)) {
    return false;
  }
  for (;;) {
    p.kind = Routine::WaitKind::None;
    // Drops the predicate, and whatever it captured, before the body runs on.
    p.until = nullptr;
    h.resume();
    if (h.done() || p.failed) return true;
    if (p.kind != Routine::WaitKind::Child) return false;
    // Just began awaiting a child: run the child at once up to its first wait.
    if (!stepRoutine(p.child, true)) return false;
    destroyRoutineChain(p.child);
    p.child = {};
  }
}

}  // namespace eng
