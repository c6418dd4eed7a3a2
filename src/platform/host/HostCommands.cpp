/*
 * Registers handlers that turn a JSON request into a call on Host or on the simulated SDK and
 * build the JSON reply. Bad arguments and refused actions leave as CommandError with a code and a
 * text. The handlers keep no state of their own; those that need the SDK fetch it anew on each
 * request, so it may be replaced between two of them.
 */
#include "platform/host/HostCommands.h"

#include "platform/core/Commands.h"
#include "platform/host/Host.h"
#include "platform/host/SimHost.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// Gives a reference that is never null, so handlers can use it without a check; without an SDK it
// throws.
SimHost& sim() {
  SimHost* s = SimHost::current();
  if (!s) throw CommandError("unavailable", "the simulated native SDK is not running (--host none)");
  return *s;
}

size_t sinceArg(const Json& req) {
  return static_cast<size_t>(Commands::whole(req, "since", 0, 1LL << 53, 0));
}

}  // namespace

void registerHostCommands() {
  Commands::add("host.sent", [](const Json& req) {
    size_t next = 0;
    Json messages = Json::array(), queries = Json::array();
    // Both lists share one numbering, and `next` covers both. A fresh journal with a message, a
    // query and a message gives two messages, one query and next 3; sending 3 as `since` then
    // returns only later calls.
    for (const auto& s : Host::sent(sinceArg(req), &next)) {
      if (s.query) queries.push_back(s.msg);
      else messages.push_back(Json{{"type", s.type}, {"msg", s.msg}});
    }
    return Json{{"messages", messages}, {"queries", queries}, {"next", next}};
  });

  Commands::add("host.deliver", [](const Json& req) {
    const std::string object = Commands::str(req, "object");
    const std::string method = Commands::str(req, "method");
    const std::string text = Commands::str(req, "text");
    if (object.empty() || method.empty()) throw CommandError("badArgument", "object and method must not be empty");
    Host::deliver(object, method, text);
    // The empty reply means queued. Whether the object exists is found out later, and a miss shows
    // only in the log.
    return Json::object();
  });

  Commands::add("host.config", [](const Json& req) {
    Json settings = Json::object();
    // "op" and "id" belong to the request itself; every other key is handed to configure as a
    // setting.
    for (auto it = req.begin(); it != req.end(); ++it)
      if (it.key() != "op" && it.key() != "id") settings[it.key()] = it.value();
    std::string why;
    if (!sim().configure(settings, &why)) throw CommandError("badArgument", why);
    return Json{{"settings", sim().settings().toJson()}};
  });

  Commands::add("host.video", [](const Json& req) {
    // The type is checked before get<bool>, which would throw a JSON error instead of a
    // CommandError. It also comes before sim(), so a malformed request answers badArgument even
    // without an SDK.
    if (!req.contains("reward") || !req["reward"].is_boolean())
      throw CommandError("badArgument", "host.video needs \"reward\": true or false");
    if (!sim().finishVideo(req["reward"].get<bool>()))
      throw CommandError("unavailable", "no simulated video is playing");
    return Json::object();
  });

  Commands::add("host.close", [](const Json&) {
    if (!sim().closeTop()) throw CommandError("unavailable", "the simulated SDK shows nothing to close");
    return Json::object();
  });

  Commands::add("host.exit", [](const Json& req) {
    if (!req.contains("confirm") || !req["confirm"].is_boolean())
      throw CommandError("badArgument", "host.exit needs \"confirm\": true or false");
    if (!sim().answerExit(req["confirm"].get<bool>()))
      throw CommandError("unavailable", "the simulated SDK shows no exit confirmation");
    return Json::object();
  });

  Commands::add("host.state", [](const Json&) { return Json{{"state", sim().state()}}; });
}

}  // namespace eng
