// Scheduler: the routines and delayed calls of one Runtime. Behaviours start,
// stop and query theirs through Behaviour (startRoutine, invoke, ...), which
// reaches the current runtime's scheduler; the runtime runs it in the routines
// step of each frame (after the frame hooks, before late frame): first every
// routine whose wait is over, then every delayed call that is due.
//
// A routine runs at once up to its first wait when started. It ends when it
// returns, throws, or is stopped (by id, by name, or all of a behaviour's); a
// stopped routine's coroutine frame is freed after the routines step, or at
// the end of the frame when it was stopped later. A delayed call names a
// registered public operation; it is dropped when its behaviour is destroyed,
// when it is cancelled, or when the call throws.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace eng {

class Behaviour;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Routines. start() refuses (0 and an error line) an owner whose object is inactive.
  RoutineId start(Behaviour* owner, Routine r, const std::string& name);
  // Stops the owner's routines: the one with this id (id != 0), those of this
  // name (name != null), or all of them.
  void stop(Behaviour* owner, RoutineId id, const std::string* name);
  // Routines that are running or waiting.
  std::size_t routineCount() const;
  // Resumes every routine whose wait is over, then frees the finished ones.
  void runRoutines();
  // Frees the frames of stopped routines that are not running.
  void freeStopped();

  // Delayed calls of registered operations; repeat > 0 calls again every repeat seconds.
  void addInvoke(Behaviour* owner, const std::string& method, float delay, float repeat);
  // Cancels the owner's delayed calls of `method`, or all of them when it is empty.
  void cancelInvoke(Behaviour* owner, const std::string& method);
  bool isInvoking(const Behaviour* owner, const std::string& method) const;
  // Makes the delayed calls that are due (scaled time).
  void runInvokes();

  // Drops every routine (destroying its frames) and every delayed call.
  void clear();

 private:
  struct RoutineSlot;
  struct InvokeSlot;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  std::vector<std::unique_ptr<InvokeSlot>> invokes_;
  RoutineId nextRoutineId_ = 1;
};

}  // namespace eng
