// Runtime: the engine's frame loop and the owner of the loaded scene, the
// persistent objects, the behaviours, and the Scheduler of their routines and
// delayed calls. One Runtime is current at a time (the game's, or a test's);
// World, Time and the other static facades reach it. The lifecycle and frame order are written down in
// Behaviour.h. Subsystems (physics, UI, store, drawing) plug into fixed points of
// the frame.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/detail/HookLists.h"

namespace eng {

// A part of the engine that works at fixed points of the frame.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void onInput() {}                 // step 2: input and UI events
  virtual void onPhysicsStep(float) {}      // step 3: after the physics-step hooks
  virtual void onEndFrame() {}              // step 9: commit
  virtual void onDraw() {}                  // step 10
  virtual void onSceneUnloading(Scene&) {}  // before a scene's objects are destroyed
  virtual void onSceneLoaded(Scene&) {}     // after a new scene was built and created
  virtual void onFocus(bool) {}
  virtual void onPause(bool) {}
  virtual void onQuit() {}
  virtual void onLowMemory() {}  // drop what can be made again
};

struct RuntimeOptions {
  std::filesystem::path assetDir;  // empty: the build's asset folder
  unsigned seed = 0;
  int screenWidth = 1280, screenHeight = 720;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions opt = {});
  ~Runtime();
  static Runtime* current();

  // The build order of scenes by name (index 0: the boot scene). Read from
  // assets/scenes/build.json unless set.
  void setBuildOrder(std::vector<std::string> names) { build_ = std::move(names); }
  const std::vector<std::string>& buildOrder() const { return build_; }
  const std::filesystem::path& assetDir() const { return opt_.assetDir; }

  // Loads a scene at once (boot, tests); false and an error line when it fails.
  bool loadSceneNow(const std::string& name);
  // An empty scene with this name becomes the loaded scene (tests).
  Scene& newEmptyScene(const std::string& name = "Untitled");

  // Runs one frame of realDt real seconds.
  void frame(double realDt);
  void frames(int n, double realDt) {
    for (int i = 0; i < n; ++i) frame(realDt);
  }

  void addSubsystem(Subsystem* s) { subsystems_.push_back(s); }
  void removeSubsystem(Subsystem* s);
  const std::vector<Subsystem*>& subsystems() const { return subsystems_; }

  // Application focus and pause events, delivered to every active behaviour.
  void setFocus(bool focus);
  void setPaused(bool paused);
  void lowMemory();
  // Asks subsystems to save (the store commits); the runner ends the loop.
  void shutdown();

  Scene* scene() const { return scene_.get(); }
  Scene& persistent() { return persistent_; }
  std::string pendingScene() const { return pending_; }

  // --- used by World, GameObject and Behaviour ---
  void registerBehaviour(Behaviour* b) {
    b->seq_ = nextSeq_++;
    behaviours_.push_back(b);
  }
  // The behaviour's onEnable/onDisable state changed (enableCalled_); keeps
  // the hook lists right.
  void setEnableCalled(Behaviour* b, bool on);
  // How many behaviours each pass calls now: frame, physics step, late frame (tests).
  size_t hookListSize(unsigned hookBit) const;
  void requestLoad(const std::string& name);
  void destroyLater(GameObject* go);
  void destroyLater(Component* c);
  void destroyNow(GameObject* go);
  void destroyNow(Component* c);
  RoutineId startRoutine(Behaviour* owner, Routine r, const std::string& name);
  void stopRoutines(Behaviour* owner, RoutineId id, const std::string* name);
  void addInvoke(Behaviour* owner, const std::string& method, float delay, float repeat);
  void cancelInvoke(Behaviour* owner, const std::string& method);
  bool isInvoking(const Behaviour* owner, const std::string& method) const;
  // Creation hooks for an object subtree that just became active in a loaded scene.
  void activateTree(GameObject* go);
  void deactivateTree(GameObject* go);
  bool lifecycleSuspended() const { return suspendLifecycle_ > 0; }
  // Routines that are running or waiting (for tests and benchmarks).
  size_t routineCount() const;
  void runCreateHooks(GameObject* go);

 private:
  void performLoad(const std::string& name);
  void flushDestroys();
  void runStarts();
  void callPhysicsHooks();
  void dispatchPause(bool focusEvent, bool value);
  void unloadScene();
  void compactBehaviours();
  // A dense list of the behaviours one pass calls: those whose class defines
  // the hook and that are active, enabled and started, in creation order.
  // Leaving nulls the entry (Behaviour::slot_ knows where it is); joining
  // appends. The nulls go and the order is restored before a pass when needed.
  // One that joins during a pass and comes after the behaviour being called
  // is still called in that pass, in its place (`joiners`). Each entry
  // carries its class's typed batch, which calls a run of one class in one loop.
  struct HookList : HookPass {
    size_t live = 0;            // entries that are not holes
    std::uint64_t lastSeq = 0;  // creation order of the last entry appended
    bool holes = false, unsorted = false;
    bool running = false;             // a pass over this list is under way
    std::uint64_t joinedSeq = 0;      // creation order of the last joiner called in this pass
    std::vector<Behaviour*> joiners;  // `joined` says whether any wait
  };
  static constexpr unsigned kListedHooks[3] = {kHookFrame, kHookPhysics, kHookLate};
  void list(Behaviour* b);
  void unlist(Behaviour* b);
  void tidy(HookList& l, int which);
  template <class F>
  void runHook(int which, const char* name, F&& call);
  template <class F>
  void runJoiners(int which, std::uint64_t before, const char* name, F& call);

  RuntimeOptions opt_;
  std::vector<std::string> build_;
  std::unique_ptr<Scene> scene_;
  Scene persistent_{"KeptAcrossLoads", -1};
  std::vector<Behaviour*> behaviours_;    // every created behaviour, in creation order
  std::vector<Behaviour*> pendingStart_;  // active and enabled, not started yet
  HookList hookLists_[3];                 // frame, physics step, late frame
  // Creation order counts across runtimes, so that lists kept by type never
  // see a number twice.
  inline static std::uint64_t nextSeq_ = 1;
  Scheduler scheduler_;  // routines and delayed calls
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<std::unique_ptr<GameObject>> graveObjects_;
  std::vector<std::unique_ptr<Component>> graveComponents_;
  std::vector<Subsystem*> subsystems_;
  std::string pending_;
  bool hasPending_ = false;
  int suspendLifecycle_ = 0;
  bool behavioursDirty_ = false;
  friend class World;
  friend class SceneLoader;
};

}  // namespace eng
