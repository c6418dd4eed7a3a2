/*
 * Dispatches JSON requests through one process-wide table keyed by op name. An op must be added
 * before a request names it, or the answer is unknownOp. run looks the handler up with find and
 * turns its result or exception into the answer; the argument helpers report bad input by
 * throwing, which run catches when a handler calls them.
 */
#include "platform/core/Commands.h"

#include <cmath>

#include <mutex>

namespace eng {

using Json = nlohmann::json;

static std::map<std::string, CommandHandler>& table() {
  // Built on the first call, so add also works during static initialisation.
  static std::map<std::string, CommandHandler> t;
  return t;
}

// A second add under the same name replaces the earlier handler.
void Commands::add(const std::string& op, CommandHandler h) { table()[op] = std::move(h); }
void Commands::remove(const std::string& op) { table().erase(op); }
const CommandHandler* Commands::find(const std::string& op) {
  auto it = table().find(op);
  // Map nodes stay put, so the pointer survives adding or removing other ops.
  return it == table().end() ? nullptr : &it->second;
}

Json Commands::run(const Json& req) {
  Json answer;
  try {
    if (!req.is_object()) throw CommandError("syntax", "a request must be a JSON object");
    if (!req.contains("op") || !req["op"].is_string())
      throw CommandError("syntax", "a request needs \"op\" (a string)");
    const std::string op = req["op"].get<std::string>();
    const CommandHandler* h = find(op);
    if (!h) throw CommandError("unknownOp", "unknown op \"" + op + "\"");
    Json out = (*h)(req);
    // A non-object result is dropped for an empty object; "ok" is set last and overrides the
    // handler's own.
    answer = out.is_object() ? out : Json::object();
    answer["ok"] = true;
  } catch (const CommandError& e) {
    answer = Json{{"ok", false}, {"error", e.what()}, {"kind", e.kind}};
  } catch (const std::exception& e) {
    // CommandError is caught first to keep its kind; other standard exceptions, such as JSON type
    // errors, become badArgument.
    answer = Json{{"ok", false}, {"error", e.what()}, {"kind", "badArgument"}};
  }
  // Outside the try, so failures echo the id too.
  if (req.is_object() && req.contains("id")) answer["id"] = req["id"];
  return answer;
}

std::string Commands::str(const Json& req, const char* key) {
  if (!req.contains(key) || !req[key].is_string())
    throw CommandError("badArgument", std::string("\"") + key + "\" (a string) is required");
  return req[key].get<std::string>();
}
double Commands::num(const Json& req, const char* key) {
  if (!req.contains(key) || !req[key].is_number())
    throw CommandError("badArgument", std::string("\"") + key + "\" (a number) is required");
  return req[key].get<double>();
}
double Commands::num(const Json& req, const char* key, double def) {
  if (!req.contains(key)) return def;
  if (!req[key].is_number()) throw CommandError("badArgument", std::string("\"") + key + "\" must be a number");
  return req[key].get<double>();
}
long long Commands::whole(const Json& req, const char* key, long long lo, long long hi, long long def) {
  if (!req.contains(key)) return def;
  const Json& v = req[key];
  const std::string range = " from " + std::to_string(lo) + " to " + std::to_string(hi);
  if (!v.is_number()) throw CommandError("badArgument", std::string("\"") + key + "\" must be a whole number" + range);
  const double d = v.get<double>();
  // Negating the range test also rejects NaN. With 0 to 10, 3.0 gives 3, while 2.5 differs from
  // its floor and throws.
  if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) || d != std::floor(d))
    throw CommandError("badArgument",
                       std::string("\"") + key + "\" must be a whole number" + range + ", not " + v.dump());
  return static_cast<long long>(d);
}
bool Commands::flag(const Json& req, const char* key, bool def) {
  if (!req.contains(key)) return def;
  if (!req[key].is_boolean()) throw CommandError("badArgument", std::string("\"") + key + "\" must be true or false");
  return req[key].get<bool>();
}

}  // namespace eng
