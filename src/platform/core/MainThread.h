// MainThread: a queue of actions that any thread may post and that the runtime
// runs on the main thread at the start of each frame, in posting order. Native
// messages and the toast go through it.
#pragma once
#include <functional>

namespace eng {

class MainThread {
 public:
  static void post(std::function<void()> action);
  // Runs every action posted before the call (the runtime, at frame start).
  static size_t drain();
  static size_t pending();
  static void clear();
};

}  // namespace eng
