/*
 * Drives one running game: it owns the loaded scene and a persistent one, calls the behaviours'
 * lifecycle hooks, and advances everything once per call of frame. A behaviour goes from onCreate
 * and onEnable into the pending-start queue, and runStarts then puts it into per-hook lists that
 * runHook walks in creation order. Disabling takes it out of those lists at once, while destroyed
 * objects and components are parked in graveyards so that raw pointers to them stay valid until a
 * cleanup point. Each cleanup must purge the behaviour lists before it empties the graveyards.
 * Scene loads asked for during a frame wait until its hooks are done.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Application.h"
#include "platform/core/Binding.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace eng {

namespace {
// The most recently constructed Runtime still alive, or null. The destructor clears it only if it
// still points to the dying instance, so a newer Runtime keeps its place.
Runtime* g_current = nullptr;

// The error line of a hook that threw; `what` is null for a throw of no exception.
void logHookFailure(Behaviour* b, const char* hook, const char* what) {
  Log::error(b->typeName() + "." + hook + " failed" + (what ? std::string(": ") + what : std::string()));
}

// Runs one hook and turns anything it throws into a log line, so one failing behaviour does not
// end the pass for the others. State that a caller sets before the hook, such as created_ or
// started_, stays set after a throw, so the hook is not retried.
template <class F>
void guarded(Behaviour* b, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    logHookFailure(b, hook, e.what());
  } catch (...) {
    logHookFailure(b, hook, nullptr);
  }
}
}  // namespace

void detail::hookFailed(Behaviour* b, int listedHook, const char* what) {
  // The order must match the indices given to runHook: 0 for frame, 1 for physics step, 2 for late
  // frame. An index outside 0 to 2 is logged as plain "hook".
  static const char* const kNames[3] = {"onFrame", "onPhysicsStep", "onLateFrame"};
  logHookFailure(b, listedHook >= 0 && listedHook < 3 ? kNames[listedHook] : "hook", what);
}

// Time, input, audio, posted actions, random and screen state are reached through static calls, so
// constructing a second Runtime resets them for the first one too.
Runtime::Runtime(RuntimeOptions opt) : opt_(std::move(opt)) {
  if (opt_.assetDir.empty()) opt_.assetDir = BUS_DEFAULT_ASSET_DIR;
  g_current = this;
  Time::reset();
  Input::reset();
  AudioListener::reset();
  MainThread::clear();
  Random::seed(opt_.seed);
  Screen::setSize(opt_.screenWidth, opt_.screenHeight);
  // activateTree treats a root as having an active parent only when its scene is loaded, so
  // objects kept here could not become active without this.
  persistent_.loaded_ = true;
}

// Objects go first because their hooks still use the scheduler and the lists. The graveyards are
// emptied last, after everything that holds raw behaviour pointers has been cleared.
Runtime::~Runtime() {
  unloadScene();
  while (!persistent_.roots_.empty()) destroyNow(persistent_.roots_.back().get());
  scheduler_.clear();
  behaviours_.clear();
  for (auto& l : hookLists_) l = HookList{};
  pendingStart_.clear();
  graveComponents_.clear();
  graveObjects_.clear();
  if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::current() { return g_current; }

// Only drops the pointer; nothing is deleted, and an unknown subsystem is ignored. The dispatch
// loops iterate subsystems_ directly, so this must not be called from inside a subsystem callback.
void Runtime::removeSubsystem(Subsystem* s) {
  subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), s), subsystems_.end());
}

// ---------------------------------------------------------------- lifecycle

void Runtime::runCreateHooks(GameObject* go) {
  // A hook may remove components (a second singleton removes itself) or add
  // them; walk a snapshot so that none is skipped.
  std::vector<Handle<Component>> comps;
  comps.reserve(go->components_.size());
  for (auto& c : go->components_) comps.emplace_back(c.get());
  for (auto& h : comps) {
    // Checked before each component, because the previous hook may have deactivated or destroyed
    // the object. Components not reached keep created_ false and get onCreate at the next
    // activation.
    if (!go->alive() || !go->activeInHierarchy_) return;
    Component* c = h.get();
    if (!c) continue;
    if (!c->created_) {
      // Set before the hook runs, so that a nested activation from inside onCreate does not create
      // the component twice. Later activations skip this block and lead only to onEnable.
      c->created_ = true;
      if (c->isBehaviour()) {
        auto* b = static_cast<Behaviour*>(c);
        registerBehaviour(b);
        guarded(b, "onCreate", [&] { b->onCreate(); });
      }
    }
    // onCreate may have destroyed the component or switched its object off, so both are tested
    // again. A component gets its onEnable before the next one gets onCreate.
    if (c->isBehaviour() && c->alive() && go->activeInHierarchy_) {
      auto* b = static_cast<Behaviour*>(c);
      if (b->enabled_ && !b->enableCalled_) {
        setEnableCalled(b, true);
        guarded(b, "onEnable", [&] { b->onEnable(); });
      }
    }
  }
}

// Works parent first: an object's own hooks run before any child becomes active. Nothing happens
// if the parent is inactive, the object is switched off itself, or it is a root of a scene that is
// not loaded.
void Runtime::activateTree(GameObject* go) {
  const bool parentActive = go->parent_ ? go->parent_->activeInHierarchy_ : (go->scene_ && go->scene_->loaded_);
  if (!parentActive || !go->activeSelf_ || !go->alive()) return;
  go->activeInHierarchy_ = true;
  // While a scene is being built the flag is set but the hooks are held back.
  if (!lifecycleSuspended()) runCreateHooks(go);
  if (go->children_.empty()) return;
  std::vector<Handle<GameObject>> kids;
  kids.reserve(go->children_.size());
  for (auto& c : go->children_) kids.emplace_back(c.get());
  for (auto& h : kids) {
    if (!go->activeInHierarchy_) return;  // a hook switched this object off again
    GameObject* ch = h.get();
    // A hook of an earlier sibling may have destroyed this child, moved it to another parent or
    // activated it already.
    if (ch && ch->parent_ == go && !ch->activeInHierarchy_) activateTree(ch);
  }
}

// Clears the object's flag before its hooks run, then disables its own behaviours, then its
// children. Index loops are used because onDisable may change the vectors. Routines are stopped
// here, but cancelInvoke is called only on the destroy paths.
void Runtime::deactivateTree(GameObject* go) {
  if (!go->activeInHierarchy_) return;
  go->activeInHierarchy_ = false;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (!c->isBehaviour() || !c->alive()) continue;
    auto* b = static_cast<Behaviour*>(c);
    stopRoutines(b, 0, nullptr);
    if (b->enableCalled_) {
      setEnableCalled(b, false);
      guarded(b, "onDisable", [&] { b->onDisable(); });
    }
  }
  for (size_t i = 0; i < go->children_.size(); ++i) deactivateTree(go->children_[i].get());
}

// ---------------------------------------------------------------- destruction

void Runtime::destroyLater(GameObject* go) {
  if (!go || !go->alive() || go->destroyPending_) return;
  go->destroyPending_ = true;
  destroyObjects_.emplace_back(go);
}
// Has no pending flag, so a component can be queued twice; destroyNow ignores one that is already
// dead.
void Runtime::destroyLater(Component* c) {
  if (!c || !c->alive()) return;
  destroyComponents_.emplace_back(c);
}

// Order matters: routines and delayed calls stop, then onDisable, then onDestroy, and only then is
// the component marked dead, so its hooks still see it alive. Ownership moves to the graveyard
// because a hook of this very component may be on the call stack.
void Runtime::destroyNow(Component* c) {
  if (!c || !c->alive()) return;
  GameObject* go = c->owner_;
  if (c->isBehaviour()) {
    auto* b = static_cast<Behaviour*>(c);
    stopRoutines(b, 0, nullptr);
    cancelInvoke(b, "");
    if (b->enableCalled_) {
      setEnableCalled(b, false);
      guarded(b, "onDisable", [&] { b->onDisable(); });
    }
    // A component whose object was never active has had no onCreate, so it gets no onDestroy
    // either.
    if (c->created_) guarded(b, "onDestroy", [&] { b->onDestroy(); });
    behavioursDirty_ = true;
  }
  c->markDead();
  auto& v = go->components_;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == c) {
      graveComponents_.push_back(std::move(*it));
      v.erase(it);
      break;
    }
}

// Lists parents before their children, which sets the hook order in destroyNow.
static void collectTree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (auto& c : go->children()) collectTree(c.get(), out);
}

// Destroys a whole subtree in three passes: disable all, call onDestroy on all, then mark all
// dead. Every onDestroy therefore runs while the other objects of the tree still exist and are
// disabled.
void Runtime::destroyNow(GameObject* go) {
  if (!go || !go->alive()) return;
  std::vector<GameObject*> tree;
  collectTree(go, tree);
  // Disable first (the whole subtree), then the destruction hooks.
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      if (!c->isBehaviour() || !c->alive()) continue;
      auto* b = static_cast<Behaviour*>(c.get());
      stopRoutines(b, 0, nullptr);
      cancelInvoke(b, "");
      if (b->enableCalled_) {
        setEnableCalled(b, false);
        guarded(b, "onDisable", [&] { b->onDisable(); });
      }
    }
  }
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->alive()) continue;
      if (c->isBehaviour() && c->created_) {
        auto* b = static_cast<Behaviour*>(c);
        guarded(b, "onDestroy", [&] { b->onDestroy(); });
      }
    }
  }
  if (!go->alive()) return;  // a hook destroyed it already
  for (GameObject* o : tree) {
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) c->markDead();
    o->markDead();
  }
  behavioursDirty_ = true;
  // Only the top object changes hands; its descendants go with it, since each parent owns its
  // children.
  std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
  if (go->parent_) owner = &go->parent_->children_;
  else if (go->scene_) owner = &go->scene_->roots_;
  if (owner) {
    for (auto it = owner->begin(); it != owner->end(); ++it)
      if (it->get() == go) {
        graveObjects_.push_back(std::move(*it));
        owner->erase(it);
        break;
      }
  }
}

// Index loops pick up entries that hooks append while the queue is being worked off. Components go
// before objects, so a component destroy queued by an object's hooks waits for the next flush.
void Runtime::flushDestroys() {
  // Destroys requested by the hooks of destroyed objects run in the same pass.
  for (size_t i = 0; i < destroyComponents_.size(); ++i)
    if (Component* c = destroyComponents_[i].get()) destroyNow(c);
  destroyComponents_.clear();
  for (size_t i = 0; i < destroyObjects_.size(); ++i)
    if (GameObject* g = destroyObjects_[i].get()) destroyNow(g);
  destroyObjects_.clear();
}

// Must run before graveComponents_ and graveObjects_ are cleared, because it calls alive() on the
// dead behaviours. The hook lists need no purge, as disabling has already taken those entries out.
void Runtime::compactBehaviours() {
  if (!behavioursDirty_) return;
  auto dead = [](Behaviour* b) { return !b->alive(); };
  for (auto* list : {&behaviours_, &pendingStart_})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  behavioursDirty_ = false;
}

// ---------------------------------------------------------------- hook lists

void Runtime::setEnableCalled(Behaviour* b, bool on) {
  b->enableCalled_ = on;
  if (!on) {
    unlist(b);
  } else if (b->started_) {
    list(b);
  } else if (!b->queuedStart_) {
    b->queuedStart_ = true;
    pendingStart_.push_back(b);
  }
}

// Appends the behaviour to the list of each hook it has, skipping lists it is already in. slot_
// records its index so that unlist needs no search, and -1 means not listed.
void Runtime::list(Behaviour* b) {
  for (int k = 0; k < 3; ++k) {
    if (!(b->hooks_ & kListedHooks[k]) || b->slot_[k] >= 0) continue;
    HookList& l = hookLists_[k];
    // A re-enabled older behaviour lands behind younger ones, so the next pass has to sort first.
    if (b->seq_ < l.lastSeq) l.unsorted = true;
    l.lastSeq = std::max(l.lastSeq, b->seq_);
    b->slot_[k] = static_cast<std::int32_t>(l.items.size());
    l.items.push_back({b, b->batches_ ? b->batches_[k] : nullptr});
    ++l.live;
    // A behaviour that joins mid-pass is still called in this pass if its turn has not gone by.
    // With entries 2, 5 and 8 and 5 running, enabling 6 makes it a joiner that runs before 8,
    // while enabling 3 leaves it for the next pass.
    if (l.running && b->seq_ > std::max(l.current ? l.current->seq_ : 0, l.joinedSeq)) {
      l.joiners.push_back(b);
      l.joined = true;
    }
  }
}

// Leaves a hole instead of erasing, so the index of a running pass and the slots of the other
// entries stay valid.
void Runtime::unlist(Behaviour* b) {
  for (int k = 0; k < 3; ++k) {
    const std::int32_t at = b->slot_[k];
    if (at < 0) continue;
    HookList& l = hookLists_[k];
    l.items[static_cast<size_t>(at)].b = nullptr;  // the hole keeps its batch: a run stays one run
    b->slot_[k] = -1;
    --l.live;
    l.holes = true;
    // Otherwise a behaviour that joined and left again in the same pass would linger among the
    // joiners.
    if (!l.joiners.empty()) {
      l.joiners.erase(std::remove(l.joiners.begin(), l.joiners.end(), b), l.joiners.end());
      l.joined = !l.joiners.empty();
    }
  }
}

// Drops the holes and restores creation order; every entry learns its new place.
void Runtime::tidy(HookList& l, int which) {
  if (l.holes)
    l.items.erase(std::remove_if(l.items.begin(), l.items.end(), [](const HookEntry& e) { return !e.b; }),
                  l.items.end());
  if (l.unsorted)
    std::sort(l.items.begin(), l.items.end(),
              [](const HookEntry& a, const HookEntry& b) { return a.b->seq_ < b.b->seq_; });
  for (size_t i = 0; i < l.items.size(); ++i) l.items[i].b->slot_[which] = static_cast<std::int32_t>(i);
  l.lastSeq = l.items.empty() ? 0 : l.items.back().b->seq_;
  l.holes = l.unsorted = false;
}

// Counts behaviours, not entries, so holes are left out. A hook without a list of its own gives 0.
size_t Runtime::hookListSize(unsigned hookBit) const {
  for (int k = 0; k < 3; ++k)
    if (kListedHooks[k] == hookBit) return hookLists_[k].live;
  return 0;
}

// ---------------------------------------------------------------- routines and delayed calls

RoutineId Runtime::startRoutine(Behaviour* owner, Routine r, const std::string& name) {
  return scheduler_.start(owner, std::move(r), name);
}
void Runtime::stopRoutines(Behaviour* owner, RoutineId id, const std::string* name) {
  scheduler_.stop(owner, id, name);
}
size_t Runtime::routineCount() const { return scheduler_.routineCount(); }
void Runtime::addInvoke(Behaviour* owner, const std::string& method, float delay, float repeat) {
  scheduler_.addInvoke(owner, method, delay, repeat);
}
void Runtime::cancelInvoke(Behaviour* owner, const std::string& method) { scheduler_.cancelInvoke(owner, method); }
bool Runtime::isInvoking(const Behaviour* owner, const std::string& method) const {
  return scheduler_.isInvoking(owner, method);
}

// ---------------------------------------------------------------- frame

void Runtime::runStarts() {
  // Behaviours made by a start hook start in this pass too.
  // One that is disabled before its turn leaves the list and comes back when
  // it is enabled again.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (!b->alive()) continue;
    // Cleared even when the behaviour is skipped below, so that enabling it later can queue it
    // again.
    b->queuedStart_ = false;
    if (b->started_ || !b->enableCalled_) continue;
    b->started_ = true;
    // Listed before onStart, so that a behaviour which disables itself there is taken out again by
    // unlist.
    list(b);
    guarded(b, "onStart", [&] { b->onStart(); });
  }
  pendingStart_.clear();
}

// Runs one pass over its hook list. The list only holds behaviours to call;
// one that leaves during the pass leaves a hole, one that joins is appended and
// waits for the next pass.
template <class F>
void Runtime::runHook(int which, const char* name, F&& call) {
  HookList& l = hookLists_[which];
  // Holes are tolerated up to a limit to avoid compacting after each change: with 10 live entries,
  // tidying for holes starts at 37 items. Wrong order is put right at once.
  if (l.unsorted || (l.holes && l.items.size() > 2 * l.live + 16)) tidy(l, which);
  l.running = true;
  l.joinedSeq = 0;
  // Entries appended during the pass lie beyond n. They are reached only through the joiners.
  const size_t n = l.items.size();
  l.n = n;
  for (size_t i = 0; i < n;) {
    // A copy, because a hook may append to the list and reallocate it.
    const HookEntry e = l.items[i];
    if (!e.b) {
      ++i;
      continue;
    }
    // Batches step aside while joiners are waiting, since those have to be slotted in between
    // single entries by creation order.
    if (e.batch && !l.joined) {
      i = e.batch(l, i);  // calls at least entry i
      continue;
    }
    Behaviour* b = e.b;
    ++i;
    if (!l.joiners.empty()) {
      runJoiners(which, b->seq_, name, call);
      // i has already moved on, so i - 1 is the entry of b. It is a hole if a joiner disabled b.
      if (l.items[i - 1].b != b) continue;  // a joiner switched it off
    }
    l.current = b;
    guarded(b, name, [&] { call(b); });
  }
  while (!l.joiners.empty()) runJoiners(which, UINT64_MAX, name, call);
  l.running = false;
  l.current = nullptr;
}

// Calls, in creation order, the behaviours that joined the list during this
// pass and come before `before`; each still listed is called once.
template <class F>
void Runtime::runJoiners(int which, std::uint64_t before, const char* name, F& call) {
  HookList& l = hookLists_[which];
  for (;;) {
    // The minimum is looked up anew each round, because each call may add or remove joiners.
    auto it = std::min_element(l.joiners.begin(), l.joiners.end(),
                               [](const Behaviour* a, const Behaviour* b) { return a->seq_ < b->seq_; });
    if (it == l.joiners.end() || (*it)->seq_ >= before) return;
    Behaviour* j = *it;
    l.joiners.erase(it);
    l.joined = !l.joiners.empty();
    // The furthest creation number this pass has reached. A joiner at or below it has had its turn
    // and is dropped for this pass.
    const std::uint64_t done = std::max(l.current ? l.current->seq_ : 0, l.joinedSeq);
    if (j->slot_[which] < 0 || j->seq_ <= done) continue;
    l.joinedSeq = j->seq_;
    guarded(j, name, [&] { call(j); });
  }
}

void Runtime::callPhysicsHooks() {
  runHook(1, "onPhysicsStep", [](Behaviour* b) { b->onPhysicsStep(); });
}

void Runtime::frame(double realDt) {
  // A clock that steps backwards counts as no time passed.
  if (realDt < 0) realDt = 0;
  auto& t = Time::state();
  t.frame += 1;
  t.unscaledDt = static_cast<float>(realDt);
  t.dt = static_cast<float>(realDt * t.scale);
  t.time += realDt * t.scale;
  t.realTime += realDt;

  // 1. posted actions and native messages
  MainThread::drain();
  // 2. input and UI events
  for (Subsystem* s : subsystems_) s->onInput();
  // 3. fixed physics steps
  t.accumulator += t.dt;
  const double step = Time::fixedDeltaTime();
  int steps = 0;
  // Runs as many fixed steps as fit and keeps the remainder: with a step of 0.02 and 0.05
  // accumulated, two steps run and 0.01 is left. The small tolerance lets a step through that
  // rounding left just short. The scale is read again each round, so a hook that sets it to 0 ends
  // the loop.
  while (t.accumulator >= step - 1e-7 && t.scale > 0) {
    // With a step of 0.02 and 0.5 accumulated, ten steps run and the remaining 0.3 is discarded.
    if (steps == 10) {  // a long stall: drop the rest instead of spiralling
      t.accumulator = 0;
      break;
    }
    t.inFixed = true;
    callPhysicsHooks();
    for (Subsystem* s : subsystems_) s->onPhysicsStep(static_cast<float>(step));
    t.inFixed = false;
    t.accumulator -= step;
    ++steps;
  }
  // The tolerance above can leave a tiny negative rest.
  if (t.accumulator < 0) t.accumulator = 0;
  // 4. start
  runStarts();
  // 5. frame hooks
  runHook(0, "onFrame", [](Behaviour* b) { b->onFrame(); });
  // 6. routines, then delayed calls
  scheduler_.runRoutines();
  scheduler_.runInvokes();
  // 7. late frame
  runHook(2, "onLateFrame", [](Behaviour* b) { b->onLateFrame(); });
  // 8. deferred destroys and scene load
  flushDestroys();
  if (hasPending_) {
    // Cleared before loading, so a load requested by a hook of the old or new scene is kept for
    // the next frame.
    hasPending_ = false;
    std::string name = pending_;
    pending_.clear();
    performLoad(name);
  }
  // Routines of destroyed behaviours end before their memory goes.
  scheduler_.freeStopped();
  // Has to come before the graveyards are emptied, as it still reads the dead behaviours.
  compactBehaviours();
  graveComponents_.clear();
  graveObjects_.clear();
  Input::endFrame();
  // 9. commit
  for (Subsystem* s : subsystems_) s->onEndFrame();
  // 10. draw
  for (Subsystem* s : subsystems_) s->onDraw();
}

// ---------------------------------------------------------------- focus, pause, quit

void Runtime::dispatchPause(bool focusEvent, bool value) {
  // The count is fixed up front, so behaviours added by a hook do not get this event.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!(b->hooks_ & (focusEvent ? kHookFocus : kHookPause))) continue;
    if (!b->alive() || !b->isActiveAndEnabled()) continue;
    if (focusEvent) guarded(b, "onFocus", [&] { b->onFocus(value); });
    else guarded(b, "onPause", [&] { b->onPause(value); });
  }
}
void Runtime::setFocus(bool focus) {
  dispatchPause(true, focus);
  for (Subsystem* s : subsystems_) s->onFocus(focus);
}
void Runtime::setPaused(bool paused) {
  dispatchPause(false, paused);
  for (Subsystem* s : subsystems_) s->onPause(paused);
}
void Runtime::lowMemory() {
  for (Subsystem* s : subsystems_) s->onLowMemory();
}
void Runtime::shutdown() {
  for (Subsystem* s : subsystems_) s->onQuit();
}

// ---------------------------------------------------------------- scenes

void Runtime::requestLoad(const std::string& name) {
  pending_ = name;
  hasPending_ = true;
}

void Runtime::unloadScene() {
  if (!scene_) return;
  for (Subsystem* s : subsystems_) s->onSceneUnloading(*scene_);
  while (!scene_->roots_.empty()) {
    GameObject* r = scene_->roots_.back().get();
    destroyNow(r);
    // destroyNow returns early for a root that is already dead and leaves it in place. Popping it
    // here keeps the loop from running forever.
    if (!scene_->roots_.empty() && scene_->roots_.back().get() == r) scene_->roots_.pop_back();
  }
  scene_->loaded_ = false;
}

// Marks the scene loaded at once, so objects put into it can become active straight away. Its
// index is -1 if the name is not in the build order. Subsystems get no onSceneLoaded from here.
Scene& Runtime::newEmptyScene(const std::string& name) {
  unloadScene();
  compactBehaviours();
  graveComponents_.clear();
  graveObjects_.clear();
  int idx = -1;
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i] == name) idx = static_cast<int>(i);
  scene_ = std::make_unique<Scene>(name, idx);
  scene_->loaded_ = true;
  return *scene_;
}

bool Runtime::loadSceneNow(const std::string& name) {
  performLoad(name);
  return scene_ && scene_->name() == name;
}

void Runtime::performLoad(const std::string& name) {
  if (build_.empty()) build_ = SceneLoader::readBuildOrder(opt_.assetDir);
  int idx = -1;
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i] == name) idx = static_cast<int>(i);
  std::unique_ptr<Scene> next = std::make_unique<Scene>(name, idx);
  const auto* factory = Registry::get().findSceneFactory(name);
  if (!factory) {
    try {
      // Built into the side scene before the old one is touched, so a failure here leaves the
      // current scene running.
      SceneLoader::build(opt_.assetDir, name, *next);
    } catch (const std::exception& e) {
      Log::error(std::string("scene ") + name + " not loaded: " + e.what());
      return;
    }
  }
  // The old scene goes first (its hooks run), then the new one comes alive.
  std::unique_ptr<Scene> old = std::move(scene_);
  if (old) {
    // unloadScene works on scene_, so the old scene is put back for it and taken out again. It
    // then lives until this function returns.
    scene_ = std::move(old);
    unloadScene();
    old = std::move(scene_);
  }
  compactBehaviours();
  graveComponents_.clear();
  graveObjects_.clear();
  scene_ = std::move(next);
  // Keeps create and enable hooks from running on a half-built scene; they run in activateTree
  // below once every object exists.
  ++suspendLifecycle_;
  if (factory) {
    try {
      (*factory)(*scene_);
    } catch (const std::exception& e) {
      // The old scene is already gone by now, so whatever the factory managed to build is
      // activated all the same.
      Log::error(std::string("scene ") + name + " failed while being built: " + e.what());
    }
  }
  --suspendLifecycle_;
  scene_->loaded_ = true;
  Log::info("scene loaded: " + name);
  // Roots may leave the scene while they are created (kept across loads,
  // destroyed at once): walk a snapshot.
  std::vector<Handle<GameObject>> roots;
  for (auto& r : scene_->roots_) roots.emplace_back(r.get());
  for (auto& h : roots) {
    GameObject* r = h.get();
    // A hook of an earlier root may have destroyed this one or activated it already.
    if (!r || r->activeInHierarchy_) continue;
    activateTree(r);
  }
  for (Subsystem* s : subsystems_) s->onSceneLoaded(*scene_);
}

}  // namespace eng
