/*
 * A level's objects are either built with its root or put off until they are needed. For a
 * deferred level, answer() leaves an inactive root whose LevelContent component stores the
 * builder's name and parameters; ensureBuilt() later parses these, runs that builder and hangs the
 * result under the root. KeptAnswers keeps finished trees by builder and parameters, guarded by
 * one mutex, so that a repeated request can share a tree.
 */
#include "world/LevelContent.h"

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "world/LevelJson.h"

namespace world {

// A null root, or one without the component, has nothing waiting and gives false.
bool LevelContent::pending(const eng::GameObject* root) {
  if (!root) return false;
  const auto* lc = root->getComponent<LevelContent>();
  return lc && !lc->built;
}

bool LevelContent::ensureBuilt(eng::GameObject* root) {
  if (!root) return false;
  auto* lc = root->getComponent<LevelContent>();
  // True here means there is nothing left to attempt: the root has no deferred content, or an
  // earlier call has already taken its one try.
  if (!lc || lc->built) return true;
  lc->built = true;  // once, even when it fails: a broken level is reported once
  const std::string label = root->path() + " (" + lc->builder + ")";
  const eng::KeptSceneBuilder* b = eng::Registry::get().findBuilder(lc->builder);
  eng::Scene* scene = root->scene();
  if (!b || !scene) {
    eng::Log::error(label + ": " + (b ? "the level root is in no scene" : "no such scene builder"));
    return false;
  }
  try {
    std::string why;
    const nlohmann::json params = eng::parseJsonBounded(lc->params, &why);
    // The parser reports bad text through a discarded value, which is turned into an exception so
    // that it is logged by the same handler as a builder's failure.
    if (params.is_discarded()) throw std::runtime_error("params: not valid JSON: " + why);
    // Holding the shared pointer keeps the tree alive while its entries are built, even if the
    // cache drops it meanwhile.
    const std::shared_ptr<const nlohmann::json> entries = (*b)(params);
    if (!entries) throw std::runtime_error("the builder made nothing");
    const eng::Runtime* rt = eng::Runtime::current();
    const std::filesystem::path dir = rt ? rt->assetDir() : std::filesystem::path(BUS_DEFAULT_ASSET_DIR);
    eng::SceneLoader::buildEntries(dir, *entries, *scene, root, label);
  } catch (const std::exception& e) {
    eng::Log::error(label + ": " + e.what());
    return false;
  }
  return true;
}

void LevelContent::bind(eng::Registry& reg) {
  reg.type<LevelContent>("LevelContent")
      .field("builder", &LevelContent::builder)
      .field("params", &LevelContent::params)
      .field("built", &LevelContent::built);
}

LevelContent::Request LevelContent::request(const nlohmann::json& params, std::initializer_list<const char*> parts) {
  Request r;
  if (params.contains("deferred")) {
    if (!params["deferred"].is_boolean()) throw std::runtime_error("params.deferred: expected true or false");
    r.deferred = params["deferred"].get<bool>();
  }
  if (params.contains("part")) {
    bool known = false;
    std::string names;
    size_t i = 0;
    for (const char* p : parts) {
      known = known || (params["part"].is_string() && params["part"] == p);
      // Joins the quoted names for the message: three parts a, b, c read "a", "b" or "c", and two
      // parts are joined by "or" alone.
      names += (i == 0 ? "" : i + 1 == parts.size() ? " or " : ", ") + ("\"" + std::string(p) + "\"");
      ++i;
    }
    if (!known) throw std::runtime_error("params.part: expected " + names);
    r.part = params["part"].get<std::string>();
  }
  return r;
}

nlohmann::json LevelContent::answer(const Request& req, const std::string& builder, const nlohmann::json& params,
                                    nlohmann::json root, nlohmann::json start,
                                    const std::function<nlohmann::json()>& content) {
  // The root and start point already exist when this part is asked for, so the bare content is
  // returned without them.
  if (req.part == "content") return lj::batched(content());
  root["active"] = false;
  if (req.deferred) {
    // The root and its start point now; the rest when the level is played.
    nlohmann::json rest = params;
    // The stored parameters ask for the content alone: {"deferred":true,"level":3} is saved as
    // {"level":3,"part":"content"}.
    rest.erase("deferred");
    rest["part"] = "content";
    lj::addComponent(root, nlohmann::json{{"type", "LevelContent"}, {"builder", builder}, {"params", rest.dump()}});
    if (!start.is_null()) lj::addChild(root, std::move(start));
    return root;
  }
  if (!start.is_null()) lj::addChild(root, std::move(start));
  for (auto& c : lj::batched(content())) lj::addChild(root, std::move(c));
  return root;
}

// ------------------------------------------------------------ kept answers

namespace {

// Owning `def` keeps its address from being reused by a newer definition, so comparing pointers is
// enough to tell whether the tree is current.
struct KeptAnswer {
  std::shared_ptr<const void> def;  // what it was made of: current while the definition is the kept one
  std::shared_ptr<const nlohmann::json> tree;
  bool whole = false;
};

// The mutex guards both containers, and each key in `wholes` also has an entry in `answers`.
struct AnswerCache {
  std::mutex m;
  std::map<std::string, KeptAnswer> answers;
  std::list<std::string> wholes;  // the keys of the whole levels kept, the latest asked first
};

AnswerCache& answerCache() {
  static AnswerCache& c = *new AnswerCache;  // alive for objects made at exit
  return c;
}

}  // namespace

std::shared_ptr<const nlohmann::json> KeptAnswers::get(const std::string& builder, const nlohmann::json& params,
                                                       std::shared_ptr<const void> def, bool whole,
                                                       const std::function<nlohmann::json()>& make) {
  AnswerCache& c = answerCache();
  // Object keys are dumped in sorted order, so equal parameters give the same key however they
  // were put together.
  const std::string key = builder + "\n" + params.dump();
  {
    std::lock_guard<std::mutex> lock(c.m);
    auto it = c.answers.find(key);
    if (it != c.answers.end() && it->second.def == def) {
      // Moves a whole level to the front, so that the one unasked for longest is dropped first.
      if (auto w = std::find(c.wholes.begin(), c.wholes.end(), key); w != c.wholes.end())
        c.wholes.splice(c.wholes.begin(), c.wholes, w);
      return it->second.tree;
    }
  }
  // Made with the lock released, so a slow build holds up no other request and `make` may itself
  // call get(). Two threads that miss together may both build; the later one to store replaces the
  // other's tree.
  auto tree = std::make_shared<const nlohmann::json>(make());
  std::lock_guard<std::mutex> lock(c.m);
  c.answers.insert_or_assign(key, KeptAnswer{std::move(def), tree, whole});
  // Clears the old place first, so a key is listed once at most, and not at all if its answer is
  // no longer whole.
  c.wholes.remove(key);
  if (whole) {
    c.wholes.push_front(key);
    while (c.wholes.size() > kWholeLevels) {
      // Callers that still hold the dropped tree keep it through their own shared pointer.
      c.answers.erase(c.wholes.back());
      c.wholes.pop_back();
    }
  }
  return tree;
}

void KeptAnswers::forget() {
  AnswerCache& c = answerCache();
  std::lock_guard<std::mutex> lock(c.m);
  c.answers.clear();
  c.wholes.clear();
}

size_t KeptAnswers::size(bool whole) {
  AnswerCache& c = answerCache();
  std::lock_guard<std::mutex> lock(c.m);
  // The difference counts the partial answers, which relies on every listed whole key being in the
  // map.
  return whole ? c.wholes.size() : c.answers.size() - c.wholes.size();
}

}  // namespace world
