/*
 * Makes each named material once and hands out the same object afterwards. get and define both
 * look in the map first and fall back to make, which loads materials.json if needed, picks a
 * description and stores the result. The state sits in one LibraryState that the functions share.
 */
#include "platform/graphics/MaterialLibrary.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace eng {

namespace {
struct LibraryState {
  std::map<std::string, MaterialRef> materials;
  // Entries of assets/materials.json, read once per asset folder.
  std::filesystem::path definitionsDir;
  bool definitionsRead = false;
  Json definitions = Json::object();
};
LibraryState& lib() {
  static LibraryState s;
  return s;
}

void readDefinitions() {
  LibraryState& s = lib();
  const Runtime* rt = Runtime::current();
  std::filesystem::path dir = rt ? rt->assetDir() : std::filesystem::path(BUS_DEFAULT_ASSET_DIR);
  if (s.definitionsRead && s.definitionsDir == dir) return;
  // Set before the file is opened, so a missing or malformed file is not tried again until the
  // folder changes or reset is called.
  s.definitionsRead = true;
  s.definitionsDir = dir;
  s.definitions = Json::object();
  const auto file = dir / "materials.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::ifstream in(file);
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::error("materials file " + file.string() + " is not a JSON object of material descriptions; ignored");
    return;
  }
  s.definitions = std::move(j);
}

MaterialRef make(const std::string& name, const Json* description) {
  readDefinitions();
  auto m = std::make_shared<Material>(name);
  const Json& defs = lib().definitions;
  auto it = defs.find(name);
  // The file's entry wins; the caller's description is used only when there is none.
  const Json* source = it != defs.end() ? &*it : description;
  if (source) {
    try {
      m->apply(*source);
    } catch (const FieldError& e) {
      // A bad caller description throws before the material is stored. A bad file entry is logged,
      // and the material is kept with what was applied so far.
      if (source == description) throw;
      Log::error("material " + name + " in materials.json: " + e.what());
    }
  }
  lib().materials[name] = m;
  return m;
}
}  // namespace

MaterialRef MaterialLibrary::get(const std::string& name) {
  if (auto m = find(name)) return m;
  return make(name, nullptr);
}

MaterialRef MaterialLibrary::define(const std::string& name, const Json& description) {
  if (auto m = find(name)) {
    Material probe;
    probe.apply(description);  // a bad description is reported even for a known material
    return m;
  }
  return make(name, &description);
}

MaterialRef MaterialLibrary::find(const std::string& name) {
  auto& mats = lib().materials;
  auto it = mats.find(name);
  return it == mats.end() ? nullptr : it->second;
}

std::vector<std::string> MaterialLibrary::names() {
  std::vector<std::string> out;
  for (auto& [n, _] : lib().materials) out.push_back(n);
  return out;
}

void MaterialLibrary::reset() {
  lib().materials.clear();
  // The next make reads the file again. Materials still held elsewhere live on, but the library
  // builds new objects for their names.
  lib().definitionsRead = false;
}

}  // namespace eng
