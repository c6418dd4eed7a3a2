// SceneLoader: builds a scene's objects from its scene file,
// assets/scenes/NAME.json. A file is {"objects": [entry, ...]}; an entry is
//   {"name", "tag", "active", "position", "rotation" (euler degrees), "scale",
//    "components": [{"type": "T", "enabled": true, "<field>": value, ...}],
//    "children": [entry, ...]}
// or {"include": "path/in/assets.json", ...overrides} (the file holds one entry,
// an array of entries or {"objects": [...]}; overrides of name, tag, active,
// position, rotation and scale apply to a single included entry), or
// {"builder": "name", "params": {...}}, expanded by a registered builder into
// entries. References are paths from the scene root; "./a/b" and "." are
// relative to the object holding the field, "../" to its parent.
// Any unknown component, field or path, or a value of the wrong type, fails the
// whole load with one line naming the file, the object path and the field.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace eng {

class SceneLoader {
 public:
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // Builds the objects of scene `name` into `scene` (not yet loaded). Throws Error.
  static void build(const std::filesystem::path& assetDir, const std::string& name, Scene& scene);
  // Builds entries below parent (or as roots of scene) and resolves their
  // references against that scene, then the loaded scenes. Throws Error.
  static std::vector<GameObject*> buildEntries(const std::filesystem::path& assetDir, const nlohmann::json& entries,
                                               Scene& scene, GameObject* parent, const std::string& fileLabel);
  static bool sceneExists(const std::filesystem::path& assetDir, const std::string& name);
  // assets/scenes/build.json: {"scenes": [names]} (index 0 is the boot scene).
  static std::vector<std::string> readBuildOrder(const std::filesystem::path& assetDir);
  static nlohmann::json readJsonFile(const std::filesystem::path& file);  // throws Error
};

}  // namespace eng
