// The automation commands.
//
// Sections:
//   helpers          answers, objects and components by path or type, fields,
//                    text search, waiting until a condition
//   time             frames, seconds, until
//   scenes           scene, screen, load
//   objects          find, object, get, set, call, key
//   statics          static, statics.reset
//   state            time, listener, prefs.get/set/clear, log, screenshot, stats
#include "app/AutomationCommands.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <functional>
#include <map>

#include "app/GameApp.h"
#include "app/StopSignals.h"
#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Binding.h"
#include "platform/core/Commands.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {

using eng::CommandError;
using eng::Commands;
using Json = nlohmann::json;

namespace {

// Raised by the "quit" command and kept until resetAutomationQuit(); whoever runs the frames has
// to poll it through automationQuitRequested().
bool g_quit = false;
constexpr double kDefaultDt = 1.0 / 60.0;

// The common answer of the commands that advance the game (frames, seconds, until, load), so a
// client sees where the game stands after the step.
Json frameAnswer() {
  return Json{{"frame", eng::Time::frameCount()},
              {"time", eng::Time::time()},
              {"realTime", eng::Time::realTime()},
              {"scene", eng::World::sceneName()}};
}

// A stop signal ends a stepping command after the frame it arrived in.
void stopCheck() {
  // Frames that have already run are not undone; the command simply ends with an error in place of
  // its answer.
  if (StopSignals::requested()) throw CommandError("unavailable", "stopped: the game is closing on a signal");
}

// At most this many frames for one command: a stepping command always ends.
constexpr double kMaxFramesPerCommand = 10'000'000;

double dtOf(const Json& req) {
  double dt = Commands::num(req, "dt", kDefaultDt);
  // Written as !(dt >= 0) so that NaN is refused as well. Zero passes here because "frames" may
  // step without time passing; "seconds" and "until" refuse it themselves.
  if (!(dt >= 0) || dt > 1.0) throw CommandError("badArgument", "\"dt\" must be between 0 and 1 second");
  return dt;
}

eng::GameObject* objectAt(const Json& req) {
  const std::string path = Commands::str(req, "path");
  eng::GameObject* go = eng::World::find(path);
  if (!go) throw CommandError("notFound", "no object at path \"" + path + "\"");
  return go;
}

// Searches depth first, parents before children, in the order of the roots. An active match in a
// later root wins over an inactive one in an earlier root, because the inactive objects are
// searched in a second pass.
eng::Component* firstOfType(const std::string& type) {
  std::function<eng::Component*(eng::GameObject*)> walk = [&](eng::GameObject* g) -> eng::Component* {
    if (eng::Component* c = g->getComponent(type)) return c;
    for (auto& ch : g->children())
      if (eng::Component* c = walk(ch.get())) return c;
    return nullptr;
  };
  // Active objects first, as a script would find it; then inactive ones.
  for (eng::GameObject* r : eng::World::roots()) {
    std::function<eng::Component*(eng::GameObject*)> active = [&](eng::GameObject* g) -> eng::Component* {
      // An inactive object ends the search of its whole branch, since nothing below it can be
      // active in the hierarchy.
      if (!g->activeInHierarchy()) return nullptr;
      if (eng::Component* c = g->getComponent(type)) return c;
      for (auto& ch : g->children())
        if (eng::Component* c = active(ch.get())) return c;
      return nullptr;
    };
    if (eng::Component* c = active(r)) return c;
  }
  // Reached when no active object has the type, so whatever this pass finds sits on an inactive
  // object.
  for (eng::GameObject* r : eng::World::roots())
    if (eng::Component* c = walk(r)) return c;
  return nullptr;
}

// The component a request names: path + component, or component alone.
eng::Component* componentAt(const Json& req) {
  const std::string type = Commands::str(req, "component");
  // The type name is checked first, so a misspelt name is reported as an unknown type and not as a
  // component missing from the scene.
  if (!eng::Registry::get().find(type)) throw CommandError("notFound", "unknown component type " + type);
  if (req.contains("path")) {
    eng::GameObject* go = objectAt(req);
    eng::Component* c = go->getComponent(type);
    if (!c) throw CommandError("notFound", "object \"" + go->path() + "\" has no component " + type);
    return c;
  }
  eng::Component* c = firstOfType(type);
  if (!c) throw CommandError("notFound", "no component " + type + " in the loaded scenes");
  return c;
}

// Children are given as paths, not names, so a client can use them directly as the "path" of its
// next request. The scale is the local one, while "active" is the object's own switch and
// "activeInHierarchy" also depends on its parents.
Json objectInfo(eng::GameObject* go) {
  Json comps = Json::array();
  for (auto& c : go->components()) comps.push_back(c->typeName());
  Json kids = Json::array();
  for (auto& ch : go->children()) kids.push_back(ch->path());
  const auto& t = go->transform();
  return Json{{"name", go->name()},
              {"tag", go->tag()},
              {"active", go->activeSelf()},
              {"activeInHierarchy", go->activeInHierarchy()},
              {"position", eng::FieldCodec<eng::Vec3>::toJson(t.position())},
              {"rotation", eng::FieldCodec<eng::Vec3>::toJson(t.eulerAngles())},
              {"scale", eng::FieldCodec<eng::Vec3>::toJson(t.localScale())},
              {"components", comps},
              {"children", kids}};
}

// Fields of the object itself, for requests without a component.
Json getObjectField(eng::GameObject* go, const std::string& f) {
  if (f == "name") return go->name();
  if (f == "tag") return go->tag();
  if (f == "active") return go->activeSelf();
  if (f == "activeInHierarchy") return go->activeInHierarchy();
  if (f == "position") return eng::FieldCodec<eng::Vec3>::toJson(go->transform().position());
  if (f == "localPosition") return eng::FieldCodec<eng::Vec3>::toJson(go->transform().localPosition());
  if (f == "rotation") return eng::FieldCodec<eng::Vec3>::toJson(go->transform().eulerAngles());
  if (f == "scale") return eng::FieldCodec<eng::Vec3>::toJson(go->transform().localScale());
  throw CommandError("notFound", "objects have no field " + f + " (name, tag, active, position, rotation, scale)");
}

// Each value is decoded into a local variable before the setter is called, so a value of the wrong
// kind leaves the object unchanged. The codec's FieldError becomes a badArgument answer.
// "activeInHierarchy" can be read but not set, because it follows from the object and its parents.
void setObjectField(eng::GameObject* go, const std::string& f, const Json& v) {
  eng::ImmediateResolver r;
  try {
    if (f == "name") {
      std::string s;
      eng::FieldCodec<std::string>::fromJson(v, s, r);
      go->setName(s);
    } else if (f == "tag") {
      std::string s;
      eng::FieldCodec<std::string>::fromJson(v, s, r);
      go->setTag(s);
    } else if (f == "active") {
      bool b = false;
      eng::FieldCodec<bool>::fromJson(v, b, r);
      go->setActive(b);
    } else if (f == "position" || f == "localPosition" || f == "rotation" || f == "scale") {
      eng::Vec3 x;
      eng::FieldCodec<eng::Vec3>::fromJson(v, x, r);
      if (f == "position") go->transform().setPosition(x);
      else if (f == "localPosition") go->transform().setLocalPosition(x);
      else if (f == "rotation") go->transform().setEulerAngles(x);
      else go->transform().setLocalScale(x);
    } else {
      throw CommandError("notFound", "objects have no field " + f);
    }
  } catch (const eng::FieldError& e) {
    throw CommandError("badArgument", f + ": " + e.what());
  }
}

// Gives a field description or throws, so callers need no null check; a component without type
// information counts as having no such field.
const eng::FieldInfo* fieldOf(eng::Component* c, const std::string& f) {
  const eng::TypeInfo* t = c->typeInfo();
  const eng::FieldInfo* fi = t ? t->field(f) : nullptr;
  if (!fi) throw CommandError("notFound", "component " + c->typeName() + " has no field " + f);
  return fi;
}

// Text compared for find by text: case and surrounding spaces ignored.
std::string foldText(const std::string& s) {
  // Trims both ends and lowers the rest: "  Play \n" becomes "play", and text of nothing but
  // spaces becomes empty. Spaces inside the text are kept.
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return std::string();
  const size_t b = s.find_last_not_of(" \t\r\n");
  std::string out = s.substr(a, b - a + 1);
  // The cast to unsigned char is required: tolower is undefined for negative values, which the
  // bytes of UTF-8 text can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool showsText(eng::GameObject* g, const std::string& folded) {
  const auto* t = g->getComponent<eng::Text>();
  // The English text the screens are written in, or what the player reads in the language in use.
  return t && (foldText(t->text) == folded || (t->localize && foldText(t->shown()) == folded));
}

bool argsEqual(const Json& a, const Json& b) {
  // Numbers are compared by value, so an argument of 1 matches a binding that stores 1.0.
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  return a == b;
}

// Relies on the checks in "find": exactly one search key is present and it is a string. Without
// them get<std::string>() could throw a JSON error, and the last line takes it for granted that
// "component" is there.
bool findMatches(eng::GameObject* g, const Json& req, bool inactive) {
  if (req.contains("name")) return g->name() == req["name"].get<std::string>();
  if (req.contains("tag")) return g->tag() == req["tag"].get<std::string>();
  if (req.contains("onClick")) {
    const auto* b = g->getComponent<eng::Button>();
    if (!b) return false;
    const std::string want = req["onClick"].get<std::string>();
    // "find" has made sure there is one dot with text on both sides, so "Shop.Open" splits at 4
    // into the component "Shop" and the method "Open".
    const size_t dot = want.find('.');
    for (const eng::Binding& c : b->onClick)
      if (c.component == want.substr(0, dot) && c.method == want.substr(dot + 1) &&
          (!req.contains("arg") || argsEqual(c.arg, req["arg"])))
        return true;
    return false;
  }
  if (req.contains("text")) {
    // Text is looked for on the object itself and on its direct children, so a button is found by
    // the label beneath it. With "all", both the button and its label are listed.
    if (!g->getComponent<eng::RectTransform>()) return false;
    const std::string want = foldText(req["text"].get<std::string>());
    if (showsText(g, want)) return true;
    if (g->getComponent<eng::Canvas>()) return false;  // the whole screen, not a labelled object
    for (auto& ch : g->children())
      if ((inactive || ch->activeInHierarchy()) && showsText(ch.get(), want)) return true;
    return false;
  }
  return g->getComponent(req["component"].get<std::string>()) != nullptr;
}

// Appends paths depth first, parents before children. Without "all" the shared list also serves as
// the stop signal: once it holds one path, the remaining calls return at once, including those for
// later roots. Unless "inactive" is set, an inactive object hides its whole branch.
void findWalk(eng::GameObject* g, const Json& req, bool inactive, bool all, Json& out) {
  if (!inactive && !g->activeInHierarchy()) return;
  if (!all && !out.empty()) return;
  if (findMatches(g, req, inactive)) out.push_back(g->path());
  for (auto& ch : g->children()) findWalk(ch.get(), req, inactive, all, out);
}

std::string prefType(const Json& req) {
  const std::string t = Commands::str(req, "type");
  if (t != "int" && t != "float" && t != "string")
    throw CommandError("badArgument", "\"type\" must be int, float or string");
  return t;
}

// Alternates between asking the query and running one frame until the answer equals the wanted
// value or the time is used up. All arguments are checked before the first frame, so a bad request
// does not move the game.
void runUntil(const Json& req) {
  if (!req.contains("expr") || !req["expr"].is_object())
    throw CommandError("badArgument", "\"expr\" (a query object such as {\"op\":\"get\",...}) is required");
  if (!req.contains("equals")) throw CommandError("badArgument", "\"equals\" is required");
  const Json& expr = req["expr"];
  // A stepping command as the query would advance time inside the test itself, and those frames
  // would not count towards max_seconds.
  if (expr.value("op", "") == "until" || expr.value("op", "") == "frames" || expr.value("op", "") == "seconds")
    throw CommandError("badArgument", "\"expr\" must be a query, not a stepping command");
  const double maxS = Commands::num(req, "max_seconds", 10.0);
  if (!(maxS >= 0) || maxS > 36000) throw CommandError("badArgument", "\"max_seconds\" must be 0..36000 seconds");
  const double dt = dtOf(req);
  if (dt <= 0) throw CommandError("badArgument", "\"dt\" must be above 0 for until: time has to pass");
  // Bounds the work when both values are valid alone: 10 seconds at 1/60 is about 600 frames, but
  // 36000 seconds at 0.001 would be 36 million and is refused.
  if (maxS / dt > kMaxFramesPerCommand)
    throw CommandError("badArgument", "\"max_seconds\" / \"dt\" is more than 10000000 frames");
  // Which member of the query's answer is compared: "member" when given, else
  // "value", else the query's main member (time: timeScale, scene: scene, ...).
  std::string member = req.contains("member") ? Commands::str(req, "member") : std::string();
  if (member.empty()) {
    static const std::map<std::string, std::string> mainMember = {
        {"time", "timeScale"}, {"scene", "scene"},   {"listener", "volume"}, {"find", "paths"},
        {"screen", "width"},   {"object", "active"}, {"log", "lines"}};
    // Queries not in the table, such as "get" or "static", answer with "value". So {"op":"time"}
    // is compared by its timeScale unless the request names another member.
    auto it = mainMember.find(expr.value("op", ""));
    member = it != mainMember.end() ? it->second : "value";
  }
  // Runs the query through the same command table as a client's request. A failed query ends the
  // wait at once with its own error kind; it is not retried on the next frame.
  auto value = [&]() -> Json {
    Json a = Commands::run(expr);
    if (!a.value("ok", false)) throw CommandError(a.value("kind", "badArgument"), "until: " + a.value("error", ""));
    if (!a.contains(member)) throw CommandError("badArgument", "until: the answer has no member " + member);
    return a[member];
  };
  auto same = [&](const Json& v) {
    const Json& want = req["equals"];
    // The tolerance absorbs float rounding: 0.1 stored as a float reads back as about 0.1000000015
    // and still equals 0.1. Other kinds of value must match exactly.
    if (v.is_number() && want.is_number()) return std::fabs(v.get<double>() - want.get<double>()) < 1e-6;
    return v == want;
  };
  eng::Runtime* rt = eng::Runtime::current();
  double waited = 0;
  while (true) {
    // The test comes before the frame, so a value that is already right costs no time, and
    // max_seconds 0 tests exactly once. It also means the state after the last frame is still
    // tested.
    if (same(value())) return;
    // The small slack covers rounding in the sum: ten steps of 0.1 add up to slightly less than 1,
    // which would otherwise cost an eleventh frame.
    if (waited >= maxS - 1e-9) break;
    rt->frame(dt);
    stopCheck();
    // Counts the dt handed to the runtime, so the limit does not depend on the game's time scale.
    waited += dt;
  }
  throw CommandError(
      "timeout", "until: the value did not become " + req["equals"].dump() + " within " + std::to_string(maxS) + " s");
}

}  // namespace

bool automationQuitRequested() { return g_quit; }
void resetAutomationQuit() { g_quit = false; }

// Adds the handlers to the command table. A handler returns its answer as a JSON object and
// reports failure by throwing CommandError with a kind and a text. Adding a name again replaces
// its handler, which is how the window takes over some of the commands below.
void registerAutomationCommands(GameApp& app) {
  (void)app;
  Commands::add("frames", [](const Json& req) {
    const double n = Commands::num(req, "n", 1);
    // The comparison with floor refuses fractions and also NaN, which is unequal to itself.
    if (n < 0 || n > 1e6 || n != std::floor(n))
      throw CommandError("badArgument", "\"n\" must be a whole number 0..1000000");
    const double dt = dtOf(req);
    eng::Runtime* rt = eng::Runtime::current();
    for (long i = 0; i < static_cast<long>(n); ++i) {
      rt->frame(dt);
      // Checked after each frame, so a long run can end early without cutting a frame in half.
      stopCheck();
    }
    return frameAnswer();
  });
  Commands::add("seconds", [](const Json& req) {
    const double s = Commands::num(req, "s");
    if (!(s >= 0) || s > 36000) throw CommandError("badArgument", "\"s\" must be 0..36000 seconds");
    const double dt = dtOf(req);
    if (dt <= 0) throw CommandError("badArgument", "\"dt\" must be above 0 for seconds");
    if (s / dt > kMaxFramesPerCommand) throw CommandError("badArgument", "\"s\" / \"dt\" is more than 10000000 frames");
    eng::Runtime* rt = eng::Runtime::current();
    // Rounds up so that at least the requested time passes: 0.25 seconds at 0.1 is 2.5 steps and
    // runs 3 frames. The subtracted 1e-9 keeps a quotient that lands just above a whole number
    // from adding a frame.
    const long n = static_cast<long>(std::ceil(s / dt - 1e-9));
    for (long i = 0; i < n; ++i) {
      rt->frame(dt);
      stopCheck();
    }
    return frameAnswer();
  });
  Commands::add("until", [](const Json& req) {
    runUntil(req);
    return frameAnswer();
  });
  Commands::add("scene", [](const Json&) {
    Json persistent = Json::array();
    for (auto& g : eng::Runtime::current()->persistent().roots()) persistent.push_back(g->path());
    return Json{{"scene", eng::World::sceneName()}, {"index", eng::World::sceneIndex()}, {"persistent", persistent}};
  });
  Commands::add("screen", [](const Json& req) {
    // With width and height: a new screen size; canvases lay out for it at once.
    if (req.contains("width") || req.contains("height")) {
      // A side that is not given keeps its present size. Both sides are checked before setSize()
      // is called, so a bad height does not leave a new width behind.
      auto side = [&req](const char* k, int now) {
        if (!req.contains(k)) return now;
        const double v = Commands::num(req, k);
        if (v != std::floor(v) || v < 16 || v > 8192)
          throw CommandError("badArgument", std::string("\"") + k + "\" must be a whole number of pixels, 16..8192");
        return static_cast<int>(v);
      };
      eng::Screen::setSize(side("width", eng::Screen::width()), side("height", eng::Screen::height()));
    }
    return Json{{"width", eng::Screen::width()}, {"height", eng::Screen::height()}};
  });
  Commands::add("load", [](const Json& req) {
    eng::Runtime* rt = eng::Runtime::current();
    // Remembers the end of the log, so that the last line written after it can serve as the reason
    // if the load fails.
    const size_t mark = eng::Log::size();
    if (req.contains("scene")) {
      eng::World::loadScene(Commands::str(req, "scene"));
    } else if (req.contains("index")) {
      if (!req["index"].is_number()) throw CommandError("badArgument", "\"index\" must be a whole number");
      eng::World::loadScene(static_cast<int>(Commands::whole(req, "index", INT_MIN, INT_MAX, 0)));
    } else {
      throw CommandError("badArgument", "\"scene\" or \"index\" is required");
    }
    // loadScene() only requests the scene; with nothing pending afterwards the request was turned
    // down, and no frame is run.
    if (rt->pendingScene().empty()) {
      auto lines = eng::Log::lines(mark);
      throw CommandError("notFound", lines.empty() ? "no such scene" : lines.back().text);
    }
    // The name is copied before the frame that carries out the load, then compared with the scene
    // that is running afterwards. A mismatch means the scene was accepted but could not be loaded.
    const std::string want = rt->pendingScene();
    rt->frame(kDefaultDt);
    if (eng::World::sceneName() != want) {
      auto lines = eng::Log::lines(mark);
      throw CommandError("badArgument", lines.empty() ? "scene " + want + " did not load" : lines.back().text);
    }
    return frameAnswer();
  });
  Commands::add("find", [](const Json& req) {
    // Counts the search keys so that a request with none or with several is refused; name and tag
    // together count 2. They are alternatives, not filters to combine.
    int given = 0;
    for (const char* k : {"name", "tag", "component", "onClick", "text"})
      if (req.contains(k)) {
        if (!req[k].is_string()) throw CommandError("badArgument", std::string("\"") + k + "\" must be a string");
        ++given;
      }
    if (given != 1)
      throw CommandError("badArgument", "give exactly one of \"name\", \"tag\", \"component\", \"onClick\", \"text\"");
    if (req.contains("arg") && !req.contains("onClick"))
      throw CommandError("badArgument", "\"arg\" goes with \"onClick\"");
    if (req.contains("onClick")) {
      const std::string oc = req["onClick"].get<std::string>();
      const size_t dot = oc.find('.');
      // Refuses a missing dot, an empty half such as "Shop." or ".Open", and a second dot as in
      // "A.B.C". The matching code relies on this when it splits the name.
      if (dot == std::string::npos || dot == 0 || dot + 1 == oc.size() || oc.find('.', dot + 1) != std::string::npos)
        throw CommandError("badArgument", "\"onClick\" must be \"Component.method\"");
    }
    const bool all = Commands::flag(req, "all", false);
    const bool inactive = Commands::flag(req, "inactive", false);
    Json out = Json::array();
    // Finding nothing is not an error: the answer is an empty list, which lets "until" wait for an
    // object to appear or to go away.
    for (eng::GameObject* r : eng::World::roots()) findWalk(r, req, inactive, all, out);
    return Json{{"paths", out}};
  });
  Commands::add("object", [](const Json& req) { return objectInfo(objectAt(req)); });
  Commands::add("get", [](const Json& req) {
    const std::string field = Commands::str(req, "field");
    if (!req.contains("component")) return Json{{"value", getObjectField(objectAt(req), field)}};
    eng::Component* c = componentAt(req);
    // "enabled" is read from the behaviour itself and takes precedence over a registered field of
    // that name. On a component that is not a behaviour it is looked up like any other field.
    if (field == "enabled" && c->isBehaviour()) return Json{{"value", static_cast<eng::Behaviour*>(c)->enabled()}};
    return Json{{"value", fieldOf(c, field)->get(*c)}};
  });
  Commands::add("set", [](const Json& req) {
    const std::string field = Commands::str(req, "field");
    if (!req.contains("value")) throw CommandError("badArgument", "\"value\" is required");
    if (!req.contains("component")) {
      setObjectField(objectAt(req), field, req["value"]);
      return Json::object();
    }
    eng::Component* c = componentAt(req);
    if (field == "enabled" && c->isBehaviour()) {
      if (!req["value"].is_boolean()) throw CommandError("badArgument", "enabled must be true or false");
      static_cast<eng::Behaviour*>(c)->setEnabled(req["value"].get<bool>());
      return Json::object();
    }
    const eng::FieldInfo* f = fieldOf(c, field);
    eng::ImmediateResolver r;
    try {
      // The old value is read before the write because a set that throws may already have changed
      // part of the field.
      Json before = f->get(*c);
      try {
        f->set(*c, req["value"], r);
      } catch (...) {
        // Puts the old value back with a resolver of its own. A failure here is swallowed, so that
        // the throw below passes on the first error, the one that concerns the client's value.
        eng::ImmediateResolver r2;
        try {
          f->set(*c, before, r2);  // leave the field as it was
        } catch (...) {
        }
        throw;
      }
    } catch (const eng::FieldError& e) {
      throw CommandError("badArgument", c->typeName() + "." + field + ": " + e.what());
    }
    return Json::object();
  });
  Commands::add("call", [](const Json& req) {
    const std::string method = Commands::str(req, "method");
    // Stays null when "args" is absent or empty, and that null is what callMethod() receives as
    // the argument.
    Json arg;
    if (req.contains("args")) {
      if (!req["args"].is_array() || req["args"].size() > 1)
        throw CommandError("badArgument", "\"args\" must be a list of at most one value");
      if (!req["args"].empty()) arg = req["args"][0];
    }
    if (!req.contains("component")) {
      eng::GameObject* go = objectAt(req);
      // Without a component the request addresses the object itself, and a SetActive whose
      // argument is not a boolean ends in the same error as an unknown operation.
      if (method == "SetActive" && arg.is_boolean()) {
        go->setActive(arg.get<bool>());
        return Json::object();
      }
      throw CommandError("notFound", "objects only offer SetActive(bool); name a component for " + method);
    }
    eng::Component* c = componentAt(req);
    const eng::TypeInfo* t = c->typeInfo();
    // Looked up before the call so that an unknown operation answers notFound, while an argument
    // the operation cannot take answers badArgument.
    const eng::MethodInfo* m = t ? t->method(method) : nullptr;
    if (!m) throw CommandError("notFound", "component " + c->typeName() + " has no operation " + method);
    Json result;
    try {
      result = eng::callMethod(*c, method, arg);
    } catch (const eng::FieldError& e) {
      throw CommandError("badArgument", c->typeName() + "." + method + ": " + e.what());
    }
    Json out = Json::object();
    // A null result leaves "value" out, so a method that returns nothing answers with an empty
    // object.
    if (!result.is_null()) out["value"] = result;
    return out;
  });
  Commands::add("key", [](const Json& req) {
    const std::string key = Commands::str(req, "key");
    // Without "state" the key is tapped. Sending "down" and "up" as separate requests lets a
    // client run frames in between.
    const std::string state = req.contains("state") ? Commands::str(req, "state") : "press";
    if (key.empty()) throw CommandError("badArgument", "\"key\" must not be empty");
    if (state == "press") eng::Input::tapKey(key);
    else if (state == "down") eng::Input::pressKey(key);
    else if (state == "up") eng::Input::releaseKey(key);
    else throw CommandError("badArgument", "\"state\" must be press, down or up");
    return Json::object();
  });
  Commands::add("static", [](const Json& req) {
    const std::string name = Commands::str(req, "name");
    const eng::StaticField* f = eng::Registry::get().findStatic(name);
    if (!f) throw CommandError("notFound", "no static field " + name);
    if (req.contains("value")) {
      // As with "set", the earlier value is kept so that a refused one can be undone.
      Json before = f->get();
      try {
        f->set(req["value"]);
      } catch (const eng::FieldError& e) {
        f->set(before);
        throw CommandError("badArgument", name + ": " + e.what());
      }
    }
    // The field is read again after a write, so the answer shows what it now holds and not merely
    // what was sent.
    return Json{{"value", f->get()}};
  });
  Commands::add("statics.reset", [](const Json&) {
    eng::Registry::get().resetStatics();
    eng::MaterialLibrary::reset();  // paint lives on shared materials for the whole run
    return Json::object();
  });
  Commands::add("time", [](const Json& req) {
    if (req.contains("timeScale")) {
      const double s = Commands::num(req, "timeScale");
      // Refuses NaN and negative values; 0 is allowed. Without "timeScale" the command changes
      // nothing and just reports.
      if (!(s >= 0) || s > 100) throw CommandError("badArgument", "\"timeScale\" must be 0..100");
      eng::Time::setTimeScale(static_cast<float>(s));
    }
    return Json{{"timeScale", eng::Time::timeScale()},
                {"deltaTime", eng::Time::deltaTime()},
                {"frame", eng::Time::frameCount()}};
  });
  Commands::add("listener", [](const Json&) {
    return Json{{"volume", eng::AudioListener::volume()}, {"paused", eng::AudioListener::paused()}};
  });
  Commands::add("prefs.get", [](const Json& req) {
    const std::string key = Commands::str(req, "key");
    // The client has to name the type because the store is read through a separate call for each
    // kind of value.
    const std::string t = prefType(req);
    if (t == "int") return Json{{"value", eng::Prefs::getInt(key)}};
    if (t == "float") return Json{{"value", eng::Prefs::getFloat(key)}};
    return Json{{"value", eng::Prefs::getString(key)}};
  });
  Commands::add("prefs.set", [](const Json& req) {
    const std::string key = Commands::str(req, "key");
    const std::string t = prefType(req);
    if (!req.contains("value")) throw CommandError("badArgument", "\"value\" is required");
    const Json& v = req["value"];
    if (t == "int") {
      // The test looks at the JSON kind, not the value, so 3 is accepted and 3.0 is refused. A
      // number the codec itself turns down also answers badArgument, and the stored value is then
      // left alone.
      if (!v.is_number_integer()) throw CommandError("badArgument", "an int value must be a whole number");
      int i = 0;
      eng::ImmediateResolver r;
      try {
        eng::FieldCodec<int>::fromJson(v, i, r);
      } catch (const eng::FieldError& e) {
        throw CommandError("badArgument", std::string("int value: ") + e.what());
      }
      eng::Prefs::setInt(key, i);
    } else if (t == "float") {
      if (!v.is_number()) throw CommandError("badArgument", "a float value must be a number");
      float f = 0;
      eng::ImmediateResolver r;
      try {
        eng::FieldCodec<float>::fromJson(v, f, r);
      } catch (const eng::FieldError& e) {
        throw CommandError("badArgument", std::string("float value: ") + e.what());
      }
      eng::Prefs::setFloat(key, f);
    } else {
      if (!v.is_string()) throw CommandError("badArgument", "a string value must be a string");
      eng::Prefs::setString(key, v.get<std::string>());
    }
    return Json::object();
  });
  Commands::add("prefs.clear", [](const Json&) {
    eng::Prefs::store().deleteAll();
    return Json::object();
  });
  Commands::add("log", [](const Json& req) {
    const long long since = Commands::whole(req, "since", 0, 1LL << 53, 0);
    size_t next = 0;
    auto lines = eng::Log::lines(static_cast<size_t>(since), &next);
    Json out = Json::array();
    for (auto& l : lines) out.push_back(eng::Log::format(l));
    // A client passes "next" as "since" in its following request, so that it continues from where
    // this answer ended.
    return Json{{"lines", out}, {"next", next}};
  });
  // The window replaces this with the real one.
  Commands::add("screenshot", [](const Json&) -> Json {
    throw CommandError("unavailable", "screenshot needs the window; this run is headless");
  });
  Commands::add("stats", [](const Json&) -> Json {
    throw CommandError("unavailable", "stats tell what the window drew; this run is headless");
  });
  // The phone's application events. The window replaces this with one that
  // sends them as the system's events through its event pump; headless they
  // reach the game at the same place that pump hands them to.
  Commands::add("app", [](const Json& req) -> Json {
    const std::string event = Commands::str(req, "event");
    // The type is checked first because req.value() would throw a JSON error on a value that is
    // not a boolean. A request to lose the context is refused before any event is sent, so the
    // game does not see half of it.
    if (req.contains("loseContext") && !req["loseContext"].is_boolean())
      throw CommandError("badArgument", "\"loseContext\" must be true or false");
    if (req.value("loseContext", false)) throw CommandError("unavailable", "there is no GL context to lose headless");
    if (event == "background") eng::Application::enterBackground();
    else if (event == "foreground") eng::Application::enterForeground();
    else if (event == "lowMemory") eng::Application::lowMemory();
    else if (event == "back") eng::Input::tapKey("Escape");  // the back key reaches the game as Escape
    else
      throw CommandError("badArgument",
                         "\"event\" must be background, foreground, lowMemory or back, got \"" + event + "\"");
    return Json{{"background", eng::Application::inBackground()}};
  });
  Commands::add("quit", [](const Json&) {
    // Only the flag is raised here, so the command still returns its answer before anything
    // closes.
    g_quit = true;
    return Json::object();
  });
}

}  // namespace app
