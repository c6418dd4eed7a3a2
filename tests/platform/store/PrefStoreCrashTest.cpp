// A writer process killed at any moment leaves a store that opens with every
// value of its last completed commit, all four keys from the same frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/StoreTestDir.h"

namespace eng {
namespace {

// The child: continues the counter the store holds, writes it to four keys of
// all three types each frame, commits, and reports each committed counter.
[[noreturn]] void runWriter(const std::filesystem::path& file, int fd) {
  Log::setEcho(false);
  PrefStore s;
  if (!s.open(file)) _exit(2);
  int n = s.getInt("a");
  for (;;) {
    ++n;
    s.setInt("a", n);
    s.setInt("b", n);
    s.setFloat("c", static_cast<float>(n));
    s.setString("d", std::to_string(n));
    size_t before = s.commits();
    s.commit();
    if (s.commits() != before + 1) _exit(3);
    if (write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
  }
}

bool readCount(int fd, int& n) {
  char* p = reinterpret_cast<char*>(&n);
  size_t got = 0;
  while (got < sizeof n) {
    ssize_t r = read(fd, p + got, sizeof n - got);
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

TEST(PrefStoreCrash, SigkillKeepsEveryCompletedCommit) {
  test::StoreDir dir;
  int stored = 0;
  for (int round = 0; round < 16; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      runWriter(dir.file(), fds[1]);
    }
    close(fds[1]);
    // Kill after a different number of frames each round.
    const int killAt = stored + 15 + 23 * (round % 7);
    int reported = stored, n = 0;
    while (reported < killAt && readCount(fds[0], n)) reported = n;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (readCount(fds[0], n)) reported = n;  // what it reported before it died
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;

    PrefStore s;
    ASSERT_TRUE(s.open(dir.file()));
    const int a = s.getInt("a");
    EXPECT_GE(a, reported) << "round " << round;
    EXPECT_LE(a, reported + 1) << "round " << round;  // at most the commit it could not report
    EXPECT_EQ(s.getInt("b"), a);
    EXPECT_EQ(s.getFloat("c"), static_cast<float>(a));
    EXPECT_EQ(s.getString("d"), std::to_string(a));
    stored = a;
  }
}

}  // namespace
}  // namespace eng
