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
  explicit StopSignals(eng::PrefStore& store);
  ~StopSignals();  // the main thread is done: the watchdog stands down (the run does not wait for it)
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // A stop signal arrived.
  static bool requested();
  // For tests: as if a signal had arrived, or had not.
  static void request();
  static void reset();

 private:
  struct Watch;
  static void watch(Watch& w);
  std::shared_ptr<Watch> watch_;  // shared with the watchdog, which may outlive this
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
