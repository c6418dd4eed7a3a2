// Commands: the table of automation operations ("op" of a JSON line) and their
// handlers. The automation server in the app answers each line through it;
// subsystems add their own operations (click, drive, host.*, screenshot) when
// they are set up. A handler gets the whole request object and returns the
// members of the answer (without "ok"); it reports failure by throwing
// CommandError with one of the protocol's kinds.
#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

struct CommandError : std::runtime_error {
  // kind: syntax, unknownOp, badArgument, notFound, notInteractable, timeout, unavailable
  CommandError(std::string kind, const std::string& msg) : std::runtime_error(msg), kind(std::move(kind)) {}
  std::string kind;
};

using CommandHandler = std::function<nlohmann::json(const nlohmann::json& request)>;

class Commands {
 public:
  static void add(const std::string& op, CommandHandler h);
  static void remove(const std::string& op);
  static const CommandHandler* find(const std::string& op);
  // Runs one request object; always answers {"ok": true, ...} or {"ok": false, "error", "kind"}.
  static nlohmann::json run(const nlohmann::json& request);

  // Argument helpers that throw CommandError("badArgument", ...) with a clear line.
  static std::string str(const nlohmann::json& req, const char* key);
  static double num(const nlohmann::json& req, const char* key);
  static double num(const nlohmann::json& req, const char* key, double def);
  static bool flag(const nlohmann::json& req, const char* key, bool def);
  // A whole number from lo to hi (def when missing); anything else, also a
  // number too large to convert, is badArgument.
  static long long whole(const nlohmann::json& req, const char* key, long long lo, long long hi, long long def);
};

}  // namespace eng
