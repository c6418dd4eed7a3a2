/*
 * Keeps meshes on the GPU so that each is uploaded once and then reused. Primitive shapes are
 * looked up by a key of rounded parameters, with their CPU data cached separately, and models by
 * their address together with a weak reference. Both end in fill(), which also serves meshes the
 * caller streams anew. Uploading and freeing call GL, so the context has to be current, also when
 * the cache is destroyed.
 */
#include "platform/render/MeshCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/graphics/PrimitiveMesh.h"

namespace eng {

MeshCache::~MeshCache() { release(); }

// Parameters that don't affect a shape become 0 in its key, so that equal meshes share one entry.
// A sphere asked for with 100 segments is keyed with 64, and a box with 0 whatever was passed.
std::tuple<int, int, int> MeshCache::keyOf(PrimitiveShape shape, int segments, float capsuleAspect) {
  const bool round =
      shape == PrimitiveShape::Cylinder || shape == PrimitiveShape::Sphere || shape == PrimitiveShape::Capsule;
  const int seg = round ? std::clamp(segments, 3, 64) : 0;
  // Capsule proportions in quarter steps: close enough for round ends.
  const int aspect4 =
      shape == PrimitiveShape::Capsule ? static_cast<int>(std::lround(std::clamp(capsuleAspect, 1.f, 20.f) * 4)) : 0;
  return std::make_tuple(static_cast<int>(shape), seg, aspect4);
}

const MeshData& MeshCache::shape(PrimitiveShape shape, int segments, float capsuleAspect) {
  const auto key = keyOf(shape, segments, capsuleAspect);
  auto it = shapes_.find(key);
  if (it != shapes_.end()) return it->second;
  // Builds from the key and not from the arguments, so the mesh is the same whichever of the
  // requests sharing the key came first.
  return shapes_.emplace(key, PrimitiveMesh::build(shape, std::get<1>(key), float(std::get<2>(key)) / 4.f))
      .first->second;
}

const GpuMesh& MeshCache::get(PrimitiveShape shape, int segments, float capsuleAspect) {
  const auto key = keyOf(shape, segments, capsuleAspect);
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  return meshes_.emplace(key, upload(this->shape(shape, segments, capsuleAspect))).first->second;
}

// The model must not be null, as its data is read on a miss. The cache holds it weakly and so does
// not keep it alive.
const GpuMesh& MeshCache::get(const ModelRef& model) {
  auto it = models_.find(model.get());
  if (it != models_.end() && !it->second.model.expired()) return it->second.gpu;
  // A new model can be given the address of one that is gone. The expired reference reveals this,
  // and the old buffers are freed before the entry is reused.
  if (it != models_.end()) free(it->second.gpu);
  ModelEntry& e = models_[model.get()];
  e.model = model;
  e.gpu = upload(model->data);
  return e.gpu;
}

// Frees the GPU copies of models nobody holds any more; without it an expired entry stays until
// its address is asked for again or release() runs.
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
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ibo) glDeleteBuffers(1, &m.ibo);
  if (m.cbo) glDeleteBuffers(1, &m.cbo);
  // Zeroes the names, so a second free() does nothing and a later fill() creates new objects.
  m = GpuMesh{};
}

void MeshCache::fill(GpuMesh& m, const MeshData& data, unsigned usage) {
  // Objects are created only on the first fill; later ones reuse the names and replace the
  // contents.
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
  }
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), usage);
  // The vertex array records this index buffer binding, so it has to be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), usage);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Colours count only when there is exactly one for each vertex.
  m.vertexColors = data.colors.size() == data.vertices.size() && !data.colors.empty();
  if (m.vertexColors) {
    if (!m.cbo) glGenBuffers(1, &m.cbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.cbo);
    // Colours within 0..1 (materials' colours, as a rule) go to the driver as
    // four bytes a vertex rather than sixteen; brighter ones keep their floats.
    const bool bytes = std::all_of(data.colors.begin(), data.colors.end(), [](const Color& c) {
      return c.r >= 0.f && c.r <= 1.f && c.g >= 0.f && c.g <= 1.f && c.b >= 0.f && c.b <= 1.f && c.a >= 0.f &&
             c.a <= 1.f;
    });
    if (bytes) {
      std::vector<uint8_t> packed(data.colors.size() * 4);
      for (size_t i = 0; i < data.colors.size(); ++i)
        for (int k = 0; k < 4; ++k)
          packed[i * 4 + size_t(k)] = static_cast<uint8_t>(std::lround(data.colors[i][k] * 255.f));
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size()), packed.data(), usage);
      glVertexAttribPointer(7, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, nullptr);
    } else {
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.colors.size() * sizeof(Color)), data.colors.data(),
                   usage);
      glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
    }
    glEnableVertexAttribArray(7);
  } else {
    // The vertex array remembers enabled slots, so a mesh refilled without colours would otherwise
    // go on reading its old colour buffer.
    glDisableVertexAttribArray(7);
  }
  // Unbound so that index buffers bound afterwards don't end up in this vertex array.
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(data.indices.size());
}

// The returned names are the only handle to the GL objects, so whoever keeps them has to pass them
// to free().
GpuMesh MeshCache::upload(const MeshData& data) {
  GpuMesh m;
  fill(m, data, GL_STATIC_DRAW);
  return m;
}

void MeshCache::stream(GpuMesh& m, const MeshData& data) { fill(m, data, GL_STREAM_DRAW); }

// Drops only what lives on the GPU. The CPU shape data stays, so a later get() uploads a shape
// again without rebuilding it.
void MeshCache::release() {
  for (auto& [_, m] : meshes_) free(m);
  meshes_.clear();
  for (auto& [_, e] : models_) free(e.gpu);
  models_.clear();
}

}  // namespace eng
