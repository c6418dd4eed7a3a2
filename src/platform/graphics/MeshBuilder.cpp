/*
 * Gathers triangles into one mesh, from single corners, quads, primitive shapes or whole other
 * meshes. Boxes and cylinders go through shape, which builds a unit primitive and appends it under
 * a matrix; appendShape does the transforming for every append. Vertex colours are optional: the
 * list stays empty until a coloured or tinted append, and from then on holds one entry per vertex.
 */
#include "platform/graphics/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace eng {

uint32_t MeshBuilder::vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
  m_.vertices.push_back({p, n, uv});
  if (!m_.colors.empty()) m_.colors.push_back(Color(1));
  return static_cast<uint32_t>(m_.vertices.size() - 1);
}

// Orders the corners so that their cross product points to the outside. For (0,0,0), (1,0,0),
// (0,0,1) it is (0,-1,0), so with outside (0,1,0) the last two are swapped.
void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c, const Vec3& outside) {
  const Vec3& pa = m_.vertices[a].position;
  const Vec3 n = glm::cross(m_.vertices[b].position - pa, m_.vertices[c].position - pa);
  if (glm::dot(n, outside) < 0) std::swap(b, c);
  m_.indices.insert(m_.indices.end(), {a, b, c});
}

void MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outside, Vec2 uva,
                       Vec2 uvb, Vec2 uvc, Vec2 uvd) {
  Vec3 n = glm::cross(b - a, c - a);
  // When a, b and c lie on one line, for instance with a equal to b, the other half still gives
  // the normal. If both halves are flat, nothing is added.
  if (glm::length(n) < 1e-12f) n = glm::cross(c - a, d - a);
  if (glm::length(n) < 1e-12f) return;
  n = glm::normalize(n);
  if (glm::dot(n, outside) < 0) n = -n;
  const uint32_t ia = vertex(a, n, uva), ib = vertex(b, n, uvb), ic = vertex(c, n, uvc), id = vertex(d, n, uvd);
  triangle(ia, ib, ic, n);
  triangle(ia, ic, id, n);
}

void MeshBuilder::box(const Vec3& centre, const Vec3& size, Vec2 uv0, Vec2 uv1) {
  shape(PrimitiveShape::Box, glm::scale(glm::translate(glm::mat4(1), centre), size), 4, uv0, uv1);
}

void MeshBuilder::cylinder(const Vec3& centre, const Vec3& size, int segments, Vec2 uv0, Vec2 uv1) {
  shape(PrimitiveShape::Cylinder, glm::scale(glm::translate(glm::mat4(1), centre), size), segments, uv0, uv1);
}

void MeshBuilder::shape(PrimitiveShape s, const glm::mat4& m, int segments, Vec2 uv0, Vec2 uv1) {
  MeshData unit = PrimitiveMesh::build(s, segments);
  // Squeezes the shape's coordinates into the given rectangle: with u from 0.5 to 1, a u of 0.5
  // becomes 0.75.
  for (MeshVertex& v : unit.vertices) v.uv = uv0 + v.uv * (uv1 - uv0);
  append(unit, m);
}

void MeshBuilder::cylinderX(const Vec3& centre, float radius, float width, int segments, Vec2 uv0, Vec2 uv1) {
  glm::mat4 m = glm::translate(glm::mat4(1), centre);
  // The matrix applies the scale first, so width stretches the cylinder's y axis before the
  // quarter turn lays that axis along x.
  m = glm::rotate(m, kPi * 0.5f, Vec3(0, 0, 1));
  m = glm::scale(m, Vec3(radius * 2, width, radius * 2));
  shape(PrimitiveShape::Cylinder, m, segments, uv0, uv1);
}

void MeshBuilder::append(const MeshData& other, const glm::mat4& m) {
  if (m_.colors.empty() && other.colors.empty()) {
    appendShape(other, m, glm::vec4(1, 1, 0, 0));
    return;
  }
  append(other, m, Color(1), glm::vec4(1, 1, 0, 0));
}

void MeshBuilder::append(const MeshData& other, const glm::mat4& m, const Color& tint, const glm::vec4& uvST) {
  const size_t base = m_.vertices.size();
  m_.colors.resize(base, Color(1));  // what was there before had no colours: white
  appendShape(other, m, uvST);
  // A mesh with a colour per vertex has each multiplied by the tint; otherwise its vertices all
  // take the tint itself.
  if (other.colors.size() == other.vertices.size())
    for (const Color& c : other.colors) m_.colors.push_back(c * tint);
  else m_.colors.resize(m_.vertices.size(), tint);
}

void MeshBuilder::appendShape(const MeshData& other, const glm::mat4& m, const glm::vec4& uvST) {
  // The inverse transpose keeps normals square to the surface under uneven scale: with x doubled,
  // (1,1,0) becomes (0.5,1,0) before it is normalised.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  // A negative determinant means the matrix mirrors, which reverses the winding; swapping two
  // indices of each triangle below restores it.
  const bool mirror = glm::determinant(glm::mat3(m)) < 0;
  const uint32_t base = static_cast<uint32_t>(m_.vertices.size());
  m_.vertices.reserve(m_.vertices.size() + other.vertices.size());
  m_.indices.reserve(m_.indices.size() + other.indices.size());
  for (const MeshVertex& v : other.vertices) {
    Vec3 n = nm * v.normal;
    const float len = glm::length(n);
    m_.vertices.push_back({Vec3(m * glm::vec4(v.position, 1)), len > 0 ? n / len : Vec3(0, 1, 0),
                           v.uv * Vec2(uvST.x, uvST.y) + Vec2(uvST.z, uvST.w)});
  }
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    const uint32_t a = base + other.indices[i], b = base + other.indices[i + 1], c = base + other.indices[i + 2];
    if (mirror) m_.indices.insert(m_.indices.end(), {a, c, b});
    else m_.indices.insert(m_.indices.end(), {a, b, c});
  }
}

}  // namespace eng
