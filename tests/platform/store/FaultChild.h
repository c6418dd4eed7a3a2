// Helpers for the tests of passing faults: a child process that plays the
// player while the test makes and ends the fault, and the ways of making one
// that work on a machine where the tests run as root (root reads and writes
// whatever the file modes say, so the player is an unprivileged user, and a
// read-only mount lives in a mount namespace of the child's own).
#pragma once
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace eng::test {

// The player when the tests run as root: the unprivileged "nobody".
constexpr uid_t kPlayerUid = 65534;
constexpr gid_t kPlayerGid = 65534;

// A child's exit status that means "this fault cannot be made here".
constexpr int kCannotMakeFault = 77;

// Runs `body` in a child process; body answers a bit set of failed checks (0:
// all passed). The child may stop once in the middle (pause()) so that the
// test can look at the files and end the fault before it goes on.
class FaultChild {
 public:
  explicit FaultChild(const std::function<int(FaultChild&)>& body) {
    if (pipe(toChild_) != 0 || pipe(toTest_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(toChild_[1]);
      close(toTest_[0]);
      const int fails = body(*this);
      _exit(fails);
    }
    close(toChild_[0]);
    close(toTest_[1]);
  }
  ~FaultChild() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      finish();
    }
    for (int fd : {toChild_[1], toTest_[0]})
      if (fd >= 0) close(fd);
  }
  FaultChild(const FaultChild&) = delete;
  FaultChild& operator=(const FaultChild&) = delete;

  // In the child: tells the test it has paused and waits until it may go on.
  void pause() {
    char c = 'p';
    if (write(toTest_[1], &c, 1) != 1 || read(toChild_[0], &c, 1) != 1) _exit(126);
  }
  // In the test: waits for the child's pause (false when it ended instead).
  bool paused() {
    char c = 0;
    return read(toTest_[0], &c, 1) == 1;
  }
  void resume() {
    char c = 'r';
    [[maybe_unused]] ssize_t n = write(toChild_[1], &c, 1);
  }
  // In the test: the child's exit status (-1 when it did not exit by itself).
  int finish() {
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int toChild_[2] = {-1, -1};
  int toTest_[2] = {-1, -1};
};

inline void giveTo(const std::filesystem::path& p, uid_t uid, gid_t gid) {
  if (chown(p.c_str(), uid, gid) != 0) perror(p.c_str());
}
// Gives a folder tree to the player, as if the player had made it.
inline void giveToPlayer(const std::filesystem::path& dir) {
  giveTo(dir, kPlayerUid, kPlayerGid);
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) giveTo(e.path(), kPlayerUid, kPlayerGid);
}

// In the child: becomes the player for good.
inline bool becomePlayer() { return setgroups(0, nullptr) == 0 && setgid(kPlayerGid) == 0 && setuid(kPlayerUid) == 0; }

// In the child: a mount namespace of its own in which `dir` is mounted
// read-only on itself; nothing of it is seen outside the child.
inline bool mountReadOnly(const std::filesystem::path& dir) {
  if (unshare(CLONE_NEWNS) != 0) return false;
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  return mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}
inline bool mountWritable(const std::filesystem::path& dir) {
  return mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr) == 0;
}

// A process limit lowered for the length of a fault and put back after.
class LimitFault {
 public:
  LimitFault(int resource, rlim_t soft) : resource_(resource) {
    ok_ = getrlimit(resource, &old_) == 0;
    rlimit low = old_;
    low.rlim_cur = soft;
    ok_ = ok_ && setrlimit(resource, &low) == 0;
  }
  bool ok() const { return ok_; }
  void end() {
    if (ok_) setrlimit(resource_, &old_);
    ok_ = false;
  }

 private:
  int resource_;
  rlimit old_{};
  bool ok_ = false;
};

// The lowest file descriptor not in use: as the limit of open files, no new
// file can be opened.
inline rlim_t lowestFreeFd() {
  int fd = 0;
  while (fcntl(fd, F_GETFD) != -1) ++fd;
  return static_cast<rlim_t>(fd);
}

}  // namespace eng::test
