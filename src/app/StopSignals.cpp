#include "app/StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

namespace app {

namespace {
std::atomic<bool> g_stop{false};
std::atomic<int> g_wake{-1};  // the watchdog's pipe while a stop watch stands
constexpr auto kGrace = std::chrono::milliseconds(600);

void onSignal(int) {
  g_stop.store(true);
  const int fd = g_wake.load();
  if (fd >= 0) {
    const char c = 's';
    [[maybe_unused]] ssize_t n = write(fd, &c, 1);
  }
}

void install(void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns and the loop sees the flag
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}
}  // namespace

// What the watchdog works with. A short run ends before the new thread has
// even been given a processor (on a busy machine that takes milliseconds), so
// the run does not wait for it: the thread and the stop watch share this, and
// the last of the two to let go closes the pipe.
struct StopSignals::Watch {
  explicit Watch(eng::PrefStore& s) : store(s) {}
  ~Watch() {
    for (int fd : pipe)
      if (fd >= 0) close(fd);
  }
  eng::PrefStore& store;  // used only while the run is not done
  std::mutex mu;
  std::condition_variable cv;
  bool done = false;
  int pipe[2] = {-1, -1};
};

bool StopSignals::requested() { return g_stop.load(); }
void StopSignals::request() { g_stop.store(true); }
void StopSignals::reset() { g_stop.store(false); }

StopSignals::StopSignals(eng::PrefStore& store, bool watchNow) : watch_(std::make_shared<Watch>(store)) {
  if (::pipe(watch_->pipe) == 0) {
    for (int fd : watch_->pipe) fcntl(fd, F_SETFD, FD_CLOEXEC);
    fcntl(watch_->pipe[1], F_SETFL, O_NONBLOCK);
    g_wake.store(watch_->pipe[1]);
  }
  install(onSignal);
  if (watchNow) startWatchdog();
}

void StopSignals::startWatchdog() {
  if (watching_) return;
  watching_ = true;
  // A signal that came before it is seen at once: the pipe holds its byte
  // and the flag is up.
  std::thread([w = watch_] { watch(*w); }).detach();
}

StopSignals::~StopSignals() {
  // The handler stays: this runs as the game ends, and a signal that comes
  // now (the bot's level just finished, the store already saved) must not
  // turn a clean exit into a death by the signal. It only sets the flag once
  // the pipe is let go.
  g_wake.store(-1);
  {
    std::lock_guard<std::mutex> lock(watch_->mu);
    watch_->done = true;
  }
  watch_->cv.notify_all();
  if (watch_->pipe[1] >= 0) {
    const char c = 'q';
    [[maybe_unused]] ssize_t n = write(watch_->pipe[1], &c, 1);
  }
}

void StopSignals::watch(Watch& w) {
  // Wait for a signal (or the end of the run).
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(w.mu);
      if (w.done) return;
    }
    if (g_stop.load()) break;
    pollfd p{w.pipe[0], POLLIN, 0};
    const int r = poll(&p, 1, 500);
    if (r > 0) {
      char buf[16];
      [[maybe_unused]] ssize_t n = read(w.pipe[0], buf, sizeof buf);
    }
  }
  std::unique_lock<std::mutex> lock(w.mu);
  if (w.cv.wait_for(lock, kGrace, [&w] { return w.done; })) return;
  // The main thread is stuck: save what it wrote and go.
  w.store.commit();
  static const char msg[] = "stopped by a signal while a frame was still running; the store was saved\n";
  [[maybe_unused]] ssize_t n = write(2, msg, sizeof msg - 1);
  std::_Exit(0);
}

void ExitOnStop::onEndFrame() {
  if (!StopSignals::requested()) return;
  store_.commit();
  eng::Log::info("stopped by a signal; the store was saved");
  std::_Exit(0);
}

}  // namespace app
