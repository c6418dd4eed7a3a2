// SceneLoader: builds a scene's objects from its scene file,
// assets/scenes/NAME.json (docs/scenes.md has the full guide with examples).
// A file is {"objects": [entry, ...]}; an entry is one of:
//
//   plain:    {"name", "tag", "active", "position", "rotation" (euler degrees), "scale",
//              "components": [{"type": "T", "enabled": true, "<field>": value, ...}],
//              "children": [entry, ...]}
//   template: {"template": "path/in/assets.json", "repeat": n,
//              "name", "tag", "active", "position", "rotation", "scale",
//              "overrides": {"<path>:<Component>.<field>": value, "<path>:<objectField>": value},
//              "components": [...], "children": [...]}
//   include:  {"include": ...} is the same as "template" (the older spelling).
//   builder:  {"builder": "name", "params": {...}}, expanded by a registered
//             builder into entries.
//
// Templates. The file holds one entry, an array of entries or {"objects": [...]}
// and may itself place templates, includes and builders. Every member but the
// file is optional:
// - name, tag, active, position, rotation, scale replace the root's; components
//   are added to the root, children appended below it (one-root templates only).
// - "overrides" reach any object inside the copy, nested templates included, by
//   a key "path:Component.field": path is the object path below the template's
//   root ("" or "." is the root; "a/b[1]" the second b under a); with several
//   roots the path starts with a root's name. "path:name" (tag, active,
//   position, rotation, scale) sets that object's own field; "enabled" is a
//   behaviour's switch. Steps into the value follow the field:
//   ":Button.onClick[0].arg". The component must be on that object; the field
//   must be registered. Overrides of the placing file win over those inside.
// - "repeat": n (0..10000) makes n copies. In the copy's name, tag, active,
//   transform, components and overrides (not its added children) every
//   "{expr}" is replaced by a whole-number expression over the copy index i
//   (from 0): i, numbers, + - * / %, unary minus, brackets ("Level{i+1}",
//   "{(i%5)*130}"). A string that is only "{expr}" gives the number itself;
//   where the field holds text, the number's text. "{{" and "}}" are braces.
//   Without "repeat" nothing is substituted.
// - A template placed inside itself (directly or through others) is an error.
//
// References are paths from the scene root; "./a/b" and "." are relative to the
// object holding the field, "../" to its parent, so they resolve inside each
// copy of a template. Any unknown component, field, path, override or template
// file, or a value of the wrong type, fails the whole load with one line naming
// the file (a template's with the files that placed it: "parts/b.json in
// scenes/X.json"), the object path in the scene and the field or override.
#pragma once
#include <filesystem>
#include <memory>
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
  // A file of the assets as a tree, read and parsed once per run and kept:
  // later reads of the same file (unchanged on disk: same size and time)
  // get the kept tree. readJsonFile gives a copy to edit. Both throw Error.
  // Scenes and templates are built from the kept trees themselves (each
  // placement's overrides laid over them as the objects are made), and a
  // load checks each file on disk once, however often it places it.
  static const nlohmann::json& parsedFile(const std::filesystem::path& file);
  // The same kept tree, shared: a holder keeps it alive after the file
  // changes on disk or the cache is forgotten, so a tree it holds is never
  // taken for a newer one (what is made from a file can be kept with it).
  static std::shared_ptr<const nlohmann::json> sharedParsedFile(const std::filesystem::path& file);
  static nlohmann::json readJsonFile(const std::filesystem::path& file);
  // The files parsed and kept so far, in the order they were first read.
  static std::vector<std::filesystem::path> parsedFiles();
  // Forgets every kept tree (the next read of each file parses it again).
  static void forgetParsedFiles();

 private:
  static nlohmann::json parseFile(const std::filesystem::path& file);  // throws Error
};

}  // namespace eng
