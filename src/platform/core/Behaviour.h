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
//   (kept private) gets no batch and is called through the virtual hook.
#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace eng {

class Behaviour;
struct HookPass;
// Calls the entries of one class's run from `i` on; returns where it stopped.
using HookBatch = std::size_t (*)(HookPass&, std::size_t i);

// One entry of a hook list: a hole has no behaviour.
struct HookEntry {
  Behaviour* b = nullptr;
  HookBatch batch = nullptr;
};

// One hook list and its pass under way, as the typed batches see it (the
// runtime keeps the rest of the list's book-keeping).
struct HookPass {
  std::vector<HookEntry> items;
  Behaviour* current = nullptr;  // the one being called (its memory lasts the frame)
  std::size_t n = 0;             // entries the pass under way walks
  bool joined = false;           // behaviours joined during the pass and wait for their turn
};

// The listed hooks, as indices of the hook lists: frame, physics step, late frame.
enum ListedHook : int { kListFrame = 0, kListPhysics = 1, kListLate = 2 };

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
  bool enableCalled_ = false;  // onEnable ran without a matching onDisable
  bool queuedStart_ = false;   // waits in the runtime's start list
  std::uint16_t hooks_ = 0xFFFF;  // HookBits of the hooks its class defines
  std::uint64_t seq_ = 0;      // creation order, set when created
  std::int32_t slot_[3] = {-1, -1, -1};  // place in each hook list, -1: not listed
  const HookBatch* batches_ = nullptr;   // its class's batch for each listed hook
};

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

namespace detail {
// True when &T::hook names Behaviour's own empty hook, that is when no class
// between T and Behaviour overrides it. An override that T keeps private makes
// &T::hook unreadable here; that also means it is overridden, and the answer
// is false.
#define BUS_HOOK_PROBE(Name, Hook, Sig)                                                          \
  template <class T, class = void>                                                              \
  struct Name : std::false_type {};                                                            \
  template <class T>                                                                           \
  struct Name<T, std::enable_if_t<std::is_same_v<decltype(&T::Hook), Sig>>> : std::true_type {};
BUS_HOOK_PROBE(BaseFrame, onFrame, void (Behaviour::*)())
BUS_HOOK_PROBE(BasePhysics, onPhysicsStep, void (Behaviour::*)())
BUS_HOOK_PROBE(BaseLate, onLateFrame, void (Behaviour::*)())
BUS_HOOK_PROBE(BaseContactBegin, onContactBegin, void (Behaviour::*)(const Contact&))
BUS_HOOK_PROBE(BaseContactEnd, onContactEnd, void (Behaviour::*)(GameObject&))
BUS_HOOK_PROBE(BaseTriggerEnter, onTriggerEnter, void (Behaviour::*)(GameObject&))
BUS_HOOK_PROBE(BaseTriggerExit, onTriggerExit, void (Behaviour::*)(GameObject&))
BUS_HOOK_PROBE(BaseFocus, onFocus, void (Behaviour::*)(bool))
BUS_HOOK_PROBE(BasePause, onPause, void (Behaviour::*)(bool))
#undef BUS_HOOK_PROBE
}  // namespace detail

// The hooks class T defines itself or inherits from a class between it and
// Behaviour, read from the declarations at compile time.
template <class T>
constexpr unsigned hooksOf() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    unsigned m = 0;
    if (!detail::BaseFrame<T>::value) m |= kHookFrame;
    if (!detail::BasePhysics<T>::value) m |= kHookPhysics;
    if (!detail::BaseLate<T>::value) m |= kHookLate;
    if (!detail::BaseContactBegin<T>::value) m |= kHookContactBegin;
    if (!detail::BaseContactEnd<T>::value) m |= kHookContactEnd;
    if (!detail::BaseTriggerEnter<T>::value) m |= kHookTriggerEnter;
    if (!detail::BaseTriggerExit<T>::value) m |= kHookTriggerExit;
    if (!detail::BaseFocus<T>::value) m |= kHookFocus;
    if (!detail::BasePause<T>::value) m |= kHookPause;
    return m;
  }
}

namespace detail {
// Logs a listed hook that threw; the pass goes on with the next behaviour.
void hookFailed(Behaviour* b, int listedHook, const char* what);

// True when the runtime may call T's own hook directly (it is within reach).
template <class T, int K>
constexpr bool directHook() {
  if constexpr (K == kListFrame) return requires(T* t) { t->T::onFrame(); };
  else if constexpr (K == kListPhysics) return requires(T* t) { t->T::onPhysicsStep(); };
  else return requires(T* t) { t->T::onLateFrame(); };
}

template <class T, int K>
inline void callHook(T* t) {
  if constexpr (K == kListFrame) t->T::onFrame();
  else if constexpr (K == kListPhysics) t->T::onPhysicsStep();
  else t->T::onLateFrame();
}
}  // namespace detail

// The typed batch: calls entries from `i` on while they belong to class T,
// skipping holes, and stops early when behaviours joined the pass (the
// runtime calls those in their place first).
template <class T, int K>
std::size_t runHookBatch(HookPass& p, std::size_t i) {
  constexpr HookBatch self = &runHookBatch<T, K>;
  const std::size_t n = p.n;
  for (; i < n; ++i) {
    const HookEntry e = p.items[i];
    if (e.batch != self) break;
    if (!e.b) continue;
    if (p.joined) break;
    p.current = e.b;
    try {
      detail::callHook<T, K>(static_cast<T*>(e.b));
    } catch (const std::exception& x) {
      detail::hookFailed(e.b, K, x.what());
    } catch (...) {
      detail::hookFailed(e.b, K, nullptr);
    }
  }
  return i;
}

namespace detail {
// T's batch for listed hook K (whose bit is Bit), or none.
template <class T, int K, unsigned Bit>
constexpr HookBatch batchFor() {
  if constexpr ((hooksOf<T>() & Bit) && directHook<T, K>()) return &runHookBatch<T, K>;
  else return nullptr;
}
}  // namespace detail

// Class T's batches for the listed hooks it defines (null where it has none
// or where its override is out of reach).
template <class T>
const HookBatch* hookBatchesOf() {
  static constexpr HookBatch table[3] = {
      detail::batchFor<T, kListFrame, kHookFrame>(),
      detail::batchFor<T, kListPhysics, kHookPhysics>(),
      detail::batchFor<T, kListLate, kHookLate>(),
  };
  return table;
}

}  // namespace eng
