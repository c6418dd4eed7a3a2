// StreetModels: road markings, stop furniture and traffic lights made in code.
//
// Sections:
//   helpers          args, flat polygons, clipping
//   markings         strip, arrow, triangle, zebra, hatch, number
//   road surface     slab
//   stop furniture   shelter frame, glass and roof; bench; board; bin
//   traffic lights   post, head, lens
//   street lamps     lens, light pool
//   registration     registerStreetModels
#include "platform/graphics/StreetModels.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/MeshBuilder.h"
#include "platform/graphics/ModelLibrary.h"

namespace eng {

float markingSwatchU(int swatch) { return (static_cast<float>(std::clamp(swatch, 0, 3)) + 0.5f) * 0.25f; }

namespace street {

// ---------------------------------------------------------------- helpers

// Argument i, or the fallback when it is missing or not a number in [lo, hi].
float arg(const std::vector<float>& a, size_t i, float fallback, float lo = 0.01f, float hi = 1000.f) {
  return i < a.size() && std::isfinite(a[i]) && a[i] >= lo && a[i] <= hi ? a[i] : fallback;
}
int swatchArg(const std::vector<float>& a, size_t i) { return static_cast<int>(arg(a, i, 0.f, 0.f, 3.f) + 0.5f); }

using Poly = std::vector<Vec2>;  // (x, z) on the ground, convex

// A convex ground polygon, face up, every vertex on the swatch's colour.
void flat(MeshBuilder& b, const Poly& p, int swatch) {
  if (p.size() < 3) return;
  const Vec2 uv(markingSwatchU(swatch), 0.5f);
  const Vec3 up(0, 1, 0);
  std::vector<uint32_t> ids;
  for (const Vec2& q : p) ids.push_back(b.vertex({q.x, 0.f, q.y}, up, uv));
  for (size_t i = 1; i + 1 < ids.size(); ++i) b.triangle(ids[0], ids[i], ids[i + 1], up);
}

void rect(MeshBuilder& b, float x0, float z0, float x1, float z1, int swatch) {
  flat(b, {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, swatch);
}

// The part of a convex polygon inside the box |x| <= hx, |z| <= hz.
Poly clipToBox(Poly p, float hx, float hz) {
  struct Edge {
    int axis;
    float limit, sign;  // keep points with sign * coord <= limit
  };
  const Edge edges[] = {{0, hx, 1.f}, {0, hx, -1.f}, {1, hz, 1.f}, {1, hz, -1.f}};
  for (const Edge& e : edges) {
    Poly out;
    for (size_t i = 0; i < p.size(); ++i) {
      const Vec2 a = p[i], c = p[(i + 1) % p.size()];
      const float da = e.sign * a[e.axis] - e.limit, dc = e.sign * c[e.axis] - e.limit;
      if (da <= 0) out.push_back(a);
      if ((da < 0) != (dc < 0) && da != dc) out.push_back(a + (c - a) * (da / (da - dc)));
    }
    p = std::move(out);
    if (p.empty()) break;
  }
  return p;
}

// ---------------------------------------------------------------- markings

MeshData strip(const std::vector<float>& a) {
  const float l = arg(a, 0, 3.f), w = arg(a, 1, 0.15f);
  MeshData m;
  MeshBuilder b(m);
  rect(b, -w / 2, -l / 2, w / 2, l / 2, swatchArg(a, 2));
  return m;
}

MeshData arrow(const std::vector<float>& a) {
  const float l = arg(a, 0, 5.f), w = arg(a, 1, 1.2f);
  const int kind = static_cast<int>(arg(a, 2, 0.f, 0.f, 2.f) + 0.5f);
  const int c = swatchArg(a, 3);
  const float sw = w * 0.3f;  // shaft width
  MeshData m;
  MeshBuilder b(m);
  if (kind == 0) {
    const float hl = l * 0.35f, zb = l / 2 - hl;
    rect(b, -sw / 2, -l / 2, sw / 2, zb, c);
    flat(b, {{-w / 2, zb}, {w / 2, zb}, {0, l / 2}}, c);
    return m;
  }
  // A bend: up the shaft, then across to the side and a head pointing that way.
  const float side = kind == 1 ? -1.f : 1.f;
  const float z1 = l / 2 - w * 0.5f;  // top of the shaft
  const float hl = w * 0.55f, xh = w * 0.35f;
  Poly shaft = {{-sw / 2, -l / 2}, {sw / 2, -l / 2}, {sw / 2, z1}, {-sw / 2, z1}};
  flat(b, shaft, c);
  const float x0 = side < 0 ? -xh : -sw / 2, x1 = side < 0 ? sw / 2 : xh;
  rect(b, x0, z1 - sw, x1, z1, c);
  const float zc = z1 - sw / 2;
  flat(b, {{side * xh, zc - w / 2}, {side * (xh + hl), zc}, {side * xh, zc + w / 2}}, c);
  return m;
}

MeshData triangle(const std::vector<float>& a) {
  const float l = arg(a, 0, 3.f), w = arg(a, 1, 1.4f);
  MeshData m;
  MeshBuilder b(m);
  flat(b, {{0, -l / 2}, {w / 2, l / 2}, {-w / 2, l / 2}}, swatchArg(a, 2));
  return m;
}

MeshData zebra(const std::vector<float>& a) {
  const float across = arg(a, 0, 9.f), along = arg(a, 1, 3.f);
  MeshData m;
  MeshBuilder b(m);
  const float bar = 0.5f, pitch = 1.f;
  const int bars = std::max(1, static_cast<int>((across + pitch - bar) / pitch));
  const float first = -(static_cast<float>(bars - 1) * pitch) / 2.f;
  for (int i = 0; i < bars; ++i) {
    const float x = first + static_cast<float>(i) * pitch;
    rect(b, x - bar / 2, -along / 2, x + bar / 2, along / 2, 0);
  }
  return m;
}

MeshData hatch(const std::vector<float>& a) {
  const float hx = arg(a, 0, 9.f) / 2, hz = arg(a, 1, 9.f) / 2;
  const int c = swatchArg(a, 2);
  const float lw = 0.15f, pitch = 1.8f;
  MeshData m;
  MeshBuilder b(m);
  // The border, inside the box.
  rect(b, -hx, -hz, hx, -hz + lw, c);
  rect(b, -hx, hz - lw, hx, hz, c);
  rect(b, -hx, -hz + lw, -hx + lw, hz - lw, c);
  rect(b, hx - lw, -hz + lw, hx, hz - lw, c);
  // Diagonals both ways, each a long thin quad cut to the box.
  const float reach = hx + hz;
  const float half = lw * 0.5f * std::sqrt(2.f);  // half width measured along x
  for (int dir = -1; dir <= 1; dir += 2) {
    for (float off = -reach + pitch / 2; off < reach; off += pitch) {
      // The line x = off + dir * z, from z = -reach to reach.
      const float d = static_cast<float>(dir);
      Poly p = {{off - half - d * reach, -reach},
                {off + half - d * reach, -reach},
                {off + half + d * reach, reach},
                {off - half + d * reach, reach}};
      p = clipToBox(p, hx - lw, hz - lw);
      flat(b, p, c);
    }
  }
  return m;
}

// A number painted on the ground: its digits side by side along x, their
// tops toward +z, each of the seven strokes of a signboard digit.
MeshData number(const std::vector<float>& a) {
  const int n = static_cast<int>(arg(a, 0, 1.f, 0.f, 999.f) + 0.5f);
  const float h = arg(a, 1, 1.2f, 0.1f, 10.f), w = h * 0.55f, t = h * 0.13f, gap = h * 0.22f;
  const int swatch = swatchArg(a, 2);
  // Strokes a (top), b (top right), c (bottom right), d (bottom), e (bottom
  // left), f (top left), g (middle), as bits.
  static const int kStrokes[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
  const std::string digits = std::to_string(n);
  const float total = static_cast<float>(digits.size()) * w + static_cast<float>(digits.size() - 1) * gap;
  MeshData m;
  MeshBuilder b(m);
  for (size_t k = 0; k < digits.size(); ++k) {
    const int bits = kStrokes[digits[k] - '0'];
    const float x0 = -total / 2.f + static_cast<float>(k) * (w + gap), x1 = x0 + w;
    const float z0 = -h / 2.f, z1 = h / 2.f, zm = 0.f;
    auto stroke = [&](int bit, float ax, float az, float bx, float bz) {
      if (bits & (1 << bit)) rect(b, ax, az, bx, bz, swatch);
    };
    stroke(0, x0, z1 - t, x1, z1);                  // a
    stroke(1, x1 - t, zm, x1, z1);                  // b
    stroke(2, x1 - t, z0, x1, zm);                  // c
    stroke(3, x0, z0, x1, z0 + t);                  // d
    stroke(4, x0, z0, x0 + t, zm);                  // e
    stroke(5, x0, zm, x0 + t, z1);                  // f
    stroke(6, x0, zm - t / 2.f, x1, zm + t / 2.f);  // g
  }
  return m;
}

// ---------------------------------------------------------------- road surface

// A slab of road L long (z), W wide and H high standing on y = 0, its top's
// texture at one road width per repeat across and along (so every slab of
// one road shows the texture at the same scale and they can share one
// material); the sides take a thin strip of it.
MeshData roadSlab(const std::vector<float>& a) {
  const float l = arg(a, 0, 10.f), w = arg(a, 1, 10.f), h = arg(a, 2, 0.04f);
  const float hx = w / 2, hz = l / 2, v = l / w;
  MeshData m;
  MeshBuilder b(m);
  b.quad({-hx, h, -hz}, {hx, h, -hz}, {hx, h, hz}, {-hx, h, hz}, {0, 1, 0}, {0, 0}, {1, 0}, {1, v}, {0, v});
  for (int s = -1; s <= 1; s += 2) {
    const float x = static_cast<float>(s) * hx, z = static_cast<float>(s) * hz;
    b.quad({x, 0, -hz}, {x, 0, hz}, {x, h, hz}, {x, h, -hz}, {static_cast<float>(s), 0, 0}, {0, 0}, {0, v}, {0.02f, v},
           {0.02f, 0});
    b.quad({-hx, 0, z}, {hx, 0, z}, {hx, h, z}, {-hx, h, z}, {0, 0, static_cast<float>(s)}, {0, 0}, {1, 0}, {1, 0.02f},
           {0, 0.02f});
  }
  return m;
}

// ---------------------------------------------------------------- stop furniture

constexpr float kShelterDepth = 1.5f, kShelterHeight = 2.4f;

MeshData shelterFrame(const std::vector<float>& a) {
  const float l = arg(a, 0, 4.f), hd = kShelterDepth / 2, hl = l / 2, h = kShelterHeight;
  MeshData m;
  MeshBuilder b(m);
  const float p = 0.08f;
  for (float z : {-hl + p / 2, 0.f, hl - p / 2}) b.box({hd - p / 2, h / 2, z}, {p, h, p});  // back posts
  for (float z : {-hl + p / 2, hl - p / 2}) b.box({-hd + 0.25f, h / 2, z}, {p, h, p});      // front posts
  b.box({hd - p / 2, h - 0.05f, 0}, {p, 0.1f, l});                                          // top rail, back
  b.box({-hd + 0.25f, h - 0.05f, 0}, {p, 0.1f, l});                                         // and front
  for (float z : {-hl + p / 2, hl - p / 2}) b.box({0.12f, h - 0.05f, z}, {kShelterDepth - 0.2f, 0.1f, p});
  b.box({hd - p / 2, 0.12f, 0}, {p, 0.06f, l});  // kick rail
  return m;
}

MeshData shelterGlass(const std::vector<float>& a) {
  const float l = arg(a, 0, 4.f), hd = kShelterDepth / 2, hl = l / 2, h = kShelterHeight;
  MeshData m;
  MeshBuilder b(m);
  const float t = 0.03f, y0 = 0.16f, y1 = h - 0.1f;
  b.box({hd - 0.04f, (y0 + y1) / 2, 0}, {t, y1 - y0, l - 0.1f});
  for (float z : {-hl + 0.04f, hl - 0.04f}) b.box({0.15f, (y0 + y1) / 2, z}, {kShelterDepth - 0.4f, y1 - y0, t});
  return m;
}

MeshData shelterRoof(const std::vector<float>& a) {
  const float l = arg(a, 0, 4.f), h = kShelterHeight;
  MeshData m;
  MeshBuilder b(m);
  // A slab that overhangs toward the road, lower at the front.
  const float hd = kShelterDepth / 2 + 0.25f, hl = l / 2 + 0.15f;
  const Vec3 fb{-hd, h + 0.05f, -hl}, ff{-hd, h + 0.05f, hl}, bb{hd - 0.2f, h + 0.2f, -hl}, bf{hd - 0.2f, h + 0.2f, hl};
  const Vec3 dn(0, -0.08f, 0);
  b.quad(fb, ff, bf, bb, {0.1f, 1, 0});                    // top
  b.quad(fb + dn, bb + dn, bf + dn, ff + dn, {0, -1, 0});  // underside
  b.quad(fb, fb + dn, ff + dn, ff, {-1, 0, 0});            // front edge
  b.quad(bb, bf, bf + dn, bb + dn, {1, 0, 0});             // back edge
  b.quad(fb, bb, bb + dn, fb + dn, {0, 0, -1});
  b.quad(ff, ff + dn, bf + dn, bf, {0, 0, 1});
  return m;
}

MeshData bench(const std::vector<float>& a) {
  const float l = arg(a, 0, 1.8f), hl = l / 2;
  MeshData m;
  MeshBuilder b(m);
  for (int k = 0; k < 3; ++k)
    b.box({-0.18f + 0.13f * static_cast<float>(k), 0.45f, 0}, {0.11f, 0.05f, l});                         // seat slats
  for (int k = 0; k < 2; ++k) b.box({0.2f, 0.62f + 0.14f * static_cast<float>(k), 0}, {0.04f, 0.1f, l});  // back rest
  for (float z : {-hl + 0.15f, hl - 0.15f}) {
    b.box({-0.15f, 0.21f, z}, {0.05f, 0.42f, 0.05f});
    b.box({0.17f, 0.4f, z}, {0.05f, 0.8f, 0.05f});
    b.box({0.01f, 0.4f, z}, {0.38f, 0.04f, 0.05f});
  }
  return m;
}

MeshData board(const std::vector<float>&) {
  MeshData m;
  MeshBuilder b(m);
  for (float z : {-0.5f, 0.5f}) b.box({0, 0.9f, z}, {0.06f, 1.8f, 0.06f});
  b.box({0, 1.3f, 0}, {0.08f, 0.9f, 1.1f});
  return m;
}

MeshData bin(const std::vector<float>&) {
  MeshData m;
  MeshBuilder b(m);
  b.cylinder(Vec3(0, 0.55f, 0), Vec3(0.45f, 0.7f, 0.45f), 10);
  b.cylinder(Vec3(0, 0.92f, 0), Vec3(0.5f, 0.05f, 0.5f), 10);
  b.box({0, 0.1f, 0}, {0.12f, 0.2f, 0.12f});
  return m;
}

// ---------------------------------------------------------------- traffic lights

MeshData signalPost(const std::vector<float>& a) {
  const float h = arg(a, 0, 3.2f);
  MeshData m;
  MeshBuilder b(m);
  b.cylinder(Vec3(0, h / 2, 0), Vec3(0.14f, h, 0.14f), 8);
  b.cylinder(Vec3(0, 0.1f, 0), Vec3(0.3f, 0.2f, 0.3f), 8);
  return m;
}

// A flat disc of radius r facing -z at z, every vertex at uv.
void disc(MeshBuilder& b, Vec3 centre, float r, Vec2 uv) {
  const Vec3 face(0, 0, -1);
  const int seg = 12;
  const uint32_t c = b.vertex(centre, face, uv);
  std::vector<uint32_t> rim;
  for (int i = 0; i < seg; ++i) {
    const float t = static_cast<float>(i) / seg * 6.2831853f;
    rim.push_back(b.vertex(centre + Vec3(r * std::cos(t), r * std::sin(t), 0), face, uv));
  }
  for (int i = 0; i < seg; ++i) b.triangle(c, rim[i], rim[(i + 1) % seg], face);
}

// The housing centred on its middle lamp: 1 m high, lamps 0.3 m apart, each
// a dark lens (the housing's own colour, a shade lighter) under a hood.
MeshData signalHead(const std::vector<float>&) {
  MeshData m;
  MeshBuilder b(m);
  b.box({0, 0, 0}, {0.34f, 0.98f, 0.24f});
  b.box({0, 0, 0.13f}, {0.5f, 1.14f, 0.02f});  // back plate
  for (int k = -1; k <= 1; ++k) {
    const float y = 0.3f * static_cast<float>(k);
    b.box({0, y + 0.125f, -0.19f}, {0.3f, 0.025f, 0.15f});  // hood over the lamp
    disc(b, {0, y, -0.123f}, 0.11f, {0.9f, 0.9f});
  }
  return m;
}

MeshData signalLens(const std::vector<float>& a) {
  MeshData m;
  MeshBuilder b(m);
  disc(b, {0, 0, 0}, 0.11f, {markingSwatchU(swatchArg(a, 0)), 0.5f});
  return m;
}

// ---------------------------------------------------------------- street lamps

// The lens under a street lamp's head (street.lamp:h: the head 1.2 m out
// along +z at the arm's end), a thin slab just below the housing.
MeshData lampLens(const std::vector<float>& a) {
  const float h = arg(a, 0, 6.f);
  MeshData m;
  MeshBuilder b(m);
  b.box({0, h - 0.19f, 1.2f}, {0.24f, 0.03f, 0.46f});
  return m;
}

// The pool of light under a lamp: a disc of radius r on the ground, face up,
// its vertex colours fading from the middle to nothing at the rim.
MeshData lightPool(const std::vector<float>& a) {
  const float r = arg(a, 0, 3.5f);
  constexpr int kSides = 20;
  const float rings[] = {0.f, 0.45f, 1.f}, alpha[] = {1.f, 0.6f, 0.f};
  MeshData m;
  MeshBuilder b(m);
  const Vec3 up(0, 1, 0);
  std::vector<uint32_t> ids;
  ids.push_back(b.vertex({0, 0, 0}, up, {0.5f, 0.5f}));
  m.colors.push_back(Color(1, 1, 1, alpha[0]));
  for (int ring = 1; ring < 3; ++ring)
    for (int k = 0; k < kSides; ++k) {
      const float t = 2.f * 3.14159265f * static_cast<float>(k) / kSides;
      const float x = std::sin(t) * r * rings[ring], z = std::cos(t) * r * rings[ring];
      ids.push_back(b.vertex({x, 0, z}, up, {0.5f + x / (2 * r), 0.5f + z / (2 * r)}));
      m.colors.push_back(Color(1, 1, 1, alpha[ring]));
    }
  auto at = [&](int ring, int k) { return ids[ring == 0 ? 0 : 1 + (ring - 1) * kSides + (k % kSides)]; };
  for (int k = 0; k < kSides; ++k) {
    b.triangle(at(0, 0), at(1, k), at(1, k + 1), up);
    b.triangle(at(1, k), at(2, k), at(2, k + 1), up);
    b.triangle(at(1, k), at(2, k + 1), at(1, k + 1), up);
  }
  return m;
}

}  // namespace street

void registerStreetModels() {
  ModelLibrary::addGenerator("mark.strip", street::strip);
  ModelLibrary::addGenerator("mark.arrow", street::arrow);
  ModelLibrary::addGenerator("mark.triangle", street::triangle);
  ModelLibrary::addGenerator("mark.zebra", street::zebra);
  ModelLibrary::addGenerator("mark.hatch", street::hatch);
  ModelLibrary::addGenerator("mark.number", street::number);
  ModelLibrary::addGenerator("road.slab", street::roadSlab);
  ModelLibrary::addGenerator("stop.frame", street::shelterFrame);
  ModelLibrary::addGenerator("stop.glass", street::shelterGlass);
  ModelLibrary::addGenerator("stop.roof", street::shelterRoof);
  ModelLibrary::addGenerator("stop.bench", street::bench);
  ModelLibrary::addGenerator("stop.board", street::board);
  ModelLibrary::addGenerator("street.bin", street::bin);
  ModelLibrary::addGenerator("signal.post", street::signalPost);
  ModelLibrary::addGenerator("signal.head", street::signalHead);
  ModelLibrary::addGenerator("signal.lens", street::signalLens);
  ModelLibrary::addGenerator("street.lampLens", street::lampLens);
  ModelLibrary::addGenerator("street.lightPool", street::lightPool);
}

}  // namespace eng
