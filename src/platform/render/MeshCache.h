// MeshCache: the GL vertex buffers of the primitive shapes, built on first use
// from PrimitiveMesh for each shape and detail level (and capsule proportion)
// and kept for the run. Owned by the SceneRenderer; GL context current.
#pragma once
#include <map>
#include <tuple>

#include "platform/graphics/MeshRenderer.h"

namespace eng {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // `segments` matters for round shapes, `capsuleAspect` (height / diameter) for capsules.
  const GpuMesh& get(PrimitiveShape shape, int segments, float capsuleAspect);
  size_t size() const { return meshes_.size(); }
  void release();

 private:
  std::map<std::tuple<int, int, int>, GpuMesh> meshes_;
};

}  // namespace eng
