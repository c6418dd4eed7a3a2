/*
 * Keeps two lists, coroutines and timed method calls, and advances each by one pass per call.
 * start() and addInvoke() append; runRoutines() and runInvokes() visit the entries that were there
 * when the pass began. The code they run may come back in to start, stop or cancel, so stopping
 * only sets a flag, and entries are taken out after the loop. Slots are held by pointer, so a
 * growing list does not move them.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Behaviour.h"
#include "platform/core/Binding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {

struct Scheduler::RoutineSlot {
  Behaviour* owner = nullptr;
  RoutineId id = 0;
  std::string name;
  Routine::handle_type h;
  bool stop = false;
  // Set while the coroutine is being stepped; freeStopped() passes over such a slot, since a frame
  // must not be destroyed while it executes.
  bool running = false;
};

struct Scheduler::InvokeSlot {
  // Used for comparison only; a call goes through ownerHandle, which can tell that the behaviour
  // is gone.
  Behaviour* owner = nullptr;
  Handle<Behaviour> ownerHandle;
  std::string method;
  double due = 0;
  float repeat = -1;
  bool cancelled = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
  for (auto& r : routines_)
    if (r->h) destroyRoutineChain(r->h);
  routines_.clear();
  invokes_.clear();
}

// ---------------------------------------------------------------- routines

RoutineId Scheduler::start(Behaviour* owner, Routine r, const std::string& name) {
  if (!r.valid()) return 0;
  if (!owner || !owner->alive() || !owner->gameObject()->activeInHierarchy()) {
    Log::error("routine " + (name.empty() ? std::string("(unnamed)") : name) + " of " +
               (owner ? owner->typeName() : std::string("?")) + " not started: its object is inactive");
    return 0;
  }
  auto slot = std::make_unique<RoutineSlot>();
  slot->owner = owner;
  slot->id = nextRoutineId_++;
  slot->name = name;
  slot->h = r.release();
  RoutineSlot* s = slot.get();
  routines_.push_back(std::move(slot));
  s->running = true;
  const bool done = stepRoutine(s->h, true);
  s->running = false;
  // A routine that ends in this first step still returns its id; its slot waits, flagged, for
  // freeStopped().
  if (done) s->stop = true;
  return s->id;
}

// The filters combine: id 0 and a null name leave only the owner test.
void Scheduler::stop(Behaviour* owner, RoutineId id, const std::string* name) {
  for (auto& r : routines_) {
    if (r->owner != owner || r->stop) continue;
    if (id != 0 && r->id != id) continue;
    if (name && r->name != *name) continue;
    r->stop = true;
  }
}

std::size_t Scheduler::routineCount() const {
  std::size_t n = 0;
  for (auto& r : routines_)
    if (!r->stop) ++n;
  return n;
}

void Scheduler::runRoutines() {
  // A routine started during the loop had its first step in start() and gets its next one in a
  // later pass.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineSlot* s = routines_[i].get();
    if (s->stop) continue;
    s->running = true;
    bool done = false;
    try {
      done = stepRoutine(s->h, false);
    } catch (...) {
      done = true;
    }
    s->running = false;
    if (done) s->stop = true;
  }
  freeStopped();
}

void Scheduler::freeStopped() {
  // Packs the kept slots to the front in their order: with A stopped and B and C alive, B moves to
  // 0, C to 1, and resize(2) cuts the rest.
  std::size_t w = 0;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i]->stop && !routines_[i]->running) destroyRoutineChain(routines_[i]->h);
    else routines_[w++] = std::move(routines_[i]);
  }
  routines_.resize(w);
}

// ---------------------------------------------------------------- delayed calls

void Scheduler::addInvoke(Behaviour* owner, const std::string& method, float delay, float repeat) {
  auto s = std::make_unique<InvokeSlot>();
  s->owner = owner;
  s->ownerHandle = Handle<Behaviour>(owner);
  s->method = method;
  s->due = Time::time() + std::max(0.f, delay);
  s->repeat = repeat;
  invokes_.push_back(std::move(s));
}

void Scheduler::cancelInvoke(Behaviour* owner, const std::string& method) {
  for (auto& s : invokes_)
    if (s->owner == owner && (method.empty() || s->method == method)) s->cancelled = true;
}

bool Scheduler::isInvoking(const Behaviour* owner, const std::string& method) const {
  for (auto& s : invokes_)
    if (!s->cancelled && s->owner == owner && (method.empty() || s->method == method)) return true;
  return false;
}

void Scheduler::runInvokes() {
  const std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    InvokeSlot* s = invokes_[i].get();
    if (s->cancelled) continue;
    Behaviour* b = s->ownerHandle.get();
    if (!b) {
      s->cancelled = true;
      continue;
    }
    if (Time::time() + 1e-5 < s->due) continue;
    // Done before the call, so a cancel from inside the method sticks. due grows from its old
    // value, not from the present time, so repeats do not drift: due 1.0, repeat 0.5 at time 2.1
    // calls once, and 1.5 is due in the next pass.
    if (s->repeat > 0) s->due += s->repeat;
    else s->cancelled = true;
    try {
      callMethod(*b, s->method, nullptr);
    } catch (const std::exception& e) {
      Log::error("delayed call " + b->typeName() + "." + s->method + ": " + e.what());
      s->cancelled = true;
    }
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& s) { return s->cancelled; }),
                 invokes_.end());
}

}  // namespace eng
