// Log: the game's one log. Plain information and error lines, kept in memory in
// order (tests and the automation `log` command read them) and echoed to
// standard error. Thread-safe; lines from any thread keep their order.
#pragma once
#include <string>
#include <vector>

namespace eng {

struct LogLine {
  bool error = false;
  std::string text;
};

class Log {
 public:
  static void info(const std::string& text);
  static void error(const std::string& text);
  // Lines from index `since` on; `next` receives the index after the last one.
  static std::vector<LogLine> lines(size_t since, size_t* next = nullptr);
  static size_t size();
  // True when some line from `since` on has exactly this text.
  static bool contains(const std::string& text, size_t since = 0);
  static void clear();
  // Echo to standard error (on by default; tests may silence it).
  static void setEcho(bool on);
  // Text form used by the automation `log` command: error lines start "ERROR ".
  static std::string format(const LogLine& l) { return l.error ? "ERROR " + l.text : l.text; }
};

}  // namespace eng
