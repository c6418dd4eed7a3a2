// GameProcess: runs bus-game as a child process with --automation stdio and
// talks to it through JSON lines, as an outside test tool would.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace apptest {

class GameProcess {
 public:
  // Extra arguments after "[--headless] --automation stdio --data-dir DIR";
  // a windowed run without its own --gl gets "--gl $BUS_TEST_GL" when that is set.
  explicit GameProcess(std::vector<std::string> extraArgs = {}, const std::string& dataDir = "", bool headless = true);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  GameProcess(GameProcess&& o) noexcept
      : pid_(o.pid_),
        toChild_(o.toChild_),
        fromChild_(o.fromChild_),
        buffer_(std::move(o.buffer_)),
        dataDir_(std::move(o.dataDir_)),
        ownDir_(o.ownDir_),
        answerTimeoutMs_(o.answerTimeoutMs_) {
    o.pid_ = -1;
    o.toChild_ = o.fromChild_ = -1;
    o.ownDir_ = false;
  }
  nlohmann::json send(const nlohmann::json& request);
  // Sends raw text (may be malformed) and reads one answer line.
  nlohmann::json sendRaw(const std::string& line);
  // Sends a line without reading its answer.
  void sendNoWait(const std::string& line);
  // The process was reaped by the caller: nothing left to wait for or kill.
  void forget() { pid_ = -1; }
  // Closes the game's input and waits; returns its exit status.
  int finish();
  const std::string& dataDir() const { return dataDir_; }
  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // How long an answer may take before send() throws (default 120 s).
  void setAnswerTimeout(int seconds) { answerTimeoutMs_ = seconds * 1000; }

 private:
  std::string readLine();
  pid_t pid_ = -1;
  int toChild_ = -1, fromChild_ = -1;
  std::string buffer_;
  std::string dataDir_;
  bool ownDir_ = false;
  int answerTimeoutMs_ = 120000;
};

}  // namespace apptest
