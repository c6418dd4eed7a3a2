// MeshBuilder: small steps for making meshes by hand (the generated models):
// quads and triangles turned to face a given outward side (so the winding is
// always what the renderer expects: cross(b - a, c - a) along the outside),
// boxes, cylinders and whole primitive shapes placed by a matrix, and
// extrusions of a closed outline. Every step appends to one MeshData.
#pragma once
#include <vector>

#include "platform/graphics/PrimitiveMesh.h"

namespace eng {

class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& out) : m_(out) {}

  uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv);
  // A triangle of existing vertices, turned so that it faces `outside`.
  void triangle(uint32_t a, uint32_t b, uint32_t c, const Vec3& outside);
  // A flat quad a-b-c-d (in order round its edge) facing `outside`, with
  // texture coordinates for its corners (default the unit square).
  void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outside, Vec2 uva = {0, 0},
            Vec2 uvb = {1, 0}, Vec2 uvc = {1, 1}, Vec2 uvd = {0, 1});
  // An axis-aligned box from its centre and full size; all faces take `uv`
  // spread over [uv0, uv1].
  void box(const Vec3& centre, const Vec3& size, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  // A primitive shape (unit size, as MeshRenderer draws it) through `m`.
  void shape(PrimitiveShape s, const glm::mat4& m, int segments = 12, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  // An upright unit cylinder scaled to `size` (across x, height, across z)
  // round `centre`: a pole, a trunk, a bin.
  void cylinder(const Vec3& centre, const Vec3& size, int segments = 12, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  // A closed cylinder along the x axis.
  void cylinderX(const Vec3& centre, float radius, float width, int segments, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  // Appends another mesh through a matrix (normals turned with it, winding
  // kept right under a mirroring matrix).
  void append(const MeshData& other, const glm::mat4& m);
  // The same, the appended vertices tinted `tint` (times their own colours)
  // and their texture coordinates scaled and moved by `uvST` (sx, sy, ox, oy):
  // how shapes of several materials on one texture become one mesh.
  void append(const MeshData& other, const glm::mat4& m, const Color& tint, const glm::vec4& uvST);

  MeshData& data() { return m_; }

 private:
  void appendShape(const MeshData& other, const glm::mat4& m, const glm::vec4& uvST);
  MeshData& m_;
};

}  // namespace eng
