#include "app/AutomationServer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "app/AutomationCommands.h"
#include "app/StopSignals.h"
#include "platform/core/Commands.h"
#include "platform/core/JsonDepth.h"

namespace app {

using Json = nlohmann::json;

Json answerLine(const std::string& line) {
  std::string why;
  Json req = eng::parseJsonBounded(line, &why);
  if (req.is_discarded()) return Json{{"ok", false}, {"error", "not a JSON line: " + why}, {"kind", "syntax"}};
  return eng::Commands::run(req);
}

bool LineSplitter::next(std::string& line) {
  const size_t from = start_ + clean_;
  const size_t nl = buf_.find('\n', from);
  scannedTotal_ += (nl == std::string::npos ? buf_.size() : nl + 1) - from;
  if (nl == std::string::npos) {
    // What was read is the start of a line: keep only that, and remember it is clean.
    if (start_ > 0) {
      buf_.erase(0, start_);
      start_ = 0;
    }
    clean_ = buf_.size();
    return false;
  }
  line.assign(buf_, start_, nl - start_);
  start_ = nl + 1;
  clean_ = 0;
  if (start_ == buf_.size()) {
    buf_.clear();
    start_ = 0;
  }
  return true;
}

bool LineSplitter::takeRest(std::string& line) {
  if (start_ >= buf_.size()) return false;
  line.assign(buf_, start_, std::string::npos);
  buf_.clear();
  start_ = clean_ = 0;
  return true;
}

namespace {
// One line of standard input, read so that a stop signal is seen while the
// game waits for the next line; false at the end of input or on a stop.
bool readStdinLine(std::string& line) {
  static LineSplitter pending;
  line.clear();
  for (;;) {
    if (pending.next(line)) return true;
    if (StopSignals::requested()) return false;
    pollfd p{0, POLLIN, 0};
    const int r = poll(&p, 1, 50);
    if (r < 0 && errno != EINTR) return false;
    if (r <= 0) continue;
    char buf[65536];
    const ssize_t n = read(0, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return pending.takeRest(line);  // end of input: a last line without its newline still counts
    pending.append(buf, static_cast<size_t>(n));
  }
}
}  // namespace

int serveAutomation(std::istream& in, std::ostream& out) {
  std::string line;
  resetAutomationQuit();
  const bool stdinLines = &in == &std::cin;
  while (!StopSignals::requested() && (stdinLines ? readStdinLine(line) : bool(std::getline(in, line)))) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Every line gets exactly one answer, a blank one too.
    Json a = line.find_first_not_of(" \t") == std::string::npos
                 ? Json{{"ok", false}, {"error", "empty line: expected one JSON object"}, {"kind", "syntax"}}
                 : answerLine(line);
    // Invalid UTF-8 in a request must not stop the answer from being written.
    out << a.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    out.flush();
    if (automationQuitRequested()) break;
  }
  return 0;
}

}  // namespace app
