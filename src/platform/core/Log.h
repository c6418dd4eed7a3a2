// Log: the game's one log. Plain information and error lines, kept in memory in
// order (tests and the automation `log` command read them) and echoed to
// standard error. Thread-safe; lines from any thread keep their order.
//
// Lines are numbered from the start of the program. Memory holds the latest
// kKeep lines and at most kKeepBytes of text: older ones are dropped, and their numbers are never reused, so a
// reader that asks from a dropped number gets the oldest lines kept; clear()
// drops every line but keeps the numbering. A line longer than kMaxLine bytes
// is kept (and echoed) cut, with its length.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

struct LogLine {
  bool error = false;
  std::string text;
};

class Log {
 public:
  static constexpr size_t kKeep = 20000;
  static constexpr size_t kKeepBytes = 8u << 20;
  static constexpr size_t kMaxLine = 16u << 10;
  static void info(std::string text);
  static void error(std::string text);
  // An information line the echo collapses while it repeats (see above).
  static void status(std::string text);
  // Lines from number `since` on; `next` receives the number after the last one.
  static std::vector<LogLine> lines(size_t since, size_t* next = nullptr);
  // The number the next line gets (every line written so far).
  static size_t size();
  // The number of the oldest line still kept.
  static size_t first();
  // True when some line from `since` on has exactly this text.
  static bool contains(const std::string& text, size_t since = 0);
  static void clear();
  // Echo to standard error (on by default; tests may silence it).
  static void setEcho(bool on);
  // Where the echo writes its lines (each without its newline; error lines
  // start "ERROR "); null: standard error (the system log on a phone). Tests
  // catch the echo with it.
  static void setEchoSink(void (*sink)(const std::string& line));
  // Prints the count of a status line's repeats not printed yet; the program's
  // end does it too.
  static void flushEcho();
  // `text` when it has at most `max` bytes; otherwise its first bytes up to
  // `max` (not splitting a UTF-8 character) followed by "… (N bytes)".
  static std::string clip(const std::string& text, size_t max);
  // Text form used by the automation `log` command: error lines start "ERROR ".
  static std::string format(const LogLine& l) { return l.error ? "ERROR " + l.text : l.text; }
};

}  // namespace eng
