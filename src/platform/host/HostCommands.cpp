/*
 * Exposes the host bridge to automation as two commands, one reading the journal of sent calls and
 * one queuing a delivery. Both work through Host's static methods and keep no state of their own.
 */
#include "platform/host/HostCommands.h"

#include "platform/core/Commands.h"
#include "platform/host/Host.h"

namespace eng {
namespace {

using Json = nlohmann::json;

size_t sinceArg(const Json& req) { return static_cast<size_t>(Commands::whole(req, "since", 0, 1LL << 53, 0)); }

}  // namespace

void registerHostCommands() {
  Commands::add("host.sent", [](const Json& req) {
    size_t next = 0;
    Json messages = Json::array(), queries = Json::array();
    for (const auto& s : Host::sent(sinceArg(req), &next)) {
      if (s.query) queries.push_back(s.msg);
      else messages.push_back(Json{{"type", s.type}, {"msg", s.msg}});
    }
    // `next` counts both kinds together: since = 5 with two messages and one query after it gives
    // 8. Passing it back as `since` fetches just what is new.
    return Json{{"messages", messages}, {"queries", queries}, {"next", next}};
  });

  Commands::add("host.deliver", [](const Json& req) {
    const std::string object = Commands::str(req, "object");
    const std::string method = Commands::str(req, "method");
    const std::string text = Commands::str(req, "text");
    // Checked here because deliver() only queues: a lookup failure later reaches the log, not this
    // reply.
    if (object.empty() || method.empty()) throw CommandError("badArgument", "object and method must not be empty");
    Host::deliver(object, method, text);
    return Json::object();
  });
}

}  // namespace eng
