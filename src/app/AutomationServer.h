// AutomationServer: the JSON-lines protocol on a pair of streams. One request
// object per input line, exactly one answer object per output line, in order.
// Frames advance only when a request asks for them. Ends at end of input or
// after answering "quit".
#pragma once
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// Answers one line of input (a malformed line gets kind "syntax").
nlohmann::json answerLine(const std::string& line);
// Serves until end of input or quit; returns the process exit code.
int serveAutomation(std::istream& in, std::ostream& out);

}  // namespace app
