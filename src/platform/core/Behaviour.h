// Behaviour: a component with an enabled flag and the lifecycle hooks.
//
// Lifecycle contract (the runtime's frame order, in one place):
//   When an object first becomes active in a loaded scene, each of its behaviours
//   gets onCreate() (even when disabled) and then, when enabled, onEnable().
//   Objects built by a scene load are all built first, then created in hierarchy
//   order. onStart() runs once, in the start step of the first frame in which the
//   behaviour is active and enabled, before its first onFrame() and before its
//   first onPhysicsStep().
//
//   One frame:
//     1. the main-thread queue is drained (native messages, posted actions);
//     2. input and UI events;
//     3. zero or more fixed physics steps of 0.02 s scaled time, each: every
//        onPhysicsStep(), the physics world's step, then onContactBegin /
//        onTriggerEnter / onTriggerExit for both objects of each pair;
//     4. onStart() for behaviours that have not started;
//     5. onFrame();
//     6. routines whose wait is over are resumed, then due delayed calls run;
//     7. onLateFrame();
//     8. deferred destroys (onDisable, onDestroy, then the handles read null) and
//        the requested scene load (the last request of the frame wins);
//     9. one commit of the preference store;
//    10. drawing (windowed runs only).
//
//   Deactivating an object (or a parent) calls onDisable() on its enabled
//   behaviours and stops the routines they started. Disabling a behaviour calls
//   onDisable() but keeps its routines. Destroying calls onDisable() (when active
//   and enabled) and then onDestroy() (when created).
//
//   A hook may do anything a script does: create, activate, deactivate and
//   destroy objects, start routines, and request a scene load; a requested load
//   happens at the end of the frame, so the rest of the hook still runs.
//   Application focus and pause changes reach onFocus / onPause at once.
//
//   Hooks are virtual and empty by default. Which hooks a class overrides is
//   read from its declarations when the component is made (hooksOf<T>), so the
//   runtime calls exactly those: the frame, physics-step and late-frame passes
//   each walk a dense list of the behaviours that define the hook and are
//   active, enabled and started, kept in creation order. Enabling, disabling,
//   activating and destroying update the lists in place; a behaviour enabled
//   during a pass joins from the next pass of that kind.
//
//   The class is known when the component is made, so each list entry also
//   carries its class's typed batch (runHookBatch<T, hook>): a run of
//   neighbouring entries of one class is called by one loop whose calls are
//   direct and inlined, not virtual. A class whose override is out of reach
//   (kept private) gets no batch and is called through the virtual hook. The
//   lists, the batches and the reading of a class's hooks are the runtime's
//   own (detail/HookLists.h); a script needs none of it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace eng {

class Behaviour;
struct HookPass;
// Calls the entries of one class's run of a hook list (detail/HookLists.h).
using HookBatch = std::size_t (*)(HookPass&, std::size_t i);

// The hooks a behaviour class may define, as bits.
enum HookBits : unsigned {
  kHookFrame = 1u << 0,
  kHookPhysics = 1u << 1,
  kHookLate = 1u << 2,
  kHookContactBegin = 1u << 3,
  kHookContactEnd = 1u << 4,
  kHookTriggerEnter = 1u << 5,
  kHookTriggerExit = 1u << 6,
  kHookFocus = 1u << 7,
  kHookPause = 1u << 8,
};

class Behaviour : public Component {
 public:
  bool isBehaviour() const override { return true; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  // HookBits of the hooks this behaviour's class defines.
  unsigned hooks() const { return hooks_; }
  // Rank in the order behaviours were created (0 before creation).
  std::uint64_t creationOrder() const { return seq_; }

  // Routines owned by this behaviour.
  RoutineId startRoutine(Routine r);
  // Starts a routine registered by name for this type; 0 and an error line when unknown.
  RoutineId startRoutine(const std::string& name);
  void stopRoutine(RoutineId id);
  void stopRoutine(const std::string& name);
  void stopAllRoutines();
  // Delayed calls of registered public operations by name.
  void invoke(const std::string& method, float delaySeconds);
  void invokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
  void cancelInvoke(const std::string& method = "");
  bool isInvoking(const std::string& method = "") const;

  // Hooks.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onLateFrame() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onContactBegin(const Contact&) {}
  virtual void onContactEnd(GameObject&) {}
  virtual void onTriggerEnter(GameObject& /*other*/) {}
  virtual void onTriggerExit(GameObject& /*other*/) {}
  virtual void onFocus(bool /*hasFocus*/) {}
  virtual void onPause(bool /*paused*/) {}

 private:
  friend class World;
  friend class Runtime;
  friend class GameObject;
  bool enabled_ = true;
  bool started_ = false;
  bool enableCalled_ = false;            // onEnable ran without a matching onDisable
  bool queuedStart_ = false;             // waits in the runtime's start list
  std::uint16_t hooks_ = 0xFFFF;         // HookBits of the hooks its class defines
  std::uint64_t seq_ = 0;                // creation order, set when created
  std::int32_t slot_[3] = {-1, -1, -1};  // place in each hook list, -1: not listed
  const HookBatch* batches_ = nullptr;   // its class's batch for each listed hook
};

}  // namespace eng
