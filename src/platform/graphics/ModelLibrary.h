// ModelLibrary: the game's generated meshes by name, for MeshRenderers whose
// `model` names one. A name is a kind and its numbers, "bus.body:11,2.5,0.7,3.4"
// (no numbers: the kind's own defaults); each kind is a generator registered
// at start (ProceduralModels), made once per name and kept for the run. Level
// builds also put meshes of their own under unique names (StaticBatch) and
// drop them when their level goes.
// Pure CPU data; the window's renderer uploads each mesh once it is drawn.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/PrimitiveMesh.h"

namespace eng {

// A mesh in its object's local space (metres), with a sphere around it.
struct Model {
  MeshData data;
  Vec3 boundsCentre{0};
  float boundsRadius = 0;
  size_t triangles() const { return data.indices.size() / 3; }
};
using ModelRef = std::shared_ptr<const Model>;

class ModelLibrary {
 public:
  using Generator = std::function<MeshData(const std::vector<float>& args)>;
  // Registers a kind ("bus.body"); a later one of the same kind replaces it.
  static void addGenerator(const std::string& kind, Generator g);
  static bool hasKind(const std::string& kind);
  // The mesh of a name, made on first use; null with one error line (once per
  // name) when the kind is unknown or a number does not read.
  static ModelRef get(const std::string& name);
  // A mesh made elsewhere, under a name no generator answers ("batch#12").
  static ModelRef put(const std::string& name, MeshData data);
  static void drop(const std::string& name);
  // Splits "kind:1,2.5" into the kind and its numbers; false when a number is bad.
  static bool parseName(const std::string& name, std::string& kind, std::vector<float>& args);
  // Fills a model's bounds from its vertices.
  static void computeBounds(Model& m);
};

}  // namespace eng
