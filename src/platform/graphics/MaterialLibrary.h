// MaterialLibrary: the named, shared materials of the run. A material is made
// the first time anything names it: from its entry in assets/materials.json
// when there is one ({"busBody": {"_MainTex": "texVehicle1"}, ...}), else from
// the description that named it, else plain white. Once made it lives for the
// whole run and keeps every change scripts make to it across scene loads.
// Static; used by the material field codec, scripts and the renderer.
#pragma once
#include <string>
#include <vector>

#include "platform/graphics/Material.h"

namespace eng {

class MaterialLibrary {
 public:
  // The named material, made on first use.
  static MaterialRef get(const std::string& name);
  // The named material, made from `description` when it does not exist yet
  // (an existing material keeps its current properties). Throws FieldError on
  // a bad description.
  static MaterialRef define(const std::string& name, const Json& description);
  // Null when nothing has made it yet.
  static MaterialRef find(const std::string& name);
  static std::vector<std::string> names();
  // Forgets every material (a fresh program start; tests).
  static void reset();
};

}  // namespace eng
