// StopSignals: SIGTERM and SIGINT end the game cleanly in every mode. The
// handler only raises a flag; the loops of the game (headless, window,
// automation and its stepping commands, the bot) finish the frame they are in,
// the store is committed and the process exits with 0. Should the main thread
// not get there within 0.6 s (a frame stuck in the graphics driver, a blocked
// read), a watchdog thread commits the store itself and ends the process with
// 0, so the game is gone within a second and nothing written is lost.
#pragma once
#include <memory>

#include "platform/core/Runtime.h"
#include "platform/store/PrefStore.h"

namespace app {

class StopSignals {
 public:
  // The handler is installed at once. `watchNow` false: the watchdog thread
  // is made at the first startWatchdog() instead (the headless automation
  // runner calls it as the first frame after start runs: a run that only
  // answers lines never has a frame to get stuck in).
  explicit StopSignals(eng::PrefStore& store, bool watchNow = true);
  ~StopSignals();  // the main thread is done: the watchdog stands down (the run does not wait for it)
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Makes the watchdog thread unless it is there already.
  void startWatchdog();

  // A stop signal arrived.
  static bool requested();
  // For tests: as if a signal had arrived, or had not.
  static void request();
  static void reset();

 private:
  struct Watch;
  static void watch(Watch& w);
  std::shared_ptr<Watch> watch_;  // shared with the watchdog, which may outlive this
  bool watching_ = false;
};

// Starts the stop watch's watchdog as the first frame it sees begins (added to
// the runtime by the headless automation runner).
class WatchFromFirstFrame : public eng::Subsystem {
 public:
  explicit WatchFromFirstFrame(StopSignals& s) : stop_(s) {}
  void onInput() override { stop_.startWatchdog(); }

 private:
  StopSignals& stop_;
};

// Ends the process at the end of the frame in which a stop arrived, after
// committing the store: for runners whose loop does not look at the flag.
class ExitOnStop : public eng::Subsystem {
 public:
  explicit ExitOnStop(eng::PrefStore& s) : store_(s) {}
  void onEndFrame() override;

 private:
  eng::PrefStore& store_;
};

}  // namespace app
