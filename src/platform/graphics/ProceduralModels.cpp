// ProceduralModels: the game's meshes made in code.
//
// Sections:
//   the bus          body, shell, glass, windscreen, interior
//   wheels           tyre, rim
//   cars             body, glass
//   street           lamp, tree, bench, signal, shelter, people
//   registration     registerProceduralModels
#include "platform/graphics/ProceduralModels.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "platform/graphics/MeshBuilder.h"
#include "platform/graphics/ModelLibrary.h"

namespace eng {

namespace models {

float arg(const std::vector<float>& a, size_t i, float fallback) {
  return i < a.size() && std::isfinite(a[i]) && a[i] > 0 ? a[i] : fallback;
}

// ---------------------------------------------------------------- the bus

// The figures of a bus body after its four sizes: decks (1 or 2), side
// windows per deck and side, and the bonnet's length ahead of the windscreen
// (0: a flat front).
float figure(const std::vector<float>& a, size_t i, float fallback, float lo, float hi) {
  return i < a.size() && std::isfinite(a[i]) ? std::clamp(a[i], lo, hi) : fallback;
}

// The outline of a bus body across (x, y), right half from the bottom centre
// to the roof centre, with the outward normal at each point. The sides hold
// points at exactly each deck's belt line (window bottom) and window top.
struct OutlinePoint {
  Vec2 p, n;
};

struct BusShape {
  struct Band {
    float belt, top;
  };
  float L, W, y0, y1;
  int decks, windows;
  float nose;
  float doorAt, doorWidth;  // the door's centre behind the front bumper, its width
  float bevel = 0.22f;
  std::vector<Band> bands;  // the window bands, bottom deck first
  explicit BusShape(const std::vector<float>& a)
      : L(arg(a, 0, 11.f)), W(arg(a, 1, 2.5f)), y0(arg(a, 2, 0.7f)), y1(arg(a, 3, 3.4f)) {
    if (y1 <= y0 + 0.5f) y1 = y0 + 2.7f;
    decks = static_cast<int>(figure(a, 4, 1.f, 1.f, 2.f) + 0.5f);
    windows = static_cast<int>(figure(a, 5, 6.f, 2.f, 10.f) + 0.5f);
    nose = figure(a, 6, 0.f, 0.f, L * 0.25f);
    doorAt = figure(a, 7, 1.5f, 0.f, L);
    doorWidth = figure(a, 8, 1.2f, 0.f, L * 0.5f);
    const float H = y1 - y0, deck = H / float(decks);
    if (decks == 1) {
      bands.push_back({y0 + 0.40f * H, y0 + 0.86f * H});
    } else {
      bands.push_back({y0 + 0.40f * deck, y0 + 0.86f * deck});
      bands.push_back({y0 + deck + 0.22f * deck, y0 + deck + 0.80f * deck});
    }
  }
  float belt() const { return bands.front().belt; }
  // The door's opening on the right of the lower deck: from its back to its
  // front edge along z, up from the sill at the floor (the panel below hides
  // the front wheel).
  float doorBack() const { return L * 0.5f - doorAt - doorWidth * 0.5f; }
  float doorFront() const { return L * 0.5f - doorAt + doorWidth * 0.5f; }
  float doorSill() const { return std::min(y0 + 0.35f, belt() - 0.05f); }
  float top() const { return bands.back().top; }
  float lowerTop() const { return bands.front().top; }
  // The front of the passenger body: the windscreen stands here, the bonnet
  // (if any) reaches on to L / 2.
  float front() const { return L * 0.5f - nose; }
  // The bonnet's top at its front edge, lower than at the windscreen.
  float bonnetDrop() const { return nose > 0 ? std::min(0.35f, (belt() - y0) * 0.4f) : 0.f; }

  std::vector<OutlinePoint> half() const {
    std::vector<OutlinePoint> o;
    const float hw = W * 0.5f, rb = 0.14f, rt = std::min(0.42f, y1 - top() - 0.02f);
    o.push_back({{0, y0}, {0, -1}});
    for (int i = 0; i <= 3; ++i) {  // the skirt's rounded edge
      const float a = -kPi * 0.5f + kPi * 0.5f * float(i) / 3.f;
      o.push_back({{hw - rb + rb * std::cos(a), y0 + rb + rb * std::sin(a)}, {std::cos(a), std::sin(a)}});
    }
    o.push_back({{hw, doorSill()}, {1, 0}});  // the doorway's sill, at the floor
    for (const Band& b : bands) {
      o.push_back({{hw, b.belt}, {1, 0}});
      o.push_back({{hw, b.top}, {1, 0}});
    }
    for (int i = 0; i <= 5; ++i) {  // the roof's rounded edge
      const float a = kPi * 0.5f * float(i) / 5.f;
      o.push_back({{hw - rt + rt * std::cos(a), y1 - rt + rt * std::sin(a)}, {std::cos(a), std::sin(a)}});
    }
    o.push_back({{0, y1}, {0, 1}});
    return o;
  }
  // The texture's v for a point of the outline: the skirt and body bands
  // below the lower windows, plain paint between the decks, the roof band
  // above.
  float v(float y) const {
    if (y <= belt() + 1e-4f) return 0.03f + 0.44f * (y - y0) / (belt() - y0);
    if (y <= top() - 1e-4f) return 0.84f;
    return 0.81f + 0.17f * std::min(1.f, (y - top()) / (y1 - top()));
  }
  bool inWindowBand(const OutlinePoint& a, const OutlinePoint& b) const {
    if (std::fabs(a.p.x - W * 0.5f) > 1e-4f || std::fabs(b.p.x - W * 0.5f) > 1e-4f) return false;
    for (const Band& band : bands)
      if (std::min(a.p.y, b.p.y) >= band.belt - 1e-4f && std::max(a.p.y, b.p.y) <= band.top + 1e-4f) return true;
    return false;
  }
  // The full outline round (right half, then the left mirrored), closed.
  std::vector<OutlinePoint> ring() const {
    std::vector<OutlinePoint> h = half(), r = h;
    for (int i = static_cast<int>(h.size()) - 2; i >= 1; --i)
      r.push_back({{-h[i].p.x, h[i].p.y}, {-h[i].n.x, h[i].n.y}});
    return r;
  }
};

BusLayout layoutOf(const std::vector<float>& a);

MeshData busBody(const std::vector<float>& a) {
  const BusShape s(a);
  MeshData m;
  MeshBuilder b(m);
  const std::vector<OutlinePoint> ring = s.ring();
  // The passenger body runs from zb to zf (its bevels out to -L/2 and to the
  // windscreen's front); the bonnet, if any, on to L/2.
  const float zFront = s.front(), zf = zFront - s.bevel, zb = -s.L * 0.5f + s.bevel;
  auto u = [&](float z) { return 0.5f + z / s.L * 0.98f; };
  auto inset = [&](const OutlinePoint& o) {
    return Vec2(o.p.x - o.n.x * s.bevel * 0.8f, o.p.y - o.n.y * s.bevel * 0.5f);
  };
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const OutlinePoint &p = ring[i], &q = ring[(i + 1) % n];
    const bool mirrorSide = p.p.x < 0 || q.p.x < 0;
    OutlinePoint pp = p, qq = q;
    if (mirrorSide) {
      pp.p.x = std::fabs(pp.p.x);
      qq.p.x = std::fabs(qq.p.x);
    }
    const bool window = s.inWindowBand(pp, qq);
    // The long sides; on the right, below the lower windows, open where the
    // door is (the door's leaf closes it).
    auto side = [&](float za, float zc) {
      if (zc <= za) return;
      const uint32_t i0 = b.vertex({p.p.x, p.p.y, za}, {p.n, 0}, {u(za), s.v(p.p.y)});
      const uint32_t i1 = b.vertex({q.p.x, q.p.y, za}, {q.n, 0}, {u(za), s.v(q.p.y)});
      const uint32_t i2 = b.vertex({q.p.x, q.p.y, zc}, {q.n, 0}, {u(zc), s.v(q.p.y)});
      const uint32_t i3 = b.vertex({p.p.x, p.p.y, zc}, {p.n, 0}, {u(zc), s.v(p.p.y)});
      const Vec3 out(glm::normalize(p.n + q.n), 0);
      b.triangle(i0, i1, i2, out);
      b.triangle(i0, i2, i3, out);
    };
    const bool doorSide = !mirrorSide && p.p.x > 0 && q.p.x > 0 && std::max(p.p.y, q.p.y) <= s.belt() + 1e-4f &&
                          std::min(p.p.y, q.p.y) >= s.doorSill() - 1e-4f;
    if (!window && doorSide && s.doorWidth > 0) {
      side(zb, std::max(zb, s.doorBack()));
      side(std::min(zf, s.doorFront()), zf);
    } else if (!window) {
      side(zb, zf);
    }
    // The bevels at both ends, out to the inset outline of the end faces.
    for (int end = -1; end <= 1; end += 2) {
      const float z0 = end > 0 ? zf : zb, z1 = end > 0 ? zFront : -s.L * 0.5f;
      const Vec2 pi = inset(p), qi = inset(q);
      const Vec3 np = glm::normalize(Vec3(p.n, float(end))), nq = glm::normalize(Vec3(q.n, float(end)));
      const uint32_t i0 = b.vertex({p.p, z0}, np, {u(z0), s.v(p.p.y)});
      const uint32_t i1 = b.vertex({q.p, z0}, nq, {u(z0), s.v(q.p.y)});
      const uint32_t i2 = b.vertex({qi, z1}, nq, {u(z1), s.v(q.p.y)});
      const uint32_t i3 = b.vertex({pi, z1}, np, {u(z1), s.v(p.p.y)});
      const Vec3 out = glm::normalize(np + nq);
      b.triangle(i0, i1, i2, out);
      b.triangle(i0, i2, i3, out);
    }
  }
  // The end faces: below the lower windows, between the decks and above the
  // top windows (the windscreen and rear windows fill the bands).
  for (int end = -1; end <= 1; end += 2) {
    const float z = end > 0 ? zFront : -s.L * 0.5f;
    const Vec3 out(0, 0, float(end));
    auto fan = [&](float lo, float hi) {
      const uint32_t c = b.vertex({0, (lo + hi) * 0.5f, z}, out, {0.5f, s.v((lo + hi) * 0.5f)});
      std::vector<uint32_t> idx;
      for (const OutlinePoint& o : ring)
        if (o.p.y >= lo - 1e-4f && o.p.y <= hi + 1e-4f) {
          const Vec2 pi = inset(o);
          idx.push_back(b.vertex({pi, z}, out, {0.5f + pi.x / s.W, s.v(o.p.y)}));
        } else {
          idx.push_back(UINT32_MAX);
        }
      // The points in range make one run round the outline (closed across
      // the window band): start it after the gap.
      const size_t k = idx.size();
      size_t start = 0;
      for (size_t i = 0; i < k; ++i)
        if (idx[i] == UINT32_MAX && idx[(i + 1) % k] != UINT32_MAX) start = (i + 1) % k;
      std::vector<uint32_t> run;
      for (size_t j = 0; j < k && idx[(start + j) % k] != UINT32_MAX; ++j) run.push_back(idx[(start + j) % k]);
      for (size_t i = 0; i < run.size(); ++i) b.triangle(c, run[i], run[(i + 1) % run.size()], out);
    };
    fan(s.y0, s.belt());
    fan(s.top(), s.y1);
    for (size_t k = 1; k < s.bands.size(); ++k) {  // the panel between two decks
      const float x = s.W * 0.5f - s.bevel * 0.8f, lo = s.bands[k - 1].top, hi = s.bands[k].belt;
      b.quad({-x, lo, z}, {x, lo, z}, {x, hi, z}, {-x, hi, z}, out, {0.1f, s.v(lo)}, {0.9f, s.v(lo)}, {0.9f, s.v(hi)},
             {0.1f, s.v(hi)});
    }
  }
  // The bonnet: the lower body carried on ahead of the windscreen, its top
  // sloping down to a rounded nose.
  if (s.nose > 0.f) {
    const float hw = s.W * 0.5f - 0.04f, z0 = zFront - 0.3f, z1 = s.L * 0.5f, drop = s.bonnetDrop();
    const float yb = s.belt(), r = 0.18f;
    // The side profile (z, y), round from the windscreen's foot, convex.
    std::vector<Vec2> prof = {{z0, s.y0}, {z1 - r, s.y0}};
    for (int i = 1; i <= 3; ++i) {
      const float an = -kPi * 0.5f + kPi * 0.5f * float(i) / 3.f;
      prof.push_back({z1 - r + r * std::cos(an), s.y0 + r + r * std::sin(an)});
    }
    prof.push_back({z1, yb - drop - 0.12f});
    prof.push_back({z1 - 0.12f, yb - drop});
    prof.push_back({z0, yb});
    Vec2 mid(0);
    for (const Vec2& p : prof) mid += p / float(prof.size());
    const size_t k = prof.size();
    for (size_t i = 0; i < k; ++i) {
      const Vec2 p = prof[i], q = prof[(i + 1) % k];
      if (i == k - 1) continue;  // the back edge lies inside the body
      const Vec2 d = q - p;
      Vec3 out = glm::normalize(Vec3(0, d.x, -d.y));
      if (glm::dot(Vec2(out.z, out.y), (p + q) * 0.5f - mid) < 0) out = -out;
      const bool topSide = out.y > 0.7f;
      const float v0 = topSide ? 0.84f : s.v(p.y), v1 = topSide ? 0.84f : s.v(q.y);
      b.quad({-hw, p.y, p.x}, {hw, p.y, p.x}, {hw, q.y, q.x}, {-hw, q.y, q.x}, out, {0.4f, v0}, {0.6f, v0}, {0.6f, v1},
             {0.4f, v1});
    }
    for (int side = -1; side <= 1; side += 2) {
      const Vec3 out(float(side), 0, 0);
      const uint32_t c = b.vertex({side * hw, mid.y, mid.x}, out, {u(mid.x), s.v(mid.y)});
      std::vector<uint32_t> e;
      for (const Vec2& p : prof) e.push_back(b.vertex({side * hw, p.y, p.x}, out, {u(p.x), s.v(std::min(p.y, yb))}));
      for (size_t i = 0; i < k; ++i) b.triangle(c, e[i], e[(i + 1) % k], out);
    }
  }
  const Vec2 dark(0.5f, 0.02f);
  // Window pillars, `windows` windows a side on each deck, clear of the
  // door's opening on the right at the front of the lower deck.
  const float hw = s.W * 0.5f;
  const Vec2 pillarUv(0.004f, 0.6f);
  for (size_t d = 0; d < s.bands.size(); ++d) {
    const BusShape::Band& band = s.bands[d];
    for (int w = 0; w <= s.windows; ++w) {
      const float z = zb + 0.05f + (zf - zb - 0.1f) * float(w) / float(s.windows);
      for (int side = -1; side <= 1; side += 2) {
        const float door = s.L * 0.5f - s.doorAt;
        if (d == 0 && side > 0 && std::fabs(z - door) < s.doorWidth * 0.5f + 0.08f) continue;
        b.box({side * (hw - 0.03f), (band.belt + band.top) * 0.5f, z}, {0.07f, band.top - band.belt + 0.02f, 0.12f},
              pillarUv, pillarUv);
      }
    }
  }
  // Mirrors on arms at the front corners of the lower deck, and the dark
  // lamp housings at both ends (on the bonnet's nose, if any).
  const float lampY = layoutOf(a).lampY;
  for (int side = -1; side <= 1; side += 2) {
    const float zm = zFront - 0.35f, ym = s.lowerTop() - 0.05f;
    b.box({side * (hw + 0.22f), ym, zm}, {0.44f, 0.05f, 0.05f}, dark, dark);
    b.box({side * (hw + 0.44f), ym - 0.27f, zm}, {0.06f, 0.5f, 0.26f}, dark, dark);
    for (int end = -1; end <= 1; end += 2) {
      const float z = end * (s.L * 0.5f + 0.005f);
      b.box({side * (hw - 0.42f), lampY, z}, {0.55f, 0.3f, 0.02f}, dark, dark);
    }
  }
  // The destination sign's frame above the windscreen (under the upper
  // deck's front window on a double-decker).
  const BusLayout l = layoutOf(a);
  b.box({0, l.signY, zFront + 0.004f}, {l.signWidth, l.signHeight, 0.02f}, dark, dark);
  return m;
}

BusLayout layoutOf(const std::vector<float>& a) {
  const BusShape s(a);
  BusLayout l;
  l.front = s.front();
  l.lampY = s.y0 + std::min(0.42f, (s.belt() - s.bonnetDrop() - s.y0) * 0.55f);
  for (const BusShape::Band& b : s.bands) l.bands.push_back({b.belt, b.top});
  l.signY = s.decks > 1 ? s.lowerTop() + 0.5f * (s.bands[1].belt - s.lowerTop()) : s.top() + (s.y1 - s.top()) * 0.42f;
  l.signHeight = std::min(0.34f, s.decks > 1 ? (s.bands[1].belt - s.lowerTop()) * 0.7f : (s.y1 - s.top()) * 0.62f);
  l.signWidth = s.W * 0.72f;
  l.mirror = {s.W * 0.5f + 0.44f, s.lowerTop() - 0.32f, s.front() - 0.35f};
  l.floor = s.y0 + 0.35f;
  l.deckHeight = (s.y1 - s.y0) / float(s.decks);
  return l;
}

// The same shell in the unit cube around the origin (x across, y up, z along
// the body, as MeshRenderer's primitives): drawn at any body's size by the
// renderer's size and centre. The mirrors reach out of the cube in proportion.
MeshData busShell(const std::vector<float>& a) {
  const BusShape s(a);
  MeshData m = busBody(a);
  const Vec3 scale(s.W, s.y1 - s.y0, s.L);
  const float mid = (s.y0 + s.y1) * 0.5f;
  for (MeshVertex& v : m.vertices) {
    v.position = Vec3(v.position.x, v.position.y - mid, v.position.z) / scale;
    v.normal = glm::normalize(v.normal * scale);
  }
  return m;
}

// The side windows (`sides`) or the windscreens and rear windows.
MeshData busGlassPart(const std::vector<float>& a, bool sides) {
  const BusShape s(a);
  MeshData m;
  MeshBuilder b(m);
  const float hw = s.W * 0.5f - 0.02f, zf = s.front() - s.bevel, zb = -s.L * 0.5f + s.bevel;
  for (size_t d = 0; d < s.bands.size(); ++d) {
    const BusShape::Band& band = s.bands[d];
    if (sides)
      for (int side = -1; side <= 1; side += 2) {
        const float x = side * hw;
        auto pane = [&](float za, float zc) {
          if (zc > za)
            b.quad({x, band.belt, za}, {x, band.belt, zc}, {x, band.top, zc}, {x, band.top, za}, {float(side), 0, 0});
        };
        if (d == 0 && side > 0 && s.doorWidth > 0) {  // no pane in the doorway
          pane(zb, std::max(zb, s.doorBack()));
          pane(std::min(zf, s.doorFront()), zf);
        } else {
          pane(zb, zf);
        }
      }
    else
      for (int end = -1; end <= 1; end += 2) {
        const float z = end > 0 ? s.front() - 0.04f : -(s.L * 0.5f - 0.04f), x = s.W * 0.5f - s.bevel * 0.8f;
        // The windscreen reaches down below the belt (to the bonnet on a
        // bus that has one).
        const float lo = d == 0 && end > 0 ? band.belt - (s.nose > 0 ? 0.f : 0.25f) : band.belt + (d == 0 ? 0.2f : 0.f);
        b.quad({-x, lo, z}, {x, lo, z}, {x, band.top, z}, {-x, band.top, z}, {0, 0, float(end)});
      }
  }
  return m;
}

MeshData busGlass(const std::vector<float>& a) { return busGlassPart(a, true); }
MeshData busWindscreen(const std::vector<float>& a) { return busGlassPart(a, false); }

// The inside faces of each deck (floor, walls, ceiling), looking inwards, so
// the inside shows through the glass.
MeshData busInterior(const std::vector<float>& a) {
  const BusShape s(a);
  MeshData m;
  MeshBuilder b(m);
  const float hw = s.W * 0.5f - 0.06f, zb = -s.L * 0.5f + 0.08f, zf = s.front() - 0.08f;
  const float deck = (s.y1 - s.y0) / float(s.decks);
  for (int d = 0; d < s.decks; ++d) {
    const float floor = d == 0 ? s.y0 + 0.35f : s.y0 + float(d) * deck + 0.02f,
                roof = d + 1 < s.decks ? s.y0 + float(d + 1) * deck : s.y1 - 0.12f;
    b.quad({-hw, floor, zb}, {hw, floor, zb}, {hw, floor, zf}, {-hw, floor, zf}, {0, 1, 0});
    b.quad({-hw, roof, zb}, {hw, roof, zb}, {hw, roof, zf}, {-hw, roof, zf}, {0, -1, 0}, {0, 0.9f}, {1, 0.9f}, {1, 1},
           {0, 1});
    for (int side = -1; side <= 1; side += 2) {
      const float x = side * hw;
      b.quad({x, floor, zb}, {x, floor, zf}, {x, roof, zf}, {x, roof, zb}, {-float(side), 0, 0});
      const float zz = side > 0 ? zf : zb;
      b.quad({-hw, floor, zz}, {hw, floor, zz}, {hw, roof, zz}, {-hw, roof, zz}, {0, 0, -float(side)});
    }
  }
  return m;
}

// ---------------------------------------------------------------- wheels

MeshData tyre(const std::vector<float>& a) {
  const float r = arg(a, 0, 0.5f), w = arg(a, 1, 0.35f);
  MeshData m;
  MeshBuilder b(m);
  const int seg = 20;
  for (int i = 0; i < seg; ++i) {
    const float a0 = 2 * kPi * float(i) / seg, a1 = 2 * kPi * float(i + 1) / seg;
    const Vec3 d0(0, std::cos(a0), std::sin(a0)), d1(0, std::cos(a1), std::sin(a1));
    const float u0 = float(i) / seg * 4.f, u1 = float(i + 1) / seg * 4.f;
    // Tread and rounded shoulders.
    const float hw = w * 0.5f, sh = w * 0.18f;
    b.quad(d0 * r + Vec3(-hw + sh, 0, 0), d1 * r + Vec3(-hw + sh, 0, 0), d1 * r + Vec3(hw - sh, 0, 0),
           d0 * r + Vec3(hw - sh, 0, 0), (d0 + d1), {u0, 0.2f}, {u1, 0.2f}, {u1, 0.8f}, {u0, 0.8f});
    for (int side = -1; side <= 1; side += 2) {
      const Vec3 sx(float(side), 0, 0);
      b.quad(d0 * r + sx * (hw - sh), d1 * r + sx * (hw - sh), d1 * (r - sh) + sx * hw, d0 * (r - sh) + sx * hw,
             (d0 + d1) * 0.5f + sx, {u0, 0.9f}, {u1, 0.9f}, {u1, 1}, {u0, 1});
      b.quad(d0 * (r - sh) + sx * hw, d1 * (r - sh) + sx * hw, d1 * (r * 0.62f) + sx * hw, d0 * (r * 0.62f) + sx * hw,
             sx, {u0, 0.95f}, {u1, 0.95f}, {u1, 1}, {u0, 1});
    }
  }
  return m;
}

MeshData rim(const std::vector<float>& a) {
  const float r = arg(a, 0, 0.5f) * 0.62f, w = arg(a, 1, 0.35f);
  MeshData m;
  MeshBuilder b(m);
  const int seg = 16;
  for (int side = -1; side <= 1; side += 2) {
    const float x = side * (w * 0.5f - 0.03f);
    const Vec3 out(float(side), 0, 0);
    const uint32_t c = b.vertex({x + side * 0.04f, 0, 0}, out, {0.5f, 0.5f});
    std::vector<uint32_t> edge;
    for (int i = 0; i < seg; ++i) {
      const float an = 2 * kPi * float(i) / seg;
      edge.push_back(b.vertex({x, std::cos(an) * r, std::sin(an) * r}, out,
                              {0.5f + 0.5f * std::cos(an), 0.5f + 0.5f * std::sin(an)}));
    }
    for (int i = 0; i < seg; ++i) b.triangle(c, edge[i], edge[(i + 1) % seg], out);
    // Five spokes and the hub stand out of the disc, so a turning wheel shows.
    for (int k = 0; k < 5; ++k) {
      const float an = 2 * kPi * float(k) / 5.f;
      glm::mat4 t = glm::translate(glm::mat4(1), Vec3(x + side * 0.045f, 0, 0));
      t = glm::rotate(t, an, Vec3(1, 0, 0));
      t = glm::translate(t, Vec3(0, r * 0.5f, 0));
      t = glm::scale(t, Vec3(0.04f, r * 0.85f, r * 0.22f));
      b.shape(PrimitiveShape::Box, t, 4, {0.2f, 0.2f}, {0.3f, 0.3f});
    }
    b.cylinderX({x + side * 0.06f, 0, 0}, r * 0.28f, 0.06f, 10, {0.8f, 0.8f}, {0.9f, 0.9f});
  }
  return m;
}

// ---------------------------------------------------------------- cars

MeshData carBody(const std::vector<float>& a) {
  const float L = arg(a, 0, 4.2f), W = arg(a, 1, 1.8f), H = arg(a, 2, 1.45f);
  MeshData m;
  MeshBuilder b(m);
  const float hw = W * 0.5f, lowTop = H * 0.55f, ground = 0.28f;
  // The lower body with bevelled bumpers, as an outline along the length.
  const Vec2 side[] = {{-L * 0.5f, ground + 0.08f}, {-L * 0.5f, lowTop - 0.08f}, {-L * 0.46f, lowTop},
                       {L * 0.46f, lowTop - 0.04f}, {L * 0.5f, lowTop - 0.14f},  {L * 0.5f, ground + 0.08f},
                       {L * 0.46f, ground},         {-L * 0.46f, ground}};
  const int n = 8;
  for (int i = 0; i < n; ++i) {
    const Vec2 p = side[i], q = side[(i + 1) % n];
    const Vec2 d = q - p;
    const Vec3 out = glm::normalize(Vec3(0, -d.x, d.y)) * -1.f;
    b.quad({-hw, p.y, p.x}, {hw, p.y, p.x}, {hw, q.y, q.x}, {-hw, q.y, q.x}, out, {0, 0.3f}, {1, 0.3f}, {1, 0.35f},
           {0, 0.35f});
  }
  for (int s = -1; s <= 1; s += 2) {
    const Vec3 out(float(s), 0, 0);
    const uint32_t c = b.vertex({s * hw, (ground + lowTop) * 0.5f, 0}, out, {0.5f, 0.3f});
    std::vector<uint32_t> e;
    for (const Vec2& p : side) e.push_back(b.vertex({s * hw, p.y, p.x}, out, {0.5f, 0.3f}));
    for (int i = 0; i < n; ++i) b.triangle(c, e[i], e[(i + 1) % n], out);
  }
  // The cabin's roof and pillars (the glass model fills the windows).
  const float cz0 = -L * 0.32f, cz1 = L * 0.18f, rz0 = -L * 0.22f, rz1 = L * 0.05f, cw = hw * 0.88f;
  b.box({0, H - 0.03f, (rz0 + rz1) * 0.5f}, {cw * 2, 0.06f, rz1 - rz0}, {0, 0.3f}, {1, 0.35f});
  for (int s = -1; s <= 1; s += 2) {
    auto pillar = [&](float zLow, float zHigh) {
      const Vec3 lo(s * cw, lowTop, zLow), hi(s * cw, H - 0.05f, zHigh), d = glm::normalize(hi - lo);
      const float len = glm::length(hi - lo);
      glm::mat4 t = glm::translate(glm::mat4(1), (lo + hi) * 0.5f);
      t = glm::rotate(t, std::atan2(d.z, d.y), Vec3(1, 0, 0));
      t = glm::scale(t, Vec3(0.07f, len, 0.08f));
      b.shape(PrimitiveShape::Box, t, 4, {0, 0.3f}, {1, 0.35f});
    };
    pillar(cz0, rz0);
    pillar(cz1, rz1);
    pillar((rz0 + rz1) * 0.5f, (rz0 + rz1) * 0.5f);
  }
  // Lamp faces: pale at the front, red at the back (texture-free: dark uv).
  for (int s = -1; s <= 1; s += 2) {
    b.box({s * (hw - 0.25f), lowTop - 0.16f, L * 0.5f - 0.01f}, {0.32f, 0.1f, 0.04f}, {0.9f, 0.9f}, {0.9f, 0.9f});
    b.box({s * (hw - 0.2f), lowTop - 0.12f, -L * 0.5f + 0.01f}, {0.28f, 0.1f, 0.04f}, {0.9f, 0.9f}, {0.9f, 0.9f});
  }
  return m;
}

MeshData carGlass(const std::vector<float>& a) {
  const float L = arg(a, 0, 4.2f), W = arg(a, 1, 1.8f), H = arg(a, 2, 1.45f);
  MeshData m;
  MeshBuilder b(m);
  const float hw = W * 0.5f * 0.86f, lowTop = H * 0.55f;
  const float cz0 = -L * 0.32f, cz1 = L * 0.18f, rz0 = -L * 0.22f, rz1 = L * 0.05f, top = H - 0.05f;
  b.quad({-hw, lowTop, cz1}, {hw, lowTop, cz1}, {hw, top, rz1}, {-hw, top, rz1}, {0, 0.6f, 1});
  b.quad({-hw, lowTop, cz0}, {hw, lowTop, cz0}, {hw, top, rz0}, {-hw, top, rz0}, {0, 0.6f, -1});
  for (int s = -1; s <= 1; s += 2) {
    const float x = s * hw;
    b.quad({x, lowTop, cz0}, {x, lowTop, cz1}, {x, top, rz1}, {x, top, rz0}, {float(s), 0, 0});
  }
  return m;
}

// ---------------------------------------------------------------- street

MeshData lamp(const std::vector<float>& a) {
  const float h = arg(a, 0, 6.f);
  MeshData m;
  MeshBuilder b(m);
  b.cylinder(Vec3(0, h * 0.5f, 0), Vec3(0.14f, h, 0.14f), 8);
  b.box({0, 0.15f, 0}, {0.3f, 0.3f, 0.3f});
  b.box({0, h - 0.05f, 0.6f}, {0.08f, 0.08f, 1.3f});
  b.box({0, h - 0.12f, 1.2f}, {0.3f, 0.12f, 0.55f}, {0.95f, 0.95f}, {1, 1});
  return m;
}

MeshData tree(const std::vector<float>& a) {
  const float h = arg(a, 0, 6.f);
  MeshData m;
  MeshBuilder b(m);
  // Trunk in the lower (bark) half of the texture, crown in the upper (leaf) half.
  b.cylinder(Vec3(0, h * 0.25f, 0), Vec3(0.3f, h * 0.5f, 0.3f), 7, {0, 0}, {1, 0.45f});
  const Vec3 crowns[] = {{0, h * 0.62f, 0}, {0.5f, h * 0.75f, 0.3f}, {-0.45f, h * 0.8f, -0.3f}, {0, h * 0.92f, 0}};
  const float sizes[] = {h * 0.55f, h * 0.4f, h * 0.38f, h * 0.3f};
  for (int i = 0; i < 4; ++i)
    b.shape(PrimitiveShape::Sphere, glm::scale(glm::translate(glm::mat4(1), crowns[i]), Vec3(sizes[i])), 8, {0, 0.55f},
            {1, 1});
  return m;
}

MeshData bench(const std::vector<float>&) {
  MeshData m;
  MeshBuilder b(m);
  b.box({0, 0.45f, 0}, {1.8f, 0.06f, 0.45f});
  b.box({0, 0.75f, -0.22f}, {1.8f, 0.35f, 0.05f});
  for (int s = -1; s <= 1; s += 2) b.box({s * 0.8f, 0.22f, 0}, {0.06f, 0.45f, 0.4f}, {0.9f, 0.9f}, {0.95f, 0.95f});
  return m;
}

MeshData signal(const std::vector<float>& a) {
  const float h = arg(a, 0, 4.f);
  MeshData m;
  MeshBuilder b(m);
  b.cylinder(Vec3(0, h * 0.5f, 0), Vec3(0.12f, h, 0.12f), 8);
  b.box({0, h - 0.5f, 0.12f}, {0.36f, 1.0f, 0.28f});
  return m;
}

MeshData shelter(const std::vector<float>&) {
  MeshData m;
  MeshBuilder b(m);
  b.box({0, 2.55f, 0}, {4.0f, 0.1f, 1.6f});
  for (int s = -1; s <= 1; s += 2)
    for (int f = -1; f <= 1; f += 2) b.box({s * 1.9f, 1.27f, f * 0.7f}, {0.08f, 2.5f, 0.08f});
  b.box({0, 0.45f, -0.55f}, {2.4f, 0.06f, 0.35f});
  return m;
}

// A figure's parts, each standing on its own pivot: the head centred, the
// torso hanging from the shoulders' height, a limb hanging from its joint.
MeshData personHead(const std::vector<float>&) {
  MeshData m;
  MeshBuilder b(m);
  b.shape(PrimitiveShape::Sphere, glm::scale(glm::mat4(1), Vec3(0.24f, 0.27f, 0.25f)), 10);
  return m;
}
MeshData personTorso(const std::vector<float>&) {
  MeshData m;
  MeshBuilder b(m);
  b.shape(PrimitiveShape::Capsule,
          glm::scale(glm::translate(glm::mat4(1), Vec3(0, -0.3f, 0)), Vec3(0.42f, 0.66f, 0.26f)), 10);
  return m;
}
MeshData personLimb(const std::vector<float>& a) {
  const float len = arg(a, 0, 0.8f), thick = arg(a, 1, 0.13f);
  MeshData m;
  MeshBuilder b(m);
  b.shape(PrimitiveShape::Capsule,
          glm::scale(glm::translate(glm::mat4(1), Vec3(0, -len * 0.5f, 0)), Vec3(thick, len, thick)), 8);
  return m;
}

}  // namespace models

BusLayout busLayout(const std::vector<float>& figures) { return models::layoutOf(figures); }

void registerProceduralModels() {
  using namespace models;
  ModelLibrary::addGenerator("bus.body", models::busBody);
  ModelLibrary::addGenerator("bus.shell", models::busShell);
  ModelLibrary::addGenerator("bus.glass", models::busGlass);
  ModelLibrary::addGenerator("bus.windscreen", models::busWindscreen);
  ModelLibrary::addGenerator("bus.interior", models::busInterior);
  ModelLibrary::addGenerator("wheel.tyre", models::tyre);
  ModelLibrary::addGenerator("wheel.rim", models::rim);
  ModelLibrary::addGenerator("car.body", models::carBody);
  ModelLibrary::addGenerator("car.glass", models::carGlass);
  ModelLibrary::addGenerator("street.lamp", models::lamp);
  ModelLibrary::addGenerator("street.tree", models::tree);
  ModelLibrary::addGenerator("street.bench", models::bench);
  ModelLibrary::addGenerator("street.signal", models::signal);
  ModelLibrary::addGenerator("street.shelter", models::shelter);
  ModelLibrary::addGenerator("person.head", models::personHead);
  ModelLibrary::addGenerator("person.torso", models::personTorso);
  ModelLibrary::addGenerator("person.limb", models::personLimb);
}

}  // namespace eng
