// SceneLoader: scene files into objects.
//
// Sections:
//   references       LoadResolver: object paths resolved once the tree is built
//   helpers          joinPath, entryName, originOf
//   Builder          countObjects, expand (includes, templates, repeats),
//                    entryAt, place (overrides and transforms), vec, make
//                    (objects and components from an entry)
//   file cache       parsed files kept by path, parseFile
//   SceneLoader      sceneExists, readBuildOrder, build
#include "platform/core/SceneLoader.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <functional>
#include <sstream>

#include "platform/core/Behaviour.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneTemplate.h"
#include "platform/core/World.h"

namespace eng {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Collects references while a tree is built and resolves them once it is complete.
class LoadResolver : public RefResolver {
 public:
  explicit LoadResolver(Scene& scene) : scene_(scene) {}
  void object(const std::string& path, std::function<void(GameObject*)> assign) override {
    pending_.push_back({path, holder_, context_, std::move(assign)});
  }
  void setContext(GameObject* holder, std::string ctx) {
    holder_ = holder;
    context_ = std::move(ctx);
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
        throw SceneLoader::Error(p.context + ": " + e.what());
      }
    }
    pending_.clear();
  }

 private:
  struct Pending {
    std::string path;
    GameObject* holder;
    std::string context;
    std::function<void(GameObject*)> assign;
  };
  Scene& scene_;
  GameObject* holder_ = nullptr;
  std::string context_;
  std::vector<Pending> pending_;
};

// The members a template placement may carry besides its file reference.
const char* const kPlacementKeys[] = {"template", "include", "repeat", "name",     "tag",      "active",
                                      "position", "rotation", "scale",  "overrides", "components", "children",
                                      "comment"};
const char* const kRootFields[] = {"name", "tag", "active", "position", "rotation", "scale"};

std::string joinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

std::string entryName(const Json& e) {
  return e.is_object() && e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : "GameObject";
}

// Where an overridden value came from, kept beside it in the expanded entry
// ("$why": {"member": "file: override \"key\""}) so that a bad value names the
// placing file and the override rather than the template.
void markOrigin(Json& holder, const std::string& member, const std::string& origin) { holder["$why"][member] = origin; }

const Json* originOf(const Json& holder, const std::string& member) {
  if (!holder.contains("$why")) return nullptr;
  auto it = holder["$why"].find(member);
  return it == holder["$why"].end() ? nullptr : &*it;
}

struct Builder {
  fs::path assetDir;
  Scene& scene;
  LoadResolver& resolver;
  int depth = 0;
  std::vector<std::string> templateStack;  // the template files being expanded, outermost first
  size_t objects = 0;                      // objects made by template copies so far
  static constexpr size_t kMaxObjects = 200000;

  static size_t countObjects(const Json& e) {
    size_t n = 1;
    if (e.contains("children"))
      for (const Json& c : e["children"]) n += countObjects(c);
    return n;
  }

  [[noreturn]] void fail(const std::string& file, const std::string& objPath, const std::string& what) {
    throw SceneLoader::Error(file + ": " + (objPath.empty() ? std::string() : "object " + objPath + ": ") + what);
  }

  // Expands templates, includes and builders into plain entries whose children
  // are plain too; each carries "$file", the file it was written in.
  void expand(const Json& entry, const std::string& file, const std::string& parentPath, std::vector<Json>& out) {
    struct Depth {
      int& d;
      explicit Depth(int& x) : d(x) { ++d; }
      ~Depth() { --d; }
    } guard(depth);
    if (depth > 64) fail(file, parentPath, "templates, includes or children nested too deeply");
    if (!entry.is_object()) fail(file, parentPath, "an object entry must be a JSON object, got " + entry.dump().substr(0, 60));
    if (entry.contains("include") || entry.contains("template")) {
      place(entry, file, parentPath, out);
    } else if (entry.contains("builder")) {
      if (!entry["builder"].is_string()) fail(file, parentPath, "\"builder\" must be a name");
      const std::string bname = entry["builder"].get<std::string>();
      const SceneBuilder* b = Registry::get().findBuilder(bname);
      if (!b) fail(file, parentPath, "unknown builder " + bname);
      Json made;
      try {
        made = (*b)(entry.contains("params") ? entry["params"] : Json::object());
      } catch (const std::exception& e) {
        fail(file, parentPath, "builder " + bname + ": " + e.what());
      }
      const std::string label = file + " (builder " + bname + ")";
      // What the builder made is ours: its entries move on instead of being copied.
      if (made.is_array()) {
        for (auto& e : made) expandOwned(std::move(e), label, parentPath, out);
      } else {
        expandOwned(std::move(made), label, parentPath, out);
      }
    } else {
      // The entry's own members are copied once; its children come from their own expansion.
      Json e = Json::object();
      for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "children") e[it.key()] = it.value();
      plain(std::move(e), entry.contains("children") ? &entry["children"] : nullptr, nullptr, file, parentPath, out);
    }
  }

  // expand() for an entry the caller gives away.
  void expandOwned(Json&& entry, const std::string& file, const std::string& parentPath, std::vector<Json>& out) {
    if (!entry.is_object() || entry.contains("include") || entry.contains("template") || entry.contains("builder")) {
      expand(entry, file, parentPath, out);
      return;
    }
    struct Depth {
      int& d;
      explicit Depth(int& x) : d(x) { ++d; }
      ~Depth() { --d; }
    } guard(depth);
    if (depth > 64) fail(file, parentPath, "templates, includes or children nested too deeply");
    Json kids;
    const bool hasKids = entry.contains("children");
    if (hasKids) {
      kids = std::move(entry["children"]);
      entry.erase("children");
    }
    plain(std::move(entry), nullptr, hasKids ? &kids : nullptr, file, parentPath, out);
  }

  // A plain object entry (its members but the children in e): its children
  // expanded below it, read from `children` or taken from `owned`.
  void plain(Json&& e, const Json* children, Json* owned, const std::string& file, const std::string& parentPath,
             std::vector<Json>& out) {
    e["$file"] = file;
    if (children || owned) {
      const std::string where = joinPath(parentPath, entryName(e));
      if (!(children ? *children : *owned).is_array()) fail(file, where, "\"children\" must be an array");
      std::vector<Json> kids;
      if (children)
        for (const Json& ch : *children) expand(ch, file, where, kids);
      else
        for (Json& ch : *owned) expandOwned(std::move(ch), file, where, kids);
      Json list = Json::array();
      for (Json& k : kids) list.push_back(std::move(k));
      e["children"] = std::move(list);
    }
    out.push_back(std::move(e));
  }

  // The entry at `path` below a template's roots: with one root the path starts
  // below it (empty: the root); with several, its first step names a root.
  Json* entryAt(std::vector<Json>& roots, const std::string& path, std::string& why) {
    if (roots.size() == 1 && path.empty()) return &roots[0];
    if (path.empty()) {
      why = "the template has " + std::to_string(roots.size()) + " root objects; the path must start with one's name";
      return nullptr;
    }
    std::vector<std::string> steps;
    for (size_t s = 0;;) {
      const size_t slash = path.find('/', s);
      steps.push_back(path.substr(s, slash == std::string::npos ? std::string::npos : slash - s));
      if (slash == std::string::npos) break;
      s = slash + 1;
    }
    auto pick = [](Json* list, const std::string& seg) -> Json* {
      std::string nm = seg;
      size_t k = 0;
      if (!seg.empty() && seg.back() == ']') {
        const size_t lb = seg.rfind('[');
        if (lb != std::string::npos) {
          nm = seg.substr(0, lb);
          k = static_cast<size_t>(std::atol(seg.c_str() + lb + 1));
        }
      }
      size_t seen = 0;
      for (auto& e : *list)
        if (entryName(e) == nm && seen++ == k) return &e;
      return nullptr;
    };
    Json* cur = nullptr;
    size_t i = 0;
    if (roots.size() == 1) {
      cur = &roots[0];
    } else {
      std::string nm = steps[0];
      for (auto& r : roots)
        if (entryName(r) == nm) {
          cur = &r;
          break;
        }
      if (!cur) {
        why = "no root object " + nm;
        return nullptr;
      }
      i = 1;
    }
    for (; i < steps.size(); ++i) {
      Json* next = cur->contains("children") ? pick(&(*cur)["children"], steps[i]) : nullptr;
      if (!next) {
        why = "no object " + steps[i] + " under " + entryName(*cur);
        return nullptr;
      }
      cur = next;
    }
    return cur;
  }

  // Places a template (or include): expands the file, then for each copy applies
  // the placement's overrides, with the copy index substituted when repeated.
  void place(const Json& entry, const std::string& file, const std::string& parentPath, std::vector<Json>& out) {
    if (entry.contains("include") && entry.contains("template")) fail(file, parentPath, "give \"template\" or \"include\", not both");
    const char* refKey = entry.contains("template") ? "template" : "include";
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      bool ok = false;
      for (const char* k : kPlacementKeys) ok = ok || it.key() == k;
      if (!ok) fail(file, parentPath, std::string(refKey) + ": unknown member \"" + it.key() + "\"");
    }
    if (!entry[refKey].is_string()) fail(file, parentPath, "\"" + std::string(refKey) + "\" must be a file name");
    const std::string ref = entry[refKey].get<std::string>();
    if (ref.find("..") != std::string::npos || ref.empty() || ref[0] == '/')
      fail(file, parentPath, std::string(refKey) + " \"" + ref + "\" must be a path inside the assets folder");
    for (const auto& open : templateStack)
      if (open == ref) {
        std::string chain;
        for (const auto& t : templateStack) chain += t + " -> ";
        fail(file, parentPath, "template cycle: " + chain + ref);
      }
    long long copies = 1;
    const bool repeated = entry.contains("repeat");
    if (repeated) {
      const Json& r = entry["repeat"];
      if (!r.is_number_integer() || r.get<long long>() < 0 || r.get<long long>() > 10000)
        fail(file, parentPath, "\"repeat\" must be a whole number 0..10000");
      copies = r.get<long long>();
    }
    const Json* kept = nullptr;
    try {
      kept = &SceneLoader::parsedFile(assetDir / ref);
    } catch (const SceneLoader::Error& e) {
      fail(file, parentPath, std::string(refKey) + " \"" + ref + "\": " + e.what());
    }
    const Json& sub = kept->is_object() && kept->contains("objects") ? (*kept)["objects"] : *kept;
    std::vector<Json> expanded;
    // Errors inside the template name it and the files that placed it.
    const std::string label = ref + " in " + file;
    templateStack.push_back(ref);
    if (sub.is_array())
      for (const Json& e : sub) expand(e, label, parentPath, expanded);
    else
      expand(sub, label, parentPath, expanded);
    templateStack.pop_back();

    size_t perCopy = 0;
    for (const Json& e : expanded) perCopy += countObjects(e);
    objects += perCopy * static_cast<size_t>(copies);
    if (objects > kMaxObjects)
      fail(file, parentPath, std::string(refKey) + " \"" + ref + "\": the scene would hold more than " +
                                 std::to_string(kMaxObjects) + " objects");
    for (long long i = 0; i < copies; ++i) {
      // The last copy takes the expansion itself.
      std::vector<Json> copy = i + 1 == copies ? std::move(expanded) : expanded;
      Json p = Json::object();  // the placement's overrides for this copy
      for (const char* k : {"name", "tag", "active", "position", "rotation", "scale", "overrides", "components"})
        if (entry.contains(k)) {
          try {
            p[k] = repeated ? scenetpl::substitute(entry[k], i) : entry[k];
          } catch (const scenetpl::Error& e) {
            fail(file, parentPath, std::string(refKey) + " \"" + ref + "\": " + k + ": " + e.what());
          }
        }
      const bool rootWork = entry.contains("components") || entry.contains("children");
      bool rootFields = false;
      for (const char* k : kRootFields) rootFields = rootFields || p.contains(k);
      if ((rootFields || rootWork) && copy.size() != 1)
        fail(file, parentPath, std::string(refKey) + " \"" + ref + "\" has " + std::to_string(copy.size()) +
                                   " root objects; name, tag, active, transform, components and children apply to one");
      for (const char* k : kRootFields)
        if (p.contains(k)) {
          copy[0][k] = p[k];
          markOrigin(copy[0], k, file + ": " + refKey + " \"" + ref + "\": \"" + k + "\"");
        }
      const std::string where = copy.size() == 1 ? joinPath(parentPath, entryName(copy[0])) : parentPath;
      if (p.contains("overrides")) applyOverrides(copy, p["overrides"], file, where, ref);
      if (p.contains("components")) {
        if (!p["components"].is_array()) fail(file, where, "\"components\" must be an array");
        for (auto& c : p["components"]) copy[0]["components"].push_back(c);
      }
      if (entry.contains("children")) {
        if (!entry["children"].is_array()) fail(file, where, "\"children\" must be an array");
        for (const Json& ch : entry["children"]) {
          std::vector<Json> kids;
          expand(ch, file, where, kids);
          for (auto& k : kids) copy[0]["children"].push_back(std::move(k));
        }
      }
      for (auto& c : copy) out.push_back(std::move(c));
    }
  }

  void applyOverrides(std::vector<Json>& copy, const Json& overrides, const std::string& file, const std::string& where,
                      const std::string& ref) {
    if (!overrides.is_object())
      fail(file, where, "\"overrides\" must be an object of \"path:Component.field\": value");
    // Find every object and component first, so that renaming an object does
    // not hide it from the overrides of its children. Entries and components
    // stay where they are (overrides change field values only); the place inside
    // a field's value is found when it is set, after any whole-field override.
    struct Target {
      Json* holder;  // the entry or component json whose member k.field is set
      scenetpl::OverrideKey k;
      std::string key;
      const Json* value;
    };
    std::vector<Target> targets;
    auto bad = [&](const std::string& key, const std::string& why) {
      fail(file, where, "override \"" + key + "\" (template " + ref + "): " + why);
    };
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      scenetpl::OverrideKey k;
      try {
        k = scenetpl::parseKey(it.key());
      } catch (const scenetpl::Error& e) {
        bad(it.key(), e.what());
      }
      std::string why;
      Json* obj = entryAt(copy, k.path, why);
      if (!obj) bad(it.key(), why);
      Json* holder = obj;
      if (!k.component.empty()) {
        const TypeInfo* t = Registry::get().find(k.component);
        if (!t || !t->factory) bad(it.key(), "unknown component " + k.component);
        if (k.field != "enabled" && !t->field(k.field)) bad(it.key(), "component " + k.component + " has no field " + k.field);
        holder = nullptr;
        if (obj->contains("components") && (*obj)["components"].is_array())
          for (auto& c : (*obj)["components"])
            if (c.is_object() && c.value("type", "") == k.component) {
              holder = &c;
              break;
            }
        if (!holder)
          bad(it.key(), "object " + (k.path.empty() ? entryName(*obj) : k.path) + " has no component " + k.component);
      }
      targets.push_back({holder, std::move(k), it.key(), &*it});
    }
    for (auto& t : targets) {
      Json* slot = &(*t.holder)[t.k.field];
      for (const auto& step : t.k.sub) {
        if (const size_t* n = std::get_if<size_t>(&step)) {
          if (!slot->is_array() || *n >= slot->size())
            bad(t.key, t.k.field + ": no element [" + std::to_string(*n) + "] in the template's value; override the whole field");
          slot = &(*slot)[*n];
        } else {
          const std::string& m = std::get<std::string>(step);
          if (!slot->is_object()) bad(t.key, t.k.field + ": the template's value has no member " + m + "; override the whole field");
          slot = &(*slot)[m];
        }
      }
      *slot = *t.value;
      markOrigin(*t.holder, t.k.field, file + ": override \"" + t.key + "\"");
    }
  }

  Vec3 vec(const Json& j, const std::string& file, const std::string& where, const char* key) {
    Vec3 v;
    try {
      ImmediateResolver r;
      FieldCodec<Vec3>::fromJson(j, v, r);
    } catch (const FieldError& e) {
      fail(file, where, std::string(key) + ": " + e.what());
    }
    return v;
  }

  // An override's whole "{expr}" is a number; where the field holds text it is
  // the number's text ("Label:Text.text": "{i+1}").
  static Json asTextIfOverridden(const Json& holder, const std::string& member, bool fieldIsText) {
    const Json& v = holder[member];
    if (fieldIsText && v.is_number_integer() && originOf(holder, member)) return std::to_string(v.get<long long>());
    return v;
  }

  // Builds one expanded entry (and its children) below parent.
  GameObject* make(const Json& e, GameObject* parent, const std::string& parentPath) {
    const std::string file = e.value("$file", std::string("?"));
    // An overridden member's errors name the override that set it.
    auto src = [&](const Json& holder, const std::string& member) {
      const Json* o = originOf(holder, member);
      return o && o->is_string() ? o->get<std::string>() : file;
    };
    std::string name = "GameObject";
    if (e.contains("name")) {
      const Json v = asTextIfOverridden(e, "name", true);
      if (!v.is_string()) fail(src(e, "name"), parentPath, "\"name\" must be a string");
      name = v.get<std::string>();
    }
    const std::string where = joinPath(parentPath, name);
    static const char* known[] = {"name",       "tag",      "active", "position", "rotation", "scale",
                                  "components", "children", "comment", "$file",   "$why"};
    for (auto it = e.begin(); it != e.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) fail(file, where, "unknown entry member \"" + it.key() + "\"");
    }
    auto go = std::make_unique<GameObject>(name);
    GameObject* raw = go.get();
    if (parent) {
      parent->setParentRaw(std::move(go));
    } else {
      scene.addRootRaw(std::move(go));
    }
    if (e.contains("tag")) {
      const Json v = asTextIfOverridden(e, "tag", true);
      if (!v.is_string()) fail(src(e, "tag"), where, "\"tag\" must be a string");
      raw->setTag(v.get<std::string>());
    }
    if (e.contains("active")) {
      if (!e["active"].is_boolean()) fail(src(e, "active"), where, "\"active\" must be true or false");
      raw->setActiveRaw(e["active"].get<bool>());
    }
    if (e.contains("position")) raw->transform().setLocalPosition(vec(e["position"], src(e, "position"), where, "position"));
    if (e.contains("rotation")) raw->transform().setLocalEulerAngles(vec(e["rotation"], src(e, "rotation"), where, "rotation"));
    if (e.contains("scale")) raw->transform().setLocalScale(vec(e["scale"], src(e, "scale"), where, "scale"));
    if (e.contains("components")) {
      if (!e["components"].is_array()) fail(file, where, "\"components\" must be an array");
      for (const Json& cj : e["components"]) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
          fail(file, where, "a component needs \"type\"");
        const std::string type = cj["type"].get<std::string>();
        const TypeInfo* t = Registry::get().find(type);
        if (!t || !t->factory) fail(file, where, "unknown component " + type);
        Component* c = raw->addComponent(type);
        for (auto it = cj.begin(); it != cj.end(); ++it) {
          if (it.key() == "type" || it.key() == "comment" || it.key() == "$why") continue;
          const std::string from = src(cj, it.key());
          if (it.key() == "enabled") {
            if (!it->is_boolean() || !c->isBehaviour()) fail(from, where, type + ".enabled must be true or false on a behaviour");
            static_cast<Behaviour*>(c)->setEnabled(it->get<bool>());
            continue;
          }
          const FieldInfo* f = t->field(it.key());
          if (!f) fail(file, where, "component " + type + " has no field " + it.key());
          resolver.setContext(raw, from + ": object " + where + ": field " + type + "." + it.key());
          try {
            f->set(*c, asTextIfOverridden(cj, it.key(), f->get(*c).is_string()), resolver);
          } catch (const FieldError& err) {
            fail(from, where, "field " + type + "." + it.key() + ": " + err.what());
          }
        }
      }
    }
    if (e.contains("children")) {
      for (const Json& ch : e["children"]) make(ch, raw, where);
    }
    return raw;
  }
};

}  // namespace

namespace {

struct KeptFile {
  std::uintmax_t size = 0;
  fs::file_time_type time{};
  std::shared_ptr<const Json> tree;
};

struct FileCache {
  std::mutex m;
  std::unordered_map<std::string, KeptFile> files;
  std::vector<fs::path> order;
  std::vector<std::shared_ptr<const Json>> retired;  // trees of files that changed on disk
};

FileCache& fileCache() {
  static FileCache c;
  return c;
}

}  // namespace

const Json& SceneLoader::parsedFile(const fs::path& file) {
  std::error_code sizeErr, timeErr;
  const std::uintmax_t size = fs::file_size(file, sizeErr);
  const fs::file_time_type time = fs::last_write_time(file, timeErr);
  const bool known = !sizeErr && !timeErr;  // otherwise reading it reports what is wrong
  FileCache& c = fileCache();
  const std::string key = file.lexically_normal().string();
  if (known) {
    std::lock_guard<std::mutex> lock(c.m);
    auto it = c.files.find(key);
    if (it != c.files.end() && it->second.size == size && it->second.time == time) return *it->second.tree;
  }
  auto tree = std::make_shared<const Json>(parseFile(file));
  std::lock_guard<std::mutex> lock(c.m);
  KeptFile& k = c.files[key];
  if (!k.tree) c.order.push_back(file.lexically_normal());
  // A tree handed out before stays alive for whoever holds it until the cache is forgotten.
  if (k.tree) c.retired.push_back(k.tree);
  k = {size, time, std::move(tree)};
  return *k.tree;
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
  std::stringstream ss;
  ss << in.rdbuf();
  // Scene and level files are made by hand (and by modders): one nested
  // too deeply is refused before it is parsed, as every reader of it recurses.
  std::string why;
  Json j = parseJsonBounded(ss.str(), &why);
  if (j.is_discarded()) throw Error(file.string() + ": not valid JSON: " + why);
  return j;
}

bool SceneLoader::sceneExists(const fs::path& assetDir, const std::string& name) {
  if (Registry::get().findSceneFactory(name)) return true;
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
  std::error_code ec;
  return fs::is_regular_file(assetDir / "scenes" / (name + ".json"), ec);
}

std::vector<std::string> SceneLoader::readBuildOrder(const fs::path& assetDir) {
  std::vector<std::string> out;
  try {
    Json j = readJsonFile(assetDir / "scenes" / "build.json");
    if (j.is_object() && j.contains("scenes")) j = j["scenes"];
    for (auto& n : j)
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
  Builder b{assetDir, scene, resolver, 0, {}, 0};
  std::vector<GameObject*> made;
  const std::string parentPath = parent ? parent->path() : std::string();
  auto one = [&](const Json& e) {
    std::vector<Json> flat;
    b.expand(e, fileLabel, parentPath, flat);
    for (const Json& fe : flat) made.push_back(b.make(fe, parent, parentPath));
  };
  if (entries.is_array())
    for (const Json& e : entries) one(e);
  else
    one(entries);
  resolver.resolveAll();
  return made;
}

}  // namespace eng
