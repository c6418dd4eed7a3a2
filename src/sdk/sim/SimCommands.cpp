/*
 * Registers the commands that drive the simulated SDK from outside. Each handler looks up the
 * current SimHost when it runs, so registration may come before setupHost, and a missing simulator
 * or a request it cannot meet becomes a CommandError.
 */
#include "sdk/sim/SimCommands.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Commands.h"
#include "sdk/sim/SimHost.h"

namespace eng {
namespace {

using Json = nlohmann::json;

SimHost& sim() {
  SimHost* s = SimHost::current();
  if (!s) throw CommandError("unavailable", "the simulated native SDK is not running (--host none)");
  return *s;
}

}  // namespace

void registerSimCommands() {
  Commands::add("host.config", [](const Json& req) {
    Json settings = Json::object();
    // "op" and "id" belong to the request itself; the other keys become settings, so
    // {"op":"host.config","id":7,"x":1} passes on {"x":1}.
    for (auto it = req.begin(); it != req.end(); ++it)
      if (it.key() != "op" && it.key() != "id") settings[it.key()] = it.value();
    std::string why;
    if (!sim().configure(settings, &why)) throw CommandError("badArgument", why);
    return Json{{"settings", sim().settings().toJson()}};
  });

  Commands::add("host.video", [](const Json& req) {
    // contains() must come first, since operator[] on a const object needs the key to exist; the
    // type test keeps get<bool>() from throwing its own error.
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
    // False here means that no confirmation was open, not that the exit was declined.
    if (!sim().answerExit(req["confirm"].get<bool>()))
      throw CommandError("unavailable", "the simulated SDK shows no exit confirmation");
    return Json::object();
  });

  Commands::add("host.state", [](const Json&) { return Json{{"state", sim().state()}}; });
}

}  // namespace eng
