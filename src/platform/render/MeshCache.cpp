#include "platform/render/MeshCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/PrimitiveMesh.h"

namespace eng {

MeshCache::~MeshCache() { release(); }

const GpuMesh& MeshCache::get(PrimitiveShape shape, int segments, float capsuleAspect) {
  const bool round = shape == PrimitiveShape::Cylinder || shape == PrimitiveShape::Sphere || shape == PrimitiveShape::Capsule;
  const int seg = round ? std::clamp(segments, 3, 64) : 0;
  // Capsule proportions in quarter steps: close enough for round ends.
  const int aspect4 = shape == PrimitiveShape::Capsule
                          ? static_cast<int>(std::lround(std::clamp(capsuleAspect, 1.f, 20.f) * 4)) : 0;
  const auto key = std::make_tuple(static_cast<int>(shape), seg, aspect4);
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;

  const MeshData data = PrimitiveMesh::build(shape, seg, aspect4 / 4.f);
  return meshes_.emplace(key, upload(data)).first->second;
}

const GpuMesh& MeshCache::get(const ModelRef& model) {
  auto it = models_.find(model.get());
  if (it != models_.end() && !it->second.model.expired()) return it->second.gpu;
  if (it != models_.end()) free(it->second.gpu);
  ModelEntry& e = models_[model.get()];
  e.model = model;
  e.gpu = upload(model->data);
  return e.gpu;
}

void MeshCache::collect() {
  for (auto it = models_.begin(); it != models_.end();) {
    if (it->second.model.expired()) {
      free(it->second.gpu);
      it = models_.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshCache::free(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  m = GpuMesh{};
}

GpuMesh MeshCache::upload(const MeshData& data) {
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(data.indices.size());
  return m;
}

void MeshCache::release() {
  for (auto& [_, m] : meshes_) free(m);
  meshes_.clear();
  for (auto& [_, e] : models_) free(e.gpu);
  models_.clear();
}

}  // namespace eng
