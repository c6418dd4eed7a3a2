#include "app/AutomationServer.h"

#include <iostream>

#include "app/AutomationCommands.h"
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

int serveAutomation(std::istream& in, std::ostream& out) {
  std::string line;
  resetAutomationQuit();
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    Json a = answerLine(line);
    // Invalid UTF-8 in a request must not stop the answer from being written.
    out << a.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    out.flush();
    if (automationQuitRequested()) break;
  }
  return 0;
}

}  // namespace app
