#include "world/LevelContent.h"

#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"

namespace world {

bool LevelContent::pending(const eng::GameObject* root) {
  if (!root) return false;
  const auto* lc = root->getComponent<LevelContent>();
  return lc && !lc->built;
}

bool LevelContent::ensureBuilt(eng::GameObject* root) {
  if (!root) return false;
  auto* lc = root->getComponent<LevelContent>();
  if (!lc || lc->built) return true;
  lc->built = true;  // once, even when it fails: a broken level is reported once
  const std::string label = root->path() + " (" + lc->builder + ")";
  const eng::SceneBuilder* b = eng::Registry::get().findBuilder(lc->builder);
  eng::Scene* scene = root->scene();
  if (!b || !scene) {
    eng::Log::error(label + ": " + (b ? "the level root is in no scene" : "no such scene builder"));
    return false;
  }
  try {
    std::string why;
    const nlohmann::json params = eng::parseJsonBounded(lc->params, &why);
    if (params.is_discarded()) throw std::runtime_error("params: not valid JSON: " + why);
    const nlohmann::json entries = (*b)(params);
    const eng::Runtime* rt = eng::Runtime::current();
    const std::filesystem::path dir = rt ? rt->assetDir() : std::filesystem::path(BUS_DEFAULT_ASSET_DIR);
    eng::SceneLoader::buildEntries(dir, entries, *scene, root, label);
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

}  // namespace world
