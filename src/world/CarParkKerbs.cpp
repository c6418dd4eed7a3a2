#include "world/CarParkKerbs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "world/LevelJson.h"

namespace world {

using namespace lj;

namespace {

// The distance from p to the segment a-b.
float toSegment(V2 p, V2 a, V2 b) {
  const V2 d = b - a;
  const float dd = dot(d, d);
  const float t = dd > 1e-6f ? std::clamp(dot(p - a, d) / dd, 0.f, 1.f) : 0.f;
  return len(p - (a + d * t));
}

// A straight run of boxes from a to b (pieces of at most `piece` metres, so a
// texture keeps its scale), `width` across, `height` high.
void run(Json& g, const std::string& name, V2 a, V2 b, float width, float height, const char* material, float piece) {
  const float l = len(b - a);
  const int n = std::max(1, static_cast<int>(std::ceil(l / piece)));
  const V2 d = norm(b - a);
  for (int k = 0; k < n; ++k) {
    const float s0 = l * static_cast<float>(k) / static_cast<float>(n),
                s1 = l * static_cast<float>(k + 1) / static_cast<float>(n);
    Json o = placed(name + std::to_string(k), a + d * ((s0 + s1) / 2.f), 0.f, yawOf(d));
    addComponent(o, renderer("box", vec3(width, height, s1 - s0), mat(material), vec3(0, height / 2.f, 0)));
    addChild(g, std::move(o));
  }
}

}  // namespace

void CarParkKerbs::addTo(Json& scenery, const CarParkDef& lot) {
  Json g = object("Kerbs");
  if (lot.hasPad) {
    const V2 c = lot.padAt;
    const float hx = lot.padSize.x / 2.f, hz = lot.padSize.z / 2.f;
    // Round the pad: the kerb, then the footway beyond it, corner to corner.
    const float k = kKerbWidth / 2.f, f = kKerbWidth + kFootway / 2.f;
    const V2 corner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      const V2 a = corner[i], b = corner[(i + 1) % 4];
      const V2 out = norm((a + b) * 0.5f);  // the side's outward normal
      // The side from corner a to corner b, drawn out by `grow` at both ends
      // (to close the corners) and moved `off` outward.
      auto edge = [&](float off, float grow) {
        const float gx = out.x == 0.f ? grow : 0.f, gz = out.z == 0.f ? grow : 0.f;
        const V2 pa{c.x + a.x * (hx + gx), c.z + a.z * (hz + gz)}, pb{c.x + b.x * (hx + gx), c.z + b.z * (hz + gz)};
        return std::pair<V2, V2>{pa + out * off, pb + out * off};
      };
      const auto [ka, kb] = edge(k, kKerbWidth);
      run(g, "Kerb" + std::to_string(i) + "_", ka, kb, kKerbWidth, kKerbHeight, "concreteWall", 10.f);
      const auto [fa, fb] = edge(f, kKerbWidth + kFootway);
      run(g, "Footway" + std::to_string(i) + "_", fa, fb, kFootway, 0.1f, "pavement", 4.f);
    }
  }
  for (size_t r = 0; r < lot.rows.size(); ++r) {
    const BayRowDef& row = lot.rows[r];
    const V2 h = row.heading();
    // A wheel stop at the head of each bay.
    for (int i = 0; i < row.bays; ++i) {
      Json stop = placed("WheelStop" + std::to_string(r + 1) + "_" + std::to_string(i),
                         row.centre(i) + h * (row.length / 2.f - 0.7f), 0.f, row.yaw);
      addComponent(stop, renderer("box", vec3(std::min(1.8f, row.width - 0.8f), 0.12f, 0.22f), mat("concreteWall"),
                                  vec3(0, 0.06f, 0)));
      addChild(g, std::move(stop));
    }
    // The kerb behind the row, unless a wall stands right there.
    const V2 mid = row.at + h * (row.length / 2.f + 0.1f + kKerbWidth / 2.f);
    bool walled = false;
    for (const WallDef& w : lot.walls) walled = walled || toSegment(mid, w.from, w.to) < 0.6f;
    if (!walled) {
      Json back = placed("RowKerb" + std::to_string(r + 1), mid, 0.f, row.yaw);
      addComponent(back, renderer("box", vec3(row.width * static_cast<float>(row.bays) + 0.3f, kKerbHeight, kKerbWidth),
                                  mat("concreteWall"), vec3(0, kKerbHeight / 2.f, 0)));
      addChild(g, std::move(back));
    }
  }
  addChild(scenery, std::move(g));
}

}  // namespace world
