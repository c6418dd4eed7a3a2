#include "platform/core/SceneLoader.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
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

struct Builder {
  fs::path assetDir;
  Scene& scene;
  LoadResolver& resolver;
  int depth = 0;

  [[noreturn]] void fail(const std::string& file, const std::string& objPath, const std::string& what) {
    throw SceneLoader::Error(file + ": " + (objPath.empty() ? std::string() : "object " + objPath + ": ") + what);
  }

  // Expands includes and builders into plain entries.
  void expand(const Json& entry, const std::string& file, const std::string& where, std::vector<std::pair<Json, std::string>>& out) {
    if (++depth > 64) fail(file, where, "includes nested too deeply (a cycle?)");
    if (!entry.is_object()) fail(file, where, "an object entry must be a JSON object, got " + entry.dump().substr(0, 60));
    if (entry.contains("include")) {
      if (!entry["include"].is_string()) fail(file, where, "\"include\" must be a file name");
      const std::string inc = entry["include"].get<std::string>();
      if (inc.find("..") != std::string::npos || (!inc.empty() && inc[0] == '/'))
        fail(file, where, "include \"" + inc + "\" must be a path inside the assets folder");
      Json sub;
      try {
        sub = SceneLoader::readJsonFile(assetDir / inc);
      } catch (const SceneLoader::Error& e) {
        fail(file, where, std::string("include: ") + e.what());
      }
      if (sub.is_object() && sub.contains("objects")) sub = sub["objects"];
      if (sub.is_array()) {
        for (auto& e : sub) expand(e, inc, where, out);
      } else {
        Json e = sub;
        for (const char* k : {"name", "tag", "active", "position", "rotation", "scale"})
          if (entry.contains(k)) e[k] = entry[k];
        if (entry.contains("components") && e.is_object()) {
          for (auto& c : entry["components"]) e["components"].push_back(c);
        }
        expand(e, inc, where, out);
      }
    } else if (entry.contains("builder")) {
      if (!entry["builder"].is_string()) fail(file, where, "\"builder\" must be a name");
      const std::string bname = entry["builder"].get<std::string>();
      const SceneBuilder* b = Registry::get().findBuilder(bname);
      if (!b) fail(file, where, "unknown builder " + bname);
      Json made;
      try {
        made = (*b)(entry.contains("params") ? entry["params"] : Json::object());
      } catch (const std::exception& e) {
        fail(file, where, "builder " + bname + ": " + e.what());
      }
      if (made.is_array()) {
        for (auto& e : made) expand(e, file + " (builder " + bname + ")", where, out);
      } else {
        expand(made, file + " (builder " + bname + ")", where, out);
      }
    } else {
      out.emplace_back(entry, file);
    }
    --depth;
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

  GameObject* make(const Json& e, const std::string& file, GameObject* parent, const std::string& parentPath) {
    std::string name = "GameObject";
    if (e.contains("name")) {
      if (!e["name"].is_string()) fail(file, parentPath, "\"name\" must be a string");
      name = e["name"].get<std::string>();
    }
    const std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    static const char* known[] = {"name", "tag", "active", "position", "rotation", "scale", "components", "children", "comment"};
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
      if (!e["tag"].is_string()) fail(file, where, "\"tag\" must be a string");
      raw->setTag(e["tag"].get<std::string>());
    }
    if (e.contains("active")) {
      if (!e["active"].is_boolean()) fail(file, where, "\"active\" must be true or false");
      raw->setActiveRaw(e["active"].get<bool>());
    }
    if (e.contains("position")) raw->transform().setLocalPosition(vec(e["position"], file, where, "position"));
    if (e.contains("rotation")) raw->transform().setLocalEulerAngles(vec(e["rotation"], file, where, "rotation"));
    if (e.contains("scale")) raw->transform().setLocalScale(vec(e["scale"], file, where, "scale"));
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
          if (it.key() == "type" || it.key() == "comment") continue;
          if (it.key() == "enabled") {
            if (!it->is_boolean() || !c->isBehaviour()) fail(file, where, type + ".enabled must be true or false on a behaviour");
            static_cast<Behaviour*>(c)->setEnabled(it->get<bool>());
            continue;
          }
          const FieldInfo* f = t->field(it.key());
          if (!f) fail(file, where, "component " + type + " has no field " + it.key());
          resolver.setContext(raw, file + ": object " + where + ": field " + type + "." + it.key());
          try {
            f->set(*c, *it, resolver);
          } catch (const FieldError& err) {
            fail(file, where, "field " + type + "." + it.key() + ": " + err.what());
          }
        }
      }
    }
    if (e.contains("children")) {
      if (!e["children"].is_array()) fail(file, where, "\"children\" must be an array");
      for (const Json& ch : e["children"]) {
        std::vector<std::pair<Json, std::string>> flat;
        expand(ch, file, where, flat);
        for (auto& [fe, ff] : flat) make(fe, ff, raw, where);
      }
    }
    return raw;
  }
};

}  // namespace

Json SceneLoader::readJsonFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error("cannot read " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Json::parse(ss.str());
  } catch (const std::exception& e) {
    throw Error(file.string() + ": not valid JSON: " + e.what());
  }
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
  Json j = readJsonFile(assetDir / "scenes" / (name + ".json"));
  if (j.is_object() && j.contains("objects")) j = j["objects"];
  if (!j.is_array()) throw Error(label + ": expected {\"objects\": [...]}");
  buildEntries(assetDir, j, scene, nullptr, label);
}

std::vector<GameObject*> SceneLoader::buildEntries(const fs::path& assetDir, const Json& entries, Scene& scene,
                                                   GameObject* parent, const std::string& fileLabel) {
  LoadResolver resolver(scene);
  Builder b{assetDir, scene, resolver};
  std::vector<GameObject*> made;
  const Json list = entries.is_array() ? entries : Json::array({entries});
  const std::string parentPath = parent ? parent->path() : std::string();
  for (const Json& e : list) {
    std::vector<std::pair<Json, std::string>> flat;
    b.expand(e, fileLabel, parentPath, flat);
    for (auto& [fe, ff] : flat) made.push_back(b.make(fe, ff, parent, parentPath));
  }
  resolver.resolveAll();
  return made;
}

}  // namespace eng
