// HostActivity: the host application's activity as the game reaches it: named
// methods called with a few arguments, some answering a value. On Android this
// is the JNI object of the running activity; on the desktop the simulated
// publisher SDK of the SDK layer (sdk/sim) stands in for it. Tests supply
// their own.
//
// Who makes it: the host set-up (setupHost) or a test; it is handed out through
// Host::currentActivity() and kept by whoever asked (shared ownership).
// Threads: call() comes from the main thread only.
#pragma once
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// A call into the host application that failed: no such method, a wrong
// argument or result type, or an error raised on the host side.
struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class HostActivity {
 public:
  virtual ~HostActivity() = default;
  // Calls `method` with the arguments of the JSON array `args`. Answers the
  // method's result (null for a method without one). Throws HostError.
  virtual nlohmann::json call(const std::string& method, const nlohmann::json& args) = 0;
  // The game's receiver of host messages now exists: a host may start its
  // SDK, whose answers had nowhere to go before. Main thread; it comes again
  // when the receiver is made again. Throws HostError.
  virtual void gameReady() {}
  // A pointer press at (x, y) (screen pixels, y from the bottom edge), before
  // the game's UI gets it: true when the host's own things on screen (the
  // simulated SDK's ads) took it. Main thread. A real activity draws its own
  // and never takes one here.
  virtual bool pointerDown(float x, float y) {
    (void)x;
    (void)y;
    return false;
  }
};

}  // namespace eng
