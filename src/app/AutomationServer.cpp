#include "app/AutomationServer.h"

#include <iostream>

#include "app/AutomationCommands.h"
#include "platform/core/Commands.h"

namespace app {

using Json = nlohmann::json;

Json answerLine(const std::string& line) {
  Json req;
  try {
    req = Json::parse(line);
  } catch (const std::exception& e) {
    std::string why = e.what();
    return Json{{"ok", false}, {"error", "not a JSON line: " + why}, {"kind", "syntax"}};
  }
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
