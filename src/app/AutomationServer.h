// AutomationServer: the JSON-lines protocol on a pair of streams. One request
// object per input line, exactly one answer object per output line, in order.
// Frames advance only when a request asks for them. Ends at end of input or
// after answering "quit".
#pragma once
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// Cuts a byte stream into lines. Each byte is searched for the newline once,
// however the stream arrives in pieces: a line of hundreds of megabytes read
// 64 kB at a time is scanned once, not once per read.
class LineSplitter {
 public:
  void append(const char* data, size_t n) { buf_.append(data, n); }
  // The next complete line, without its newline; false when none is complete yet.
  bool next(std::string& line);
  // At the end of the stream: the last line when it had no newline.
  bool takeRest(std::string& line);
  // Bytes searched for a newline so far (each byte counts once).
  size_t scanned() const { return scannedTotal_; }

 private:
  std::string buf_;
  size_t start_ = 0;  // the first byte of the line being read
  size_t clean_ = 0;  // bytes of it already known to hold no newline
  size_t scannedTotal_ = 0;
};

// Answers one line of input (a malformed line gets kind "syntax").
nlohmann::json answerLine(const std::string& line);
// Serves until end of input or quit; returns the process exit code.
int serveAutomation(std::istream& in, std::ostream& out);

}  // namespace app
