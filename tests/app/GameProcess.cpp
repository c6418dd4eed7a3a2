/*
 * Starts the game as a child process with its standard input and output on two pipes, and trades
 * one line of JSON for another over them. The constructor forks and keeps the parent's pipe ends;
 * the send methods write a line and readLine collects the answers in order. finish() ends the
 * child by closing its input, and the destructor kills whatever still runs.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace apptest {

GameProcess::GameProcess(std::vector<std::string> extra, const std::string& dataDir, bool headless) {
  if (dataDir.empty()) {
    char tmpl[] = "/tmp/bus-game-test-XXXXXX";
    dataDir_ = mkdtemp(tmpl);
    ownDir_ = true;
  } else {
    dataDir_ = dataDir;
  }
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 2);
    // Were the child to keep this write end, it would never see its own input end when finish()
    // closes the parent's.
    close(in[1]);
    close(out[0]);
    std::vector<std::string> args = {BUS_GAME_EXE, "--automation", "stdio", "--data-dir", dataDir_};
    if (headless) args.insert(args.begin() + 1, "--headless");
    // BUS_TEST_GL=es|desktop: the windowed runs draw with that kind of context.
    const char* gl = std::getenv("BUS_TEST_GL");
    bool glGiven = false;
    // A --gl among the extra arguments wins over the environment variable.
    for (auto& a : extra) glGiven = glGiven || a == "--gl";
    if (!headless && gl && *gl && !glGiven) {
      args.push_back("--gl");
      args.push_back(gl);
    }
    for (auto& a : extra) args.push_back(a);
    std::vector<char*> argv;
    // These pointers reach into the strings of args, so args must not change from here on.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
  }
  close(in[0]);
  // With this copy left open, read would not report the end of output after the child exits.
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  // Writing to a dead game then fails with an error that the send methods throw, instead of
  // killing the test process.
  signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (toChild_ >= 0) close(toChild_);
  if (fromChild_ >= 0) close(fromChild_);
  if (ownDir_) {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

// Bytes after the newline stay in buffer_ for the next call. The timeout applies to each wait for
// data, so a partial line starts it afresh.
std::string GameProcess::readLine() {
  for (;;) {
    auto nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    pollfd p{fromChild_, POLLIN, 0};
    if (poll(&p, 1, answerTimeoutMs_) <= 0)
      throw std::runtime_error("the game did not answer within " + std::to_string(answerTimeoutMs_ / 1000) + " s");
    char buf[4096];
    ssize_t n = read(fromChild_, buf, sizeof buf);
    if (n <= 0) throw std::runtime_error("the game closed its output");
    buffer_.append(buf, static_cast<size_t>(n));
  }
}

// Answers are matched by order alone: one left unread after sendNoWait would be returned here
// first.
nlohmann::json GameProcess::sendRaw(const std::string& line) {
  std::string l = line + "\n";
  if (write(toChild_, l.data(), l.size()) != static_cast<ssize_t>(l.size()))
    throw std::runtime_error("cannot write to the game");
  return nlohmann::json::parse(readLine());
}

nlohmann::json GameProcess::send(const nlohmann::json& request) { return sendRaw(request.dump()); }

void GameProcess::sendNoWait(const std::string& line) {
  std::string l = line + "\n";
  if (write(toChild_, l.data(), l.size()) != static_cast<ssize_t>(l.size()))
    throw std::runtime_error("cannot write to the game");
}

int GameProcess::finish() {
  close(toChild_);
  toChild_ = -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  // Tells the destructor there is nothing left to kill. A game ended by a signal yields -1.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace apptest
