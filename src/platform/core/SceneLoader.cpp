// SceneLoader: scene files into objects.
//
// Objects are made straight from the kept trees of the files (see parsedFile):
// nothing of a file is copied. A template placement becomes a Layer (its
// overrides, root fields, added components and children); while its copy is
// made, each object carries a Cursor per layer around it that tells which of
// that layer's overrides reach it or its children, and an object's members
// are read from its entry with the matching overrides laid over them, the
// innermost placement first, so that the outer files win.
//
// Sections:
//   references       LoadResolver: object paths resolved once the tree is built
//   helpers          joinPath, object fields, splitPath
//   layers           Override, Layer, Cursor, Member (a member as the layers leave it)
//   Builder          build (entries, builders), place (templates and repeats),
//                    objectsOf, rootsOf (counts of a template), makeObject
//   file cache       parsed files kept by path, parseFile
//   SceneLoader      sceneExists, readBuildOrder, build
#include "platform/core/SceneLoader.h"

#include <sys/stat.h>
#include <algorithm>
#include <deque>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoaderJson.h"
#include "platform/core/SceneTemplate.h"
#include "platform/core/World.h"

namespace eng {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Where a value set by a placement was written: the placing file and the
// override's key, or the template reference and the root field it set. Its
// text is put together only for a message.
struct Origin {
  const std::string* file;
  const std::string* key = nullptr;  // an override's key; null: a root field
  const char* refKey = nullptr;
  const std::string* ref = nullptr;
  const char* field = nullptr;
  std::string text() const {
    if (key) return *file + ": override \"" + *key + "\"";
    return *file + ": " + refKey + " \"" + *ref + "\": \"" + field + "\"";
  }
};

// Collects references while a tree is built and resolves them once it is
// complete. What a failing reference names (file, object, field) is put
// together only when one fails.
class LoadResolver : public RefResolver {
 public:
  explicit LoadResolver(Scene& scene) : scene_(scene) {}
  void object(const std::string& path, std::function<void(GameObject*)> assign) override {
    pending_.push_back({path, holder_, file_, origin_, type_, field_, std::move(assign)});
  }
  // The field being set: on holder, written in `file` or set by a placement (origin).
  void setContext(GameObject* holder, const std::string* file, const Origin* origin, const std::string* type,
                  const std::string* field) {
    holder_ = holder;
    file_ = file;
    origin_ = origin;
    type_ = type;
    field_ = field;
  }
  GameObject* lookup(const std::string& path, GameObject* holder) const {
    if (path == ".") return holder;
    if (path.rfind("./", 0) == 0) return holder ? holder->findChild(path.substr(2)) : nullptr;
    if (path.rfind("../", 0) == 0) {
      GameObject* base = holder ? holder->parent() : nullptr;
      std::string rest = path.substr(3);
      while (rest.rfind("../", 0) == 0 && base) {
        base = base->parent();
        rest = rest.substr(3);
      }
      if (!base) return nullptr;
      return rest.empty() ? base : base->findChild(rest);
    }
    if (GameObject* g = scene_.find(path)) return g;
    return World::find(path);  // the persistent objects, or the loaded scene for prefabs
  }
  void resolveAll() {
    for (auto& p : pending_) {
      try {
        p.assign(lookup(p.path, p.holder));
      } catch (const FieldError& e) {
        std::string where = (p.origin ? p.origin->text()
                             : p.file ? *p.file
                                      : std::string("?")) +
                            ": object " + (p.holder ? p.holder->path() : "?");
        if (p.type && p.field) where += ": field " + *p.type + "." + *p.field;
        throw SceneLoader::Error(where + ": " + e.what());
      }
    }
    pending_.clear();
  }

 private:
  struct Pending {
    std::string path;
    GameObject* holder;
    const std::string* file;
    const Origin* origin;
    const std::string* type;
    const std::string* field;
    std::function<void(GameObject*)> assign;
  };
  Scene& scene_;
  GameObject* holder_ = nullptr;
  const std::string* file_ = nullptr;
  const Origin* origin_ = nullptr;
  const std::string* type_ = nullptr;
  const std::string* field_ = nullptr;
  std::vector<Pending> pending_;
};

// The members a template placement may carry besides its file reference.
const char* const kPlacementKeys[] = {"template",   "include",  "repeat",   "name",  "tag",
                                      "active",     "position", "rotation", "scale", "overrides",
                                      "components", "children", "comment"};
// An object's own fields, in the order they are kept below (Member arrays).
const char* const kRootFields[] = {"name", "tag", "active", "position", "rotation", "scale"};
constexpr int kName = 0, kTag = 1, kActive = 2, kPosition = 3, kRotation = 4, kScale = 5, kFieldCount = 6;

int objectField(const std::string& key) {
  switch (key.size()) {  // read for every member of every entry
    case 3: return key == "tag" ? kTag : -1;
    case 4: return key == "name" ? kName : -1;
    case 5: return key == "scale" ? kScale : -1;
    case 6: return key == "active" ? kActive : -1;
    case 8: return key == "position" ? kPosition : key == "rotation" ? kRotation : -1;
    default: return -1;
  }
}

std::string joinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// "a/b[1]" as steps of names and which of the same-named siblings (from 0).
using Steps = std::vector<std::pair<std::string, size_t>>;
Steps splitPath(const std::string& path) {
  Steps steps;
  if (path.empty()) return steps;
  for (size_t s = 0;;) {
    const size_t slash = path.find('/', s);
    std::string seg = path.substr(s, slash == std::string::npos ? std::string::npos : slash - s);
    size_t k = 0;
    if (!seg.empty() && seg.back() == ']') {
      const size_t lb = seg.rfind('[');
      if (lb != std::string::npos) {
        k = static_cast<size_t>(std::atol(seg.c_str() + lb + 1));
        seg.resize(lb);
      }
    }
    steps.emplace_back(std::move(seg), k);
    if (slash == std::string::npos) break;
    s = slash + 1;
  }
  return steps;
}

// One override of a placement, its key read once for all the copies.
struct OverrideRule {
  const std::string* key;  // as written (in the placing entry)
  Steps steps;             // the object below the template's root (several roots: from a root's name)
  scenetpl::OverrideKey k;
  const Origin* origin = nullptr;  // named by a bad value
};

// One override in one copy: its value (substituted for a repeated copy) and
// how far down the copy's objects it got.
struct Override {
  const OverrideRule* rule;
  const Json* value;
  bool reached = false;
  size_t depth = 0;   // steps matched so far
  std::string under;  // the object the last matched step reached, for the message
};

// One copy of a placed template.
struct Layer {
  const std::string* file = nullptr;  // the placing file's label
  std::string ref;                    // the template file
  const char* refKey = "template";
  std::vector<Override> overrides;       // in key order, as they are applied
  Json substituted;                      // the placement's members for this copy, when repeated
  const Json* fields[kFieldCount] = {};  // root fields set by the placement
  const Origin* fieldOrigin[kFieldCount] = {};
  const Json* components = nullptr;  // added to the root
  const Json* children = nullptr;    // made below the root, after the template's own
  std::string where;                 // the copy's place in the scene, for messages
};

// Where an object stands in one layer: the overrides aimed below it, and the
// names of its children made so far (for "name[k]").
struct Cursor {
  Layer* layer;
  size_t depth;  // steps of the override paths the objects above this one matched
  std::vector<Override*> below;
  std::vector<std::string> kids;
};

// A member of an entry as the layers leave it: the entry's own value or a
// placement's, with the file or override it came from (null: the entry's file).
struct Member {
  const Json* v = nullptr;
  const Origin* origin = nullptr;
  bool own = false;  // v is a copy changed by an override's steps into it
};

// A component field override reaching one of an object's components.
struct ComponentOverride {
  size_t component;  // index among the object's components (entry's, then added by placements)
  const Override* o;
  const Layer* layer;
};

constexpr size_t kMaxObjects = 200000;
size_t capped(size_t v) { return std::min(v, kMaxObjects + 1); }
size_t cappedMul(size_t a, size_t b) { return a != 0 && b > (kMaxObjects + 1) / a ? kMaxObjects + 1 : capped(a * b); }

struct Builder {
  Builder(fs::path dir, Scene& s, LoadResolver& r) : assetDir(std::move(dir)), scene(s), resolver(r) {}
  fs::path assetDir;
  Scene& scene;
  LoadResolver& resolver;
  int depth = 0;
  std::vector<std::string> templateStack;              // the template files being made, outermost first
  size_t objects = 0;                                  // objects made so far
  std::deque<std::string> texts;                       // file labels, alive until the references resolve
  std::deque<Origin> origins;                          // where placements' values were written, as long
  std::vector<std::shared_ptr<const Json>> outputs;    // what builders made, as long (entries and keys point into it)
  std::deque<Json> scratch;                            // values changed by steps into them, while their object is made
  std::unordered_map<std::string, const Json*> files;  // the files read by this load, by reference
  std::unordered_map<const Json*, std::shared_ptr<const Json>>
      builderOutputs;                                    // builders at a template's top, run once
  std::unordered_map<const Json*, size_t> objectCounts;  // objects of the templates counted by this load
  std::unordered_map<const Json*, size_t> roots;         // and their root objects
  std::unordered_set<const Json*> counting;              // trees being counted (a cycle is reported when built)

  const std::string* keep(std::string s) { return &texts.emplace_back(std::move(s)); }

  // Must not return: callers go on to use the value they have just checked, such as a looked-up
  // builder or type, without an else branch.
  [[noreturn]] void fail(const std::string& file, const std::string& objPath, const std::string& what) {
    throw SceneLoader::Error(file + ": " + (objPath.empty() ? std::string() : "object " + objPath + ": ") + what);
  }

  struct Depth {
    int& d;
    explicit Depth(int& x) : d(x) { ++d; }
    ~Depth() { --d; }
  };

  static std::string pathOf(GameObject* parent) { return parent ? parent->path() : std::string(); }

  // A file of the assets by its reference; checked on disk once per load.
  const Json& readFile(const std::string& ref) {
    auto it = files.find(ref);
    if (it != files.end()) return *it->second;
    const Json& j = SceneLoader::parsedFile(assetDir / ref);
    files.emplace(ref, &j);
    return j;
  }

  // The entries a builder makes of entry e (a builder at a template's top is run once).
  // A builder may answer with a tree it keeps: the objects are made from it as it stands.
  std::shared_ptr<const Json> runBuilder(const Json& e, const std::string& file, GameObject* parent) {
    if (!e["builder"].is_string()) fail(file, pathOf(parent), "\"builder\" must be a name");
    const std::string bname = e["builder"].get<std::string>();
    const KeptSceneBuilder* b = Registry::get().findBuilder(bname);
    if (!b) fail(file, pathOf(parent), "unknown builder " + bname);
    try {
      std::shared_ptr<const Json> out = (*b)(e.contains("params") ? e["params"] : Json::object());
      if (!out) throw std::runtime_error("made nothing");
      return out;
    } catch (const std::exception& ex) {
      fail(file, pathOf(parent), "builder " + bname + ": " + ex.what());
    }
  }

  // ---- counts: the objects and the root objects a template makes ----

  static const Json& topOf(const Json& kept) {
    return kept.is_object() && kept.contains("objects") ? kept["objects"] : kept;
  }

  size_t objectsOfList(const Json& sub) {
    if (!sub.is_array()) return objectsOfEntry(sub);
    size_t n = 0;
    for (const Json& e : sub) n = capped(n + objectsOfEntry(e));
    return n;
  }

  // The top of the template a placement names, and how many copies it asks
  // for; null for a placement that is wrong (it counts as one here, and
  // building it reports it).
  const Json* placedTemplate(const Json& e, size_t& copies) {
    const Json& r = e.contains("template") ? e["template"] : e["include"];
    if (!r.is_string()) return nullptr;
    copies = 1;
    if (e.contains("repeat")) {
      const Json& n = e["repeat"];
      if (!n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() > 10000) return nullptr;
      copies = static_cast<size_t>(n.get<long long>());
    }
    const std::string ref = r.get<std::string>();
    if (ref.find("..") != std::string::npos || ref.empty() || ref[0] == '/') return nullptr;
    try {
      return &topOf(readFile(ref));
    } catch (const SceneLoader::Error&) {
      return nullptr;
    }
  }

  // The objects one copy of a template makes (counted once per load).
  size_t objectsOfTemplate(const Json& sub) {
    auto it = objectCounts.find(&sub);
    if (it != objectCounts.end()) return it->second;
    if (!counting.insert(&sub).second) return 1;  // a cycle: reported when it is built
    const size_t n = objectsOfList(sub);
    counting.erase(&sub);
    objectCounts.emplace(&sub, n);
    return n;
  }

  // Wrong entries count as one object here; building them reports them. What
  // a builder makes counts as it is made.
  size_t objectsOfEntry(const Json& e) {
    if (!e.is_object()) return 1;
    if (e.contains("include") || e.contains("template")) {
      size_t copies = 1;
      const Json* top = placedTemplate(e, copies);
      if (!top) return 1;
      size_t perCopy = 0;
      try {
        perCopy = objectsOfTemplate(*top);
      } catch (const SceneLoader::Error&) {
        return 1;
      }
      if (e.contains("children") && e["children"].is_array()) perCopy = capped(perCopy + objectsOfList(e["children"]));
      return cappedMul(copies, perCopy);
    }
    if (e.contains("builder")) return 1;
    if (e.contains("children") && e["children"].is_array()) return capped(1 + objectsOfList(e["children"]));
    return 1;
  }

  // How many root objects the top of a template makes: only its top entries
  // are read, and the tops of the templates placed there (a builder there is
  // run now, and what it made kept for the build).
  size_t rootsOf(const Json& sub, const std::string& file, GameObject* parent) {
    auto it = roots.find(&sub);
    if (it != roots.end()) return it->second;
    if (!counting.insert(&sub).second) return 1;  // a cycle: reported when it is built
    size_t n = 0;
    if (sub.is_array())
      for (const Json& e : sub) n = capped(n + rootsOfEntry(e, file, parent));
    else n = rootsOfEntry(sub, file, parent);
    counting.erase(&sub);
    roots.emplace(&sub, n);
    return n;
  }
  // Wrong entries count as one root here; building them reports them.
  size_t rootsOfEntry(const Json& e, const std::string& file, GameObject* parent) {
    if (!e.is_object()) return 1;
    if (e.contains("template") || e.contains("include")) {
      size_t copies = 1;
      const Json* top = placedTemplate(e, copies);
      if (!top) return 1;
      try {
        return cappedMul(copies, rootsOf(*top, file, parent));
      } catch (const SceneLoader::Error&) {
        return 1;
      }
    }
    if (e.contains("builder")) {
      auto it = builderOutputs.find(&e);
      if (it == builderOutputs.end()) it = builderOutputs.emplace(&e, runBuilder(e, file, parent)).first;
      return it->second->is_array() ? it->second->size() : 1;
    }
    return 1;
  }

  // ---- building ----

  // Makes what entry e (written in `file`) stands for below parent (null: as
  // roots of the scene). `outer`: the parent's cursors in the layers around,
  // innermost first; `roots`: the copies whose single root this entry makes,
  // innermost first. Objects made at the top are added to `made`.
  void build(const Json& e, const std::string& file, GameObject* parent, std::span<Cursor* const> outer,
             std::span<Layer* const> roots, std::vector<GameObject*>* made) {
    Depth guard(depth);
    if (depth > 64) fail(file, pathOf(parent), "templates, includes or children nested too deeply");
    if (!e.is_object())
      fail(file, pathOf(parent), "an object entry must be a JSON object, got " + e.dump().substr(0, 60));
    // One look at the members tells a placement, a builder and a plain entry apart.
    bool placement = false, builder = false;
    for (auto it = e.begin(); it != e.end(); ++it) {
      const std::string& k = it.key();
      if (k.size() == 7) {
        placement = placement || k == "include";
        builder = builder || k == "builder";
      } else if (k.size() == 8) {
        placement = placement || k == "template";
      }
    }
    if (placement) {
      place(e, file, parent, outer, roots, made);
    } else if (builder) {
      const Json* out = nullptr;
      auto it = builderOutputs.find(&e);
      if (it != builderOutputs.end()) out = it->second.get();
      else out = outputs.emplace_back(runBuilder(e, file, parent)).get();
      const std::string bname = e["builder"].get<std::string>();
      const std::string& label = *keep(file + " (builder " + bname + ")");
      if (out->is_array()) {
        if (!roots.empty() && out->size() != 1)
          fail(file, pathOf(parent),
               "builder " + bname + " made " + std::to_string(out->size()) +
                   " root objects; name, tag, active, transform, components and children apply to one");
        for (const Json& one : *out) build(one, label, parent, outer, roots, made);
      } else {
        build(*out, label, parent, outer, roots, made);
      }
    } else {
      GameObject* g = makeObject(e, file, parent, outer, roots);
      if (made) made->push_back(g);
    }
  }

  // Places a template (or include): its file's entries are made for every
  // copy, each with the placement's members substituted for the copy index
  // when repeated.
  void place(const Json& entry, const std::string& file, GameObject* parent, std::span<Cursor* const> outer,
             std::span<Layer* const> roots, std::vector<GameObject*>* made) {
    if (entry.contains("include") && entry.contains("template"))
      fail(file, pathOf(parent), "give \"template\" or \"include\", not both");
    const char* refKey = entry.contains("template") ? "template" : "include";
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      bool ok = false;
      for (const char* k : kPlacementKeys) ok = ok || it.key() == k;
      if (!ok) fail(file, pathOf(parent), std::string(refKey) + ": unknown member \"" + it.key() + "\"");
    }
    if (!entry[refKey].is_string()) fail(file, pathOf(parent), "\"" + std::string(refKey) + "\" must be a file name");
    const std::string ref = entry[refKey].get<std::string>();
    if (ref.find("..") != std::string::npos || ref.empty() || ref[0] == '/')
      fail(file, pathOf(parent), std::string(refKey) + " \"" + ref + "\" must be a path inside the assets folder");
    for (const auto& open : templateStack)
      if (open == ref) {
        std::string chain;
        for (const auto& t : templateStack) chain += t + " -> ";
        fail(file, pathOf(parent), "template cycle: " + chain + ref);
      }
    long long copies = 1;
    const bool repeated = entry.contains("repeat");
    if (repeated) {
      const Json& r = entry["repeat"];
      if (!r.is_number_integer() || r.get<long long>() < 0 || r.get<long long>() > 10000)
        fail(file, pathOf(parent), "\"repeat\" must be a whole number 0..10000");
      copies = r.get<long long>();
    }
    const Json* kept = nullptr;
    try {
      kept = &readFile(ref);
    } catch (const SceneLoader::Error& e) {
      fail(file, pathOf(parent), std::string(refKey) + " \"" + ref + "\": " + e.what());
    }
    const Json& sub = topOf(*kept);
    // Errors inside the template name it and the files that placed it.
    const std::string& label = *keep(ref + " in " + file);

    // Copies are counted before they are made; anything else counts as it is made.
    if (copies > 1 && objects + cappedMul(static_cast<size_t>(copies), objectsOfTemplate(sub)) > kMaxObjects)
      fail(file, pathOf(parent),
           std::string(refKey) + " \"" + ref + "\": the scene would hold more than " + std::to_string(kMaxObjects) +
               " objects");
    const size_t rootCount = rootsOf(sub, label, parent);

    const bool rootWork = entry.contains("components") || entry.contains("children");
    bool rootFields = false;
    for (const char* k : kRootFields) rootFields = rootFields || entry.contains(k);
    if ((rootFields || rootWork || !roots.empty()) && rootCount != 1)
      fail(file, pathOf(parent),
           std::string(refKey) + " \"" + ref + "\" has " + std::to_string(rootCount) +
               " root objects; name, tag, active, transform, components and children apply to one");

    // The overrides' keys are read once for every copy.
    std::vector<OverrideRule> rules;
    if (entry.contains("overrides")) {
      const Json& ov = entry["overrides"];
      if (!ov.is_object())
        fail(file, pathOf(parent), "\"overrides\" must be an object of \"path:Component.field\": value");
      rules.reserve(ov.size());
      for (auto it = ov.begin(); it != ov.end(); ++it) {
        OverrideRule s;
        s.key = &it.key();
        try {
          s.k = scenetpl::parseKey(it.key());
        } catch (const scenetpl::Error& e) {
          fail(file, pathOf(parent), "override \"" + it.key() + "\" (template " + ref + "): " + e.what());
        }
        s.steps = splitPath(s.k.path);
        s.origin = &origins.emplace_back(Origin{&file, &it.key()});
        rules.push_back(std::move(s));
      }
    }
    const Origin* fieldOrigins[kFieldCount] = {};
    for (int f = 0; f < kFieldCount; ++f)
      if (entry.contains(kRootFields[f]))
        fieldOrigins[f] = &origins.emplace_back(
            Origin{&file, nullptr, refKey, &entry[refKey].get_ref<const std::string&>(), kRootFields[f]});

    templateStack.push_back(ref);
    for (long long i = 0; i < copies; ++i) {
      Layer layer;
      layer.file = &file;
      layer.ref = ref;
      layer.refKey = refKey;
      const Json* members = &entry;
      if (repeated) {
        layer.substituted = Json::object();
        for (const char* k : {"name", "tag", "active", "position", "rotation", "scale", "overrides", "components"})
          if (entry.contains(k)) {
            try {
              layer.substituted[k] = scenetpl::substitute(entry[k], i);
            } catch (const scenetpl::Error& e) {
              fail(file, pathOf(parent), std::string(refKey) + " \"" + ref + "\": " + k + ": " + e.what());
            }
          }
        members = &layer.substituted;
      }
      for (int f = 0; f < kFieldCount; ++f)
        if (fieldOrigins[f]) {
          layer.fields[f] = &(*members)[kRootFields[f]];
          layer.fieldOrigin[f] = fieldOrigins[f];
        }
      if (members->contains("components")) {
        layer.components = &(*members)["components"];
        if (!layer.components->is_array()) fail(file, pathOf(parent), "\"components\" must be an array");
      }
      if (entry.contains("children")) {
        layer.children = &entry["children"];
        if (!layer.children->is_array()) fail(file, pathOf(parent), "\"children\" must be an array");
      }
      if (!rules.empty()) {
        const Json& values = (*members)["overrides"];
        layer.overrides.reserve(rules.size());
        for (const OverrideRule& s : rules) layer.overrides.push_back({&s, &values[*s.key], false, 0, {}});
      }
      if (rootCount == 1) {
        std::vector<Layer*> chain;
        chain.reserve(roots.size() + 1);
        chain.push_back(&layer);
        chain.insert(chain.end(), roots.begin(), roots.end());
        if (sub.is_array()) {
          for (const Json& e : sub) build(e, label, parent, outer, chain, made);
        } else {
          build(sub, label, parent, outer, chain, made);
        }
      } else {
        // Several roots (or none): the overrides' paths start with a root's name.
        layer.where = pathOf(parent);
        Cursor top{&layer, 0, {}, {}};
        for (Override& o : layer.overrides) {
          if (o.rule->steps.empty())
            fail(file, layer.where,
                 "override \"" + *o.rule->key + "\" (template " + ref + "): the template has " +
                     std::to_string(rootCount) + " root objects; the path must start with one's name");
          checkOverride(o, layer);
          top.below.push_back(&o);
        }
        std::vector<Cursor*> around;
        if (!top.below.empty()) around.push_back(&top);
        around.insert(around.end(), outer.begin(), outer.end());
        if (sub.is_array()) {
          for (const Json& e : sub) build(e, label, parent, around, {}, made);
        } else {
          build(sub, label, parent, around, {}, made);
        }
      }
      for (const Override& o : layer.overrides)
        if (!o.reached) {
          const std::string& step = o.rule->steps[o.depth].first;
          fail(file, layer.where,
               "override \"" + *o.rule->key + "\" (template " + ref + "): " +
                   (rootCount != 1 && o.depth == 0 ? "no root object " + step
                                                   : "no object " + step + " under " + o.under));
        }
    }
    templateStack.pop_back();
  }

  // An override's component and field must be registered.
  void checkOverride(const Override& o, const Layer& layer) {
    const scenetpl::OverrideKey& k = o.rule->k;
    if (k.component.empty()) return;
    const TypeInfo* t = Registry::get().find(k.component);
    auto bad = [&](const std::string& why) {
      fail(*layer.file, layer.where, "override \"" + *o.rule->key + "\" (template " + layer.ref + "): " + why);
    };
    if (!t || !t->factory) bad("unknown component " + k.component);
    if (k.field != "enabled" && !t->field(k.field)) bad("component " + k.component + " has no field " + k.field);
  }

  // Lays override o over member m (a whole value, or a place inside it).
  void overlay(Member& m, const Override& o, const Layer& layer) {
    const scenetpl::OverrideKey& k = o.rule->k;
    if (k.sub.empty()) {
      m = {o.value, o.rule->origin, false};
      return;
    }
    if (!m.own) {
      m.v = &scratch.emplace_back(m.v ? *m.v : Json());
      m.own = true;
    }
    Json* slot = const_cast<Json*>(m.v);
    auto bad = [&](const std::string& why) {
      fail(*layer.file, layer.where, "override \"" + *o.rule->key + "\" (template " + layer.ref + "): " + why);
    };
    for (const auto& step : k.sub) {
      if (const size_t* n = std::get_if<size_t>(&step)) {
        if (!slot->is_array() || *n >= slot->size())
          bad(k.field + ": no element [" + std::to_string(*n) + "] in the template's value; override the whole field");
        slot = &(*slot)[*n];
      } else {
        const std::string& name = std::get<std::string>(step);
        if (!slot->is_object())
          bad(k.field + ": the template's value has no member " + name + "; override the whole field");
        slot = &(*slot)[name];
      }
    }
    *slot = *o.value;
    m.origin = o.rule->origin;
  }

  Vec3 vec(const Json& j, const std::string& file, GameObject* g, const char* key) {
    Vec3 v;
    try {
      ImmediateResolver r;
      FieldCodec<Vec3>::fromJson(j, v, r);
    } catch (const FieldError& e) {
      fail(file, g->path(), std::string(key) + ": " + e.what());
    }
    return v;
  }

  // A placement's whole "{expr}" is a number; where the field holds text it
  // is the number's text ("Label:Text.text": "{i+1}").
  static const Json& asText(const Member& m, bool fieldIsText, Json& tmp) {
    if (fieldIsText && m.origin && m.v->is_number_integer()) {
      tmp = std::to_string(m.v->get<long long>());
      return tmp;
    }
    return *m.v;
  }

  // The name an object has so far (after the layers applied to it).
  static std::string nameOf(const Member& m) {
    if (!m.v) return "GameObject";
    if (m.v->is_string()) return m.v->get<std::string>();
    if (m.origin && m.v->is_number_integer()) return std::to_string(m.v->get<long long>());
    return "GameObject";  // a wrong name, refused when the object is made
  }

  // Makes the object of a plain entry e (and its children) below parent.
  GameObject* makeObject(const Json& e, const std::string& file, GameObject* parent, std::span<Cursor* const> outer,
                         std::span<Layer* const> roots) {
    if (++objects > kMaxObjects)
      fail(file, pathOf(parent), "the scene would hold more than " + std::to_string(kMaxObjects) + " objects");
    Member f[kFieldCount];
    const Json* comps = nullptr;
    const Json* kids = nullptr;
    for (auto it = e.begin(); it != e.end(); ++it) {
      const std::string& key = it.key();
      const int i = objectField(key);
      if (i >= 0) f[i].v = &*it;
      else if (key == "components") comps = &*it;
      else if (key == "children") kids = &*it;
      else if (key != "comment")
        fail(file, joinPath(pathOf(parent), nameOf(f[kName])), "unknown entry member \"" + key + "\"");
    }
    if (comps && !comps->is_array())
      fail(file, joinPath(pathOf(parent), nameOf(f[kName])), "\"components\" must be an array");
    if (kids && !kids->is_array())
      fail(file, joinPath(pathOf(parent), nameOf(f[kName])), "\"children\" must be an array");

    // The object's components as each layer sees them: the entry's, then those
    // the placements whose root it is add, innermost first.
    std::vector<const Json*> allComps;
    auto componentsFor = [&](size_t rootLayers) {
      allComps.clear();
      if (comps)
        for (const Json& c : *comps) allComps.push_back(&c);
      for (size_t r = 0; r < rootLayers && r < roots.size(); ++r)
        if (roots[r]->components)
          for (const Json& c : *roots[r]->components) allComps.push_back(&c);
    };

    // The layers, innermost first: the placements whose root this is, then those around.
    std::vector<Cursor> mine;
    std::vector<ComponentOverride> compOvs;
    const size_t scratchMark = scratch.size();
    if (!roots.empty() || !outer.empty()) {
      mine.reserve(roots.size() + outer.size());
      auto apply = [&](Override* o, Layer& layer, size_t rootLayers) {
        o->reached = true;
        const scenetpl::OverrideKey& k = o->rule->k;
        if (k.component.empty()) {
          overlay(f[objectField(k.field)], *o, layer);
          return;
        }
        componentsFor(rootLayers);
        for (size_t j = 0; j < allComps.size(); ++j) {
          const Json& c = *allComps[j];
          if (c.is_object() && c.contains("type") && c["type"].is_string() &&
              c["type"].get_ref<const std::string&>() == k.component) {
            compOvs.push_back({j, o, &layer});
            return;
          }
        }
        fail(*layer.file, layer.where,
             "override \"" + *o->rule->key + "\" (template " + layer.ref + "): object " +
                 (k.path.empty() ? nameOf(f[kName]) : k.path) + " has no component " + k.component);
      };
      for (size_t r = 0; r < roots.size(); ++r) {
        Layer& layer = *roots[r];
        for (int i = 0; i < kFieldCount; ++i)
          if (layer.fields[i]) f[i] = {layer.fields[i], layer.fieldOrigin[i], false};
        layer.where = joinPath(pathOf(parent), nameOf(f[kName]));
        Cursor c{&layer, 0, {}, {}};
        for (Override& o : layer.overrides) {
          checkOverride(o, layer);
          o.under = nameOf(f[kName]);
          if (o.rule->steps.empty()) apply(&o, layer, r);
          else c.below.push_back(&o);
        }
        mine.push_back(std::move(c));
      }
      for (Cursor* pc : outer) {
        const std::string name = nameOf(f[kName]);
        size_t k = 0;
        for (const std::string& n : pc->kids) k += n == name;
        pc->kids.push_back(name);
        Cursor c{pc->layer, pc->depth + 1, {}, {}};
        for (Override* o : pc->below) {
          const auto& step = o->rule->steps[pc->depth];
          if (step.first != name || step.second != k) continue;
          o->depth = pc->depth + 1;
          o->under = name;
          if (o->rule->steps.size() == pc->depth + 1) apply(o, *pc->layer, roots.size());
          else c.below.push_back(o);
        }
        mine.push_back(std::move(c));
      }
    }

    // The object itself.
    std::string name = "GameObject";
    Json tmp;
    if (f[kName].v) {
      const Json& v = asText(f[kName], true, tmp);
      if (!v.is_string())
        fail(f[kName].origin ? f[kName].origin->text() : file, pathOf(parent), "\"name\" must be a string");
      name = v.get<std::string>();
    }
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    if (parent) {
      parent->setParentRaw(std::move(go));
    } else {
      scene.addRootRaw(std::move(go));
    }
    auto from = [&](const Member& m) { return m.origin ? m.origin->text() : file; };
    if (f[kTag].v) {
      const Json& v = asText(f[kTag], true, tmp);
      if (!v.is_string()) fail(from(f[kTag]), raw->path(), "\"tag\" must be a string");
      raw->setTag(v.get<std::string>());
    }
    if (f[kActive].v) {
      if (!f[kActive].v->is_boolean()) fail(from(f[kActive]), raw->path(), "\"active\" must be true or false");
      raw->setActiveRaw(f[kActive].v->get<bool>());
    }
    if (f[kPosition].v) raw->transform().setLocalPosition(vec(*f[kPosition].v, from(f[kPosition]), raw, "position"));
    if (f[kRotation].v) raw->transform().setLocalEulerAngles(vec(*f[kRotation].v, from(f[kRotation]), raw, "rotation"));
    if (f[kScale].v) raw->transform().setLocalScale(vec(*f[kScale].v, from(f[kScale]), raw, "scale"));

    // Its components.
    size_t j = 0;
    auto addComponents = [&](const Json& list, const std::string& listFile) {
      for (const Json& cj : list) {
        const size_t index = j++;
        const auto typeIt = cj.is_object() ? cj.find("type") : cj.end();
        if (!cj.is_object() || typeIt == cj.end() || !typeIt->is_string())
          fail(listFile, raw->path(), "a component needs \"type\"");
        const std::string& type = typeIt->get_ref<const std::string&>();
        const TypeInfo* t = Registry::get().find(type);
        if (!t || !t->factory) fail(listFile, raw->path(), "unknown component " + type);
        Component* c = raw->addComponent(type);
        auto set = [&](const std::string& key, const Member& m) {
          auto src = [&] { return m.origin ? m.origin->text() : listFile; };
          if (key.size() == 7 && key == "enabled") {
            if (!m.v->is_boolean() || !c->isBehaviour())
              fail(src(), raw->path(), type + ".enabled must be true or false on a behaviour");
            static_cast<Behaviour*>(c)->setEnabled(m.v->get<bool>());
            return;
          }
          const FieldInfo* fi = t->field(key);
          if (!fi) fail(listFile, raw->path(), "component " + type + " has no field " + key);
          resolver.setContext(raw, &listFile, m.origin, &t->name, &fi->name);
          try {
            Json text;
            const bool integerFromPlacement = m.origin && m.v->is_number_integer();
            fi->set(*c, integerFromPlacement ? asText(m, fi->get(*c).is_string(), text) : *m.v, resolver);
          } catch (const FieldError& err) {
            fail(src(), raw->path(), "field " + type + "." + key + ": " + err.what());
          }
        };
        bool overridden = false;
        for (const ComponentOverride& co : compOvs) overridden = overridden || co.component == index;
        if (!overridden) {
          for (auto it = cj.begin(); it != cj.end(); ++it) {
            const std::string& key = it.key();
            if ((key.size() == 4 && key == "type") || (key.size() == 7 && key == "comment")) continue;
            set(key, Member{&*it, nullptr, false});
          }
          continue;
        }
        // Fields with overrides laid over them, set in the order of their names as the others.
        std::map<std::string, Member> fields;
        for (auto it = cj.begin(); it != cj.end(); ++it)
          if (it.key() != "type" && it.key() != "comment") fields[it.key()] = Member{&*it, nullptr, false};
        for (const ComponentOverride& co : compOvs)
          if (co.component == index) overlay(fields[co.o->rule->k.field], *co.o, *co.layer);
        for (auto& [key, m] : fields) set(key, m);
      }
    };
    if (comps) addComponents(*comps, file);
    for (Layer* layer : roots)
      if (layer->components) addComponents(*layer->components, *layer->file);
    while (scratch.size() > scratchMark) scratch.pop_back();

    // Its children: the entry's, then those the placements whose root it is add.
    std::vector<Cursor*> around;
    auto gather = [&](size_t from) {
      around.clear();
      for (size_t i = from; i < mine.size(); ++i)
        if (!mine[i].below.empty()) around.push_back(&mine[i]);
    };
    if (kids && !kids->empty()) {
      gather(0);
      for (const Json& ch : *kids) build(ch, file, raw, around, {}, nullptr);
    }
    for (size_t r = 0; r < roots.size(); ++r)
      if (roots[r]->children && !roots[r]->children->empty()) {
        gather(r + 1);
        for (const Json& ch : *roots[r]->children) build(ch, *roots[r]->file, raw, around, {}, nullptr);
      }
    return raw;
  }
};

}  // namespace

namespace {

// What tells a file changed on disk: its size and time of change (one stat call).
struct FileStamp {
  long long size = -1;
  long long seconds = 0;
  long nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};
bool stampOf(const fs::path& file, FileStamp& out) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out = {static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
  return true;
}

struct KeptFile {
  FileStamp stamp;
  std::shared_ptr<const Json> tree;
};

struct FileCache {
  std::mutex m;
  std::unordered_map<std::string, KeptFile> files;
  std::vector<fs::path> order;
  std::vector<std::shared_ptr<const Json>> retired;  // trees of files that changed on disk
};

FileCache& fileCache() {
  // Kept to the very end of the process: taking every kept tree apart as the
  // program exits only costs time.
  static FileCache& c = *new FileCache;
  return c;
}

}  // namespace

const Json& SceneLoader::parsedFile(const fs::path& file) { return *sharedParsedFile(file); }

std::shared_ptr<const Json> SceneLoader::sharedParsedFile(const fs::path& file) {
  FileStamp stamp;
  const bool known = stampOf(file, stamp);  // otherwise reading it reports what is wrong
  FileCache& c = fileCache();
  const fs::path normal = file.lexically_normal();
  const std::string key = normal.string();
  if (known) {
    std::lock_guard<std::mutex> lock(c.m);
    auto it = c.files.find(key);
    if (it != c.files.end() && it->second.stamp == stamp) return it->second.tree;
  }
  auto tree = std::make_shared<const Json>(parseFile(file));
  std::lock_guard<std::mutex> lock(c.m);
  KeptFile& k = c.files[key];
  if (!k.tree) c.order.push_back(normal);
  // A tree handed out before stays alive for whoever holds it until the cache is forgotten.
  if (k.tree) c.retired.push_back(k.tree);
  k = {stamp, std::move(tree)};
  return k.tree;
}

Json SceneLoader::readJsonFile(const fs::path& file) { return parsedFile(file); }

std::vector<fs::path> SceneLoader::parsedFiles() {
  FileCache& c = fileCache();
  std::lock_guard<std::mutex> lock(c.m);
  return c.order;
}

void SceneLoader::forgetParsedFiles() {
  FileCache& c = fileCache();
  std::lock_guard<std::mutex> lock(c.m);
  c.files.clear();
  c.order.clear();
  c.retired.clear();
}

Json SceneLoader::parseFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error("cannot read " + file.string());
  // Read whole in one go (a file that cannot tell its size is read as a stream).
  std::string text;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), size);
    text.resize(static_cast<size_t>(in.gcount()));
  } else {
    in.clear();
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  // Scene and level files are made by hand (and by modders): one nested
  // too deeply is refused before it is parsed, as every reader of it recurses.
  std::string why;
  Json j = parseSceneJson(text, &why);
  if (j.is_discarded()) throw Error(file.string() + ": not valid JSON: " + why);
  return j;
}

// A scene with a registered factory needs no file, so it is checked first. The name rules match
// those in build(), and the error-code form of the file check gives false where the other would
// throw.
bool SceneLoader::sceneExists(const fs::path& assetDir, const std::string& name) {
  if (Registry::get().findSceneFactory(name)) return true;
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
  std::error_code ec;
  return fs::is_regular_file(assetDir / "scenes" / (name + ".json"), ec);
}

std::vector<std::string> SceneLoader::readBuildOrder(const fs::path& assetDir) {
  std::vector<std::string> out;
  try {
    const Json& kept = parsedFile(assetDir / "scenes" / "build.json");
    const Json& j = kept.is_object() && kept.contains("scenes") ? kept["scenes"] : kept;
    for (const auto& n : j)
      if (n.is_string()) out.push_back(n.get<std::string>());
  } catch (const std::exception& e) {
    Log::error(std::string("no build order: ") + e.what());
  }
  return out;
}

void SceneLoader::build(const fs::path& assetDir, const std::string& name, Scene& scene) {
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    throw Error("bad scene name \"" + name + "\"");
  const std::string label = "scenes/" + name + ".json";
  const Json& kept = parsedFile(assetDir / "scenes" / (name + ".json"));
  const Json& j = kept.is_object() && kept.contains("objects") ? kept["objects"] : kept;
  if (!j.is_array()) throw Error(label + ": expected {\"objects\": [...]}");
  buildEntries(assetDir, j, scene, nullptr, label);
}

std::vector<GameObject*> SceneLoader::buildEntries(const fs::path& assetDir, const Json& entries, Scene& scene,
                                                   GameObject* parent, const std::string& fileLabel) {
  LoadResolver resolver(scene);
  Builder b{assetDir, scene, resolver};
  std::vector<GameObject*> made;
  const std::string& label = *b.keep(fileLabel);
  if (entries.is_array())
    for (const Json& e : entries) b.build(e, label, parent, {}, {}, &made);
  else b.build(entries, label, parent, {}, {}, &made);
  resolver.resolveAll();
  return made;
}

}  // namespace eng
