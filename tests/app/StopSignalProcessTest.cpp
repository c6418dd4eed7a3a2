// SIGTERM and SIGINT in every mode: the game finishes or stops the frame it is
// in, saves the store and exits with 0 within a second; a key written just
// before the signal is there at the next start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "GameProcess.h"
#include "app/StopSignals.h"
#include "platform/core/Runtime.h"
#include "platform/store/PrefStore.h"

using apptest::GameProcess;
using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the child; its exit status (-1: killed or still running after 5 s)
// and the seconds it took.
std::pair<int, double> waitExit(pid_t pid, Clock::time_point from) {
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    const double took = std::chrono::duration<double>(Clock::now() - from).count();
    if (r == pid) return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, took};
    if (took > 5) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return {-1, took};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// bus-game without automation (stdin from /dev/null, output dropped).
pid_t spawn(const std::vector<std::string>& extra) {
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(devnull, 2);
    std::vector<std::string> args = {BUS_GAME_EXE};
    for (auto& a : extra) args.push_back(a);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

int savedInt(const std::string& dir, const std::string& key) {
  eng::PrefStore s;
  s.open(std::filesystem::path(dir) / "prefs.sqlite");
  return s.getInt(key, -1);
}

// The same, read without the store's own open (which checks it can write):
// a plain read-only look that never takes the running game's write lock.
int peekInt(const std::string& dir, const std::string& key) {
  sqlite3* db = nullptr;
  int value = -1;
  const std::string path = (std::filesystem::path(dir) / "prefs.sqlite").string();
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE type = 0 AND key = ?1", -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(q) == SQLITE_ROW) value = sqlite3_column_int(q, 0);
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return value;
}

// Seconds from the signal to the exit. The game takes well under a second
// (about 0.1 s on an idle machine); the slack is for a test machine shared by
// many builds.
const double kLimit = 2.5;

}  // namespace

TEST(StopSignalProcess, AutomationIdleOrInALongCommandSavesAndExits) {
  struct Case {
    bool window;
    const char* during;  // nullptr: waiting for the next line
    int sig;
  } cases[] = {
      {false, nullptr, SIGTERM}, {false, nullptr, SIGINT},   {false, "seconds", SIGTERM},
      {false, "until", SIGINT},  {true, "seconds", SIGTERM}, {true, nullptr, SIGINT},
  };
  for (const Case& c : cases) {
    if (c.window && !std::getenv("DISPLAY")) continue;
    SCOPED_TRACE(std::string(c.window ? "window" : "headless") + ", " + (c.during ? c.during : "idle") + ", " +
                 (c.sig == SIGTERM ? "SIGTERM" : "SIGINT"));
    std::vector<std::string> args;
    if (c.window) args = {"--size", "320x180", "--quality", "0"};
    GameProcess g(args, "", !c.window);
    ASSERT_TRUE(g.send({{"op", "prefs.set"}, {"key", "coins"}, {"type", "int"}, {"value", 4242}})["ok"]);
    if (c.during) {
      // Sent without waiting for its answer: the game is inside the command.
      const std::string line = std::string(c.during) == "seconds"
                                   ? R"({"op":"seconds","s":3000})"
                                   : R"({"op":"until","expr":{"op":"scene"},"equals":"Nowhere","max_seconds":3000})";
      g.sendNoWait(line);
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    const pid_t pid = g.pid();
    const auto t0 = Clock::now();
    kill(pid, c.sig);
    auto [rc, took] = waitExit(pid, t0);
    g.forget();
    EXPECT_EQ(rc, 0);
    EXPECT_LT(took, kLimit);
    EXPECT_EQ(savedInt(g.dataDir(), "coins"), 4242) << "the key written before the signal was saved";
  }
}

TEST(StopSignalProcess, AutoplayAndWindowSaveAndExit) {
  struct Case {
    std::vector<std::string> args;
    bool needsDisplay;
    int sig;
  } cases[] = {
      {{"--headless", "--autoplay", "route:1"}, false, SIGTERM},
      {{"--headless", "--autoplay", "route:1"}, false, SIGINT},
      {{"--headless"}, false, SIGTERM},
      {{"--size", "320x180", "--quality", "0"}, true, SIGTERM},
      {{"--size", "320x180", "--quality", "0"}, true, SIGINT},
  };
  for (const Case& c : cases) {
    if (c.needsDisplay && !std::getenv("DISPLAY")) continue;
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "") + (c.sig == SIGTERM ? " SIGTERM" : " SIGINT"));
    char tmpl[] = "/tmp/bus-game-stop-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::vector<std::string> args = {"--data-dir", dir, "--host-config", "splash=false"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const pid_t pid = spawn(args);
    const bool bot = c.args.size() > 1 && c.args[1] == "--autoplay";
    if (bot) {
      // The signal comes once the bot has saved its level: on a loaded machine
      // that can take longer than the second and a half the others wait.
      const auto until = Clock::now() + std::chrono::seconds(30);
      while (peekInt(dir, "CurrentLevels") != 1 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // running frames by now
    }
    const auto t0 = Clock::now();
    kill(pid, c.sig);
    auto [rc, took] = waitExit(pid, t0);
    EXPECT_EQ(rc, 0);
    EXPECT_LT(took, kLimit);
    // The boot scene has written its first key by now; the bot its level.
    if (bot) {
      EXPECT_EQ(savedInt(dir, "CurrentLevels"), 1);
    }
    std::filesystem::remove_all(dir);
  }
}

// A frame that never ends (a driver stuck in a draw): the watchdog saves the
// store and ends the process, made with the stop watch or (headless under
// automation) as the first frame after start begins.
TEST(StopSignalProcess, StuckMainThreadIsEndedByTheWatchdog) {
  for (const bool atFirstFrame : {false, true}) {
    SCOPED_TRACE(atFirstFrame ? "watchdog made at the first frame" : "watchdog made with the stop watch");
    char tmpl[] = "/tmp/bus-game-stuck-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const pid_t pid = fork();
    if (pid == 0) {
      eng::PrefStore store;
      store.open(std::filesystem::path(dir) / "prefs.sqlite");
      app::StopSignals stop(store, !atFirstFrame);
      if (atFirstFrame) {
        eng::Runtime rt;
        app::WatchFromFirstFrame first(stop);
        rt.addSubsystem(&first);
        rt.frame(0.02);
        rt.removeSubsystem(&first);
      }
      store.setInt("coins", 77);
      for (;;) pause();  // stuck, never looks at the flag
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto t0 = Clock::now();
    kill(pid, SIGTERM);
    auto [rc, took] = waitExit(pid, t0);
    EXPECT_EQ(rc, 0);
    EXPECT_LT(took, kLimit);
    EXPECT_EQ(savedInt(dir, "coins"), 77);
    std::filesystem::remove_all(dir);
  }
}

// A signal that comes as the game ends, after the stop watch is gone (the bot's
// level has just finished and the store is saved), leaves the exit clean: the
// process ends with 0, not killed by the signal.
TEST(StopSignalProcess, ASignalDuringTheLastStepsOfTheExitLeavesItClean) {
  char tmpl[] = "/tmp/bus-game-late-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const pid_t pid = fork();
  if (pid == 0) {
    {
      eng::PrefStore store;
      store.open(std::filesystem::path(dir) / "prefs.sqlite");
      app::StopSignals stop(store);
      store.setInt("coins", 5);
      store.commit();
    }
    kill(getpid(), SIGTERM);  // delivered before kill() returns
    _exit(0);
  }
  auto [rc, took] = waitExit(pid, Clock::now());
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(savedInt(dir, "coins"), 5);
  std::filesystem::remove_all(dir);
}
