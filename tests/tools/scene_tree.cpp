// scene-tree: writes the object tree a scene file builds, after every
// template, repeat and builder is expanded: one line per object (its path,
// tag, active flag and transform) and one per component with every field it
// registers, as the loader set them (no lifecycle step has run). Two asset
// folders that build the same trees print the same text, so a rewrite of a
// scene file (into parts, or into another layout) can be checked by a diff.
//
//   scene-tree ASSET_DIR [SCENE...]     (default: every scene file of ASSET_DIR/scenes)
//   scene-tree --defaults               every registered type with the values its fields
//                                       have when a scene file sets none, one JSON object
//
// A scene that fails to load prints its error line and makes the exit status 1.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"

namespace {

using Json = nlohmann::json;

// Numbers rounded to 1e-4, so a value that passes through a float and an
// euler angle conversion reads the same both times.
Json rounded(const Json& j) {
  if (j.is_number_float()) {
    const double v = std::round(j.get<double>() * 1e4) / 1e4;
    return v == 0 ? 0.0 : v;
  }
  if (j.is_array() || j.is_object()) {
    Json out = j;
    for (auto it = out.begin(); it != out.end(); ++it) *it = rounded(*it);
    return out;
  }
  return j;
}

Json vec(const eng::Vec3& v) { return rounded(Json::array({v.x, v.y, v.z})); }

void fields(const eng::TypeInfo* t, const eng::Component& c, Json& out) {
  if (!t) return;
  fields(t->base, c, out);
  for (const auto& f : t->fields) out[f.name] = rounded(f.get(c));
}

void dump(const eng::GameObject& g, const std::string& path) {
  std::cout << path << " tag=" << g.tag() << " active=" << g.activeSelf()
            << " pos=" << vec(g.transform().localPosition()).dump()
            << " rot=" << vec(g.transform().localEulerAngles()).dump()
            << " scale=" << vec(g.transform().localScale()).dump() << "\n";
  for (const auto& c : g.components()) {
    const eng::TypeInfo* t = eng::Registry::get().find(std::type_index(typeid(*c)));
    Json f = Json::object();
    fields(t, *c, f);
    std::cout << "  " << (t ? t->name : std::string("?")) << " " << f.dump() << "\n";
  }
  for (const auto& ch : g.children()) dump(*ch, path + "/" + ch->name());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: scene-tree ASSET_DIR [SCENE...] | --defaults\n";
    return 2;
  }
  eng::Log::setEcho(false);
  app::registerGame();
  if (std::string(argv[1]) == "--defaults") {
    Json all = Json::object();
    for (const std::string& name : eng::Registry::get().typeNames()) {
      const eng::TypeInfo* t = eng::Registry::get().find(name);
      if (!t || !t->factory) continue;
      std::unique_ptr<eng::Component> c = t->factory();
      if (!c) continue;
      Json f = Json::object();
      fields(t, *c, f);
      all[name] = f;
    }
    std::cout << all.dump() << "\n";
    return 0;
  }
  const std::filesystem::path assets = argv[1];
  std::vector<std::string> names(argv + 2, argv + argc);
  if (names.empty()) {
    for (const auto& e : std::filesystem::directory_iterator(assets / "scenes"))
      if (e.path().extension() == ".json" && e.path().stem() != "build") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
  }
  int status = 0;
  for (const auto& name : names) {
    std::cout << "== " << name << "\n";
    try {
      eng::Scene scene(name, 0);
      eng::SceneLoader::build(assets, name, scene);
      for (const auto& r : scene.roots()) dump(*r, r->name());
    } catch (const std::exception& e) {
      std::cout << "error: " << e.what() << "\n";
      status = 1;
    }
  }
  return status;
}
