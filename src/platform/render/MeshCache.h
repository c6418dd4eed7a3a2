// MeshCache: the GL vertex buffers of the primitive shapes, built on first use
// from PrimitiveMesh for each shape and detail level (and capsule proportion)
// and kept for the run, and those of generated models while they live. Owned by the SceneRenderer; GL context current.
#pragma once
#include <map>
#include <memory>
#include <tuple>

#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ModelLibrary.h"
#include "platform/graphics/PrimitiveMesh.h"

namespace eng {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  unsigned cbo = 0;  // the vertex colours (location 7), when the mesh has them
  int indexCount = 0;
  bool vertexColors = false;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // `segments` matters for round shapes, `capsuleAspect` (height / diameter) for capsules.
  const GpuMesh& get(PrimitiveShape shape, int segments, float capsuleAspect);
  // The same shape's triangles on the CPU (kept for the run).
  const MeshData& shape(PrimitiveShape shape, int segments, float capsuleAspect);
  // A generated model's buffers, uploaded on first use and freed once the
  // library lets go of the model (collect()).
  const GpuMesh& get(const ModelRef& model);
  // Frees the buffers of models no longer held anywhere; once a frame.
  void collect();
  size_t size() const { return meshes_.size() + models_.size(); }
  void release();

  // A mesh made again every frame (shapes merged as they stand this frame):
  // `m` keeps its buffers from frame to frame and takes the new contents.
  static void stream(GpuMesh& m, const MeshData& data);
  static void free(GpuMesh& m);

 private:
  static GpuMesh upload(const MeshData& data);
  static void fill(GpuMesh& m, const MeshData& data, unsigned usage);
  static std::tuple<int, int, int> keyOf(PrimitiveShape shape, int segments, float capsuleAspect);
  std::map<std::tuple<int, int, int>, GpuMesh> meshes_;
  std::map<std::tuple<int, int, int>, MeshData> shapes_;
  struct ModelEntry {
    std::weak_ptr<const Model> model;
    GpuMesh gpu;
  };
  std::map<const Model*, ModelEntry> models_;
};

}  // namespace eng
