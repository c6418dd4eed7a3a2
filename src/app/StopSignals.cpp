#include "app/StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include "platform/core/Log.h"

namespace app {

namespace {
std::atomic<bool> g_stop{false};
int g_pipe[2] = {-1, -1};
constexpr auto kGrace = std::chrono::milliseconds(600);

void onSignal(int) {
  g_stop.store(true);
  if (g_pipe[1] >= 0) {
    const char c = 's';
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &c, 1);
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

bool StopSignals::requested() { return g_stop.load(); }
void StopSignals::request() { g_stop.store(true); }
void StopSignals::reset() { g_stop.store(false); }

StopSignals::StopSignals(eng::PrefStore& store) : store_(store) {
  if (pipe(g_pipe) == 0) {
    for (int fd : g_pipe) fcntl(fd, F_SETFD, FD_CLOEXEC);
    fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
  }
  install(onSignal);
  watchdog_ = std::thread([this] { watch(); });
}

StopSignals::~StopSignals() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    done_ = true;
  }
  cv_.notify_all();
  if (g_pipe[1] >= 0) {
    const char c = 'q';
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &c, 1);
  }
  if (watchdog_.joinable()) watchdog_.join();
  // The handler stays: this runs as the game ends, and a signal that comes
  // now (the bot's level just finished, the store already saved) must not
  // turn a clean exit into a death by the signal. It only sets the flag once
  // the pipe is gone.
  for (int& fd : g_pipe) {
    const int was = fd;
    fd = -1;
    if (was >= 0) close(was);
  }
}

void StopSignals::watch() {
  // Wait for a signal (or the end of the run).
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (done_) return;
    }
    if (g_stop.load()) break;
    pollfd p{g_pipe[0], POLLIN, 0};
    const int r = poll(&p, 1, 500);
    if (r > 0) {
      char buf[16];
      [[maybe_unused]] ssize_t n = read(g_pipe[0], buf, sizeof buf);
    }
  }
  std::unique_lock<std::mutex> lock(mu_);
  if (cv_.wait_for(lock, kGrace, [this] { return done_; })) return;
  // The main thread is stuck: save what it wrote and go.
  store_.commit();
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
