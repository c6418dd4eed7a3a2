// The runtime's hook lists, as the component factory and the runtime see them:
// which hooks a behaviour class defines (hooksOf<T>, read from its
// declarations), the entries of the frame, physics-step and late-frame lists,
// and the typed batch that calls a run of one class's entries directly
// (runHookBatch<T, hook>). GameObject::addComponent and the Runtime include it;
// scripts never need to. Behaviour.h says how the lists behave.
#pragma once
#include <cstddef>
#include <exception>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {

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

namespace detail {
// True when &T::hook names Behaviour's own empty hook, that is when no class
// between T and Behaviour overrides it. An override that T keeps private makes
// &T::hook unreadable here; that also means it is overridden, and the answer
// is false.
#define BUS_HOOK_PROBE(Name, Hook, Sig) \
  template <class T, class = void>      \
  struct Name : std::false_type {};     \
  template <class T>                    \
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
// (clang-format breaks requires-expressions apart.)
// clang-format off
template <class T, int K>
constexpr bool directHook() {
  if constexpr (K == kListFrame) return requires(T* t) { t->T::onFrame(); };
  else if constexpr (K == kListPhysics) return requires(T* t) { t->T::onPhysicsStep(); };
  else return requires(T* t) { t->T::onLateFrame(); };
}
// clang-format on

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
