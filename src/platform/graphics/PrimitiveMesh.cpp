#include "platform/graphics/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

void quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

uint32_t vert(MeshData& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
  m.vertices.push_back({p, n, uv});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

void box(MeshData& m) {
  struct Face {
    Vec3 n, u, v;  // normal, texture u and v directions
  };
  const Face faces[] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  for (const Face& f : faces) {
    const Vec3 c = f.n * 0.5f;
    const uint32_t a = vert(m, c - f.u * 0.5f - f.v * 0.5f, f.n, {0, 0});
    const uint32_t b = vert(m, c + f.u * 0.5f - f.v * 0.5f, f.n, {1, 0});
    const uint32_t cc = vert(m, c + f.u * 0.5f + f.v * 0.5f, f.n, {1, 1});
    const uint32_t d = vert(m, c - f.u * 0.5f + f.v * 0.5f, f.n, {0, 1});
    quad(m, a, b, cc, d);
  }
}

void plane(MeshData& m) {
  const Vec3 n(0, 1, 0);
  const uint32_t a = vert(m, {-0.5f, 0, -0.5f}, n, {0, 0});
  const uint32_t b = vert(m, {0.5f, 0, -0.5f}, n, {1, 0});
  const uint32_t c = vert(m, {0.5f, 0, 0.5f}, n, {1, 1});
  const uint32_t d = vert(m, {-0.5f, 0, 0.5f}, n, {0, 1});
  quad(m, a, b, c, d);
}

void disc(MeshData& m, float y, const Vec3& n, int seg) {
  const uint32_t centre = vert(m, {0, y, 0}, n, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i <= seg; ++i) {
    const float a = 2 * kPi * float(i) / float(seg);
    const float x = 0.5f * std::cos(a), z = 0.5f * std::sin(a);
    vert(m, {x, y, z}, n, {x + 0.5f, z + 0.5f});
  }
  for (int i = 0; i < seg; ++i) m.indices.insert(m.indices.end(), {centre, first + i, first + i + 1});
}

void cylinder(MeshData& m, int seg) {
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i <= seg; ++i) {
    const float t = float(i) / float(seg), a = 2 * kPi * t;
    const Vec3 n(std::cos(a), 0, std::sin(a));
    vert(m, {0.5f * n.x, -0.5f, 0.5f * n.z}, n, {t, 0});
    vert(m, {0.5f * n.x, 0.5f, 0.5f * n.z}, n, {t, 1});
  }
  for (int i = 0; i < seg; ++i) {
    const uint32_t b = first + 2 * i;
    quad(m, b, b + 2, b + 3, b + 1);
  }
  disc(m, 0.5f, {0, 1, 0}, seg);
  disc(m, -0.5f, {0, -1, 0}, seg);
}

// A sphere of radius 0.5 in x and z whose upper and lower halves are squashed
// to `capY` in y and moved apart by `halfGap` (a capsule; a sphere has
// capY 0.5 and no gap).
void roundShape(MeshData& m, int seg, float capY, float halfGap) {
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  const int cols = seg + 1;
  // Latitudes from the south pole to the equator, then the equator again (the
  // straight band of a capsule lies between the two) up to the north pole.
  const int half = std::max(2, seg / 4);
  std::vector<float> lat;
  for (int r = 0; r <= half; ++r) lat.push_back(-kPi / 2 + (kPi / 2) * float(r) / float(half));
  for (int r = 0; r <= half; ++r) lat.push_back((kPi / 2) * float(r) / float(half));
  const int rows = static_cast<int>(lat.size());
  const float totalH = 2 * (capY + halfGap);
  for (int r = 0; r < rows; ++r) {
    const bool north = r >= rows / 2;
    const float phi = lat[r];
    const float cy = std::sin(phi), cr = std::cos(phi);
    for (int i = 0; i < cols; ++i) {
      const float t = float(i) / float(seg), a = 2 * kPi * t;
      const float sx = cr * std::cos(a), sz = cr * std::sin(a);
      const Vec3 p(0.5f * sx, capY * cy + (north ? halfGap : -halfGap), 0.5f * sz);
      // The normal of the squashed half-sphere.
      Vec3 n(sx / 0.5f, cy / std::max(capY, 1e-4f), sz / 0.5f);
      n = glm::normalize(n);
      vert(m, p, n, {t, totalH > 0 ? (p.y + totalH / 2) / totalH : 0.5f});
    }
  }
  for (int r = 0; r + 1 < rows; ++r)
    for (int i = 0; i < seg; ++i) {
      const uint32_t a = first + r * cols + i, b = a + cols;
      quad(m, a, a + 1, b + 1, b);
    }
}

// Turns every triangle to face along its vertices' normals.
void orient(MeshData& m) {
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const MeshVertex& a = m.vertices[m.indices[t]];
    const MeshVertex& b = m.vertices[m.indices[t + 1]];
    const MeshVertex& c = m.vertices[m.indices[t + 2]];
    const Vec3 cr = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(cr, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

// Drops triangles with no area (the poles of round shapes).
void dropDegenerate(MeshData& m) {
  std::vector<uint32_t> kept;
  kept.reserve(m.indices.size());
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vec3& a = m.vertices[m.indices[t]].position;
    const Vec3& b = m.vertices[m.indices[t + 1]].position;
    const Vec3& c = m.vertices[m.indices[t + 2]].position;
    if (glm::length(glm::cross(b - a, c - a)) < 1e-9f) continue;
    kept.insert(kept.end(), {m.indices[t], m.indices[t + 1], m.indices[t + 2]});
  }
  m.indices.swap(kept);
}
}  // namespace

MeshData PrimitiveMesh::build(PrimitiveShape shape, int segments, float capsuleAspect) {
  MeshData m;
  const int seg = std::max(3, segments);
  switch (shape) {
    case PrimitiveShape::Box: box(m); break;
    case PrimitiveShape::Plane: plane(m); break;
    case PrimitiveShape::Cylinder: cylinder(m, seg); break;
    case PrimitiveShape::Sphere: roundShape(m, seg, 0.5f, 0.f); break;
    case PrimitiveShape::Capsule: {
      // In the unit cube the ends reach 0.5 / aspect into y; the straight part fills the rest.
      const float aspect = std::max(1.f, capsuleAspect);
      const float capY = 0.5f / aspect;
      roundShape(m, seg, capY, 0.5f - capY);
      break;
    }
  }
  dropDegenerate(m);
  orient(m);
  return m;
}

}  // namespace eng
