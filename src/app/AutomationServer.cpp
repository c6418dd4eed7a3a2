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

namespace {
// One line of standard input, read so that a stop signal is seen while the
// game waits for the next line; false at the end of input or on a stop.
bool readStdinLine(std::string& line) {
  static std::string pending;
  line.clear();
  for (;;) {
    const size_t nl = pending.find('\n');
    if (nl != std::string::npos) {
      line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      return true;
    }
    if (StopSignals::requested()) return false;
    pollfd p{0, POLLIN, 0};
    const int r = poll(&p, 1, 50);
    if (r < 0 && errno != EINTR) return false;
    if (r <= 0) continue;
    char buf[65536];
    const ssize_t n = read(0, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {  // end of input: a last line without its newline still counts
      if (pending.empty()) return false;
      line.swap(pending);
      return true;
    }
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
