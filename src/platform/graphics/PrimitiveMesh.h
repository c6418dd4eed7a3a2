// PrimitiveMesh: the triangles of the simple shapes the renderer draws, made on
// the CPU (no window needed): positions inside the unit cube around the origin,
// outward normals, texture coordinates, and triangles wound so that
// cross(b - a, c - a) points along the outward normal. The renderer builds each
// shape once per detail level and uploads it.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/MeshRenderer.h"

namespace eng {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  // A colour for each vertex, multiplied into the material's; empty: all
  // white. Merged meshes of several materials carry their colours here.
  std::vector<Color> colors;
};

class PrimitiveMesh {
 public:
  // `segments`: around round shapes (at least 3). `capsuleAspect`: height over
  // diameter of a capsule at its drawn size, so its ends stay round when the
  // unit shape is stretched to that size.
  static MeshData build(PrimitiveShape shape, int segments, float capsuleAspect = 2.f);
};

}  // namespace eng
