/*
 * Turns a road description into a measured centre line and then into flat boxes. The constructor
 * checks the points and walks the corners, adding straights and arc chords to pieces_ and running
 * distances to samples_; index() comes last because its tables need the finished samples. Position
 * queries go through at(), which returns a stored whole-metre answer or interpolates with
 * between().
 */
#include "world/RoadPieces.h"

#include <algorithm>
#include <cmath>

namespace world {

using namespace lj;

Road::Road(const Json& road, const std::string& label, float minRadius) {
  if (!road.is_object()) bad(label, "\"road\" must be an object with \"points\"");
  onlyMembers(road, {"points", "radius", "width"}, label, "road");
  if (!road.contains("points") || !road["points"].is_array() || road["points"].size() < 2)
    bad(label, "road.points: expected at least two [x, z] points");
  std::vector<V2> pts;
  for (size_t i = 0; i < road["points"].size(); ++i) {
    const V2 v = point(road["points"][i], label, "road.points[" + std::to_string(i) + "]");
    // The minimum spacing also keeps each leg long enough for norm() to give a heading.
    if (!pts.empty() && len(v - pts.back()) < 1.f)
      bad(label, "road.points[" + std::to_string(i) + "]: closer than 1 m to the point before it");
    pts.push_back(v);
  }
  radius_ = number(road, "radius", label, "road", 30.f);
  width_ = number(road, "width", label, "road", 10.f);
  if (radius_ < minRadius || radius_ > 200.f)
    bad(label, "road.radius: expected " + shown(minRadius) + " to 200 metres");
  if (width_ < 7.f || width_ > 20.f) bad(label, "road.width: expected 7 to 20 metres");

  // Rounding only shortens the line, so this sum bounds the final length before samples and tables
  // are made.
  float corners = 0.f;
  for (size_t i = 1; i < pts.size(); ++i) corners += len(pts[i] - pts[i - 1]);
  if (corners > kMaxRoadLength)
    bad(label, "road.points: " + shown(corners) + " m from corner to corner, longer than the " + shown(kMaxRoadLength) +
                   " m a level may have");

  // Straights between the points, with each corner rounded off by an arc.
  samples_.push_back({pts[0], norm(pts[1] - pts[0]), 0.f});
  V2 cur = pts[0];
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    const V2 din = norm(pts[i] - pts[i - 1]);
    const V2 dout = norm(pts[i + 1] - pts[i]);
    const float cosA = std::clamp(dot(din, dout), -1.f, 1.f);
    const float angle = std::acos(cosA);
    // A nearly straight corner gets no arc; cur stays put, so the next straight runs on past this
    // point.
    if (angle < 1e-3f) continue;
    if (angle > 2.4f) bad(label, "road.points[" + std::to_string(i) + "]: a corner sharper than 135 degrees");
    // Distance from the corner back to where the arc begins: radius 30 and a 90 degree turn give
    // 30 m. Each arc may use half of the shorter leg, so both legs need 60 m here and neighbouring
    // arcs can't overlap.
    float t = radius_ * std::tan(angle / 2.f);
    const float room = std::min(len(pts[i] - pts[i - 1]), len(pts[i + 1] - pts[i])) * 0.5f;
    if (t > room)
      bad(label, "road.points[" + std::to_string(i) + "]: the corner's arc does not fit between its neighbours");
    const V2 t1 = pts[i] - din * t;
    straight(cur, t1);
    const bool right = dot(dout, rightOf(din)) > 0.f;
    const V2 centre = t1 + (right ? rightOf(din) : rightOf(din) * -1.f) * radius_;
    // Each chord spans at most 4 m of arc: 90 degrees at radius 30 is 47.1 m, hence 12 chords.
    const int steps = std::max(2, static_cast<int>(std::ceil(angle * radius_ / 4.f)));
    V2 prev = t1;
    for (int k = 1; k <= steps; ++k) {
      const float a = angle * static_cast<float>(k) / static_cast<float>(steps) * (right ? 1.f : -1.f);
      const V2 q = centre + turn(t1 - centre, a);
      pieces_.push_back({prev, q, true});
      // The sample keeps the arc's tangent, not the chord's direction, so headings turn smoothly
      // between samples.
      append(prev, q, turn(din, a));
      prev = q;
    }
    cur = prev;
  }
  straight(cur, pts.back());
  index();
}

void Road::index() {
  // One entry past the last whole metre lets between() look up m + 1: a 10.5 m road gets entries 0
  // to 11, the last equal to samples_.size().
  const size_t metres = static_cast<size_t>(length()) + 1;
  byMetre_.resize(metres + 1);
  size_t i = 0;
  for (size_t m = 0; m <= metres; ++m) {
    while (i < samples_.size() && samples_[i].s < static_cast<float>(m)) ++i;
    byMetre_[m] = static_cast<unsigned>(i);
  }
  atMetre_.clear();
  // between() reads byMetre_, so that table must be filled first.
  for (size_t m = 0; static_cast<float>(m) <= length(); ++m) atMetre_.push_back(between(static_cast<float>(m)));
}

RoadSample Road::at(float s) const {
  // clamp would let NaN through, and converting it to an index is undefined.
  s = std::isnan(s) ? 0.f : std::clamp(s, 0.f, length());
  if (const size_t m = static_cast<size_t>(s); static_cast<float>(m) == s && m < atMetre_.size()) return atMetre_[m];
  return between(s);
}

RoadSample Road::between(float s) const {
  // The first sample with a.s >= s lies between the ones of the metres around s.
  const size_t m = static_cast<size_t>(s);
  auto from = samples_.begin() + byMetre_[m];
  // The end is one past the first sample at or beyond the next metre, capped at the sample count,
  // so the answer stays inside the searched range.
  auto to = samples_.begin() + std::min<size_t>(byMetre_[std::min(m + 1, byMetre_.size() - 1)] + 1, samples_.size());
  auto it = std::lower_bound(from, to, s, [](const RoadSample& a, float v) { return a.s < v; });
  if (it == samples_.begin()) return *it;
  const RoadSample& b = *it;
  const RoadSample& a = *(it - 1);
  const float span = b.s - a.s;
  const float t = span > 1e-6f ? (s - a.s) / span : 0.f;
  return {a.p + (b.p - a.p) * t, norm(a.d + (b.d - a.d) * t), s};
}

V2 Road::side(float s, float offset) const {
  const RoadSample c = at(s);
  return c.p + rightOf(c.d) * offset;
}

float Road::yaw(float s) const { return yawOf(at(s).d); }

float Road::bendWithin(float s0, float s1) const {
  // Only the end headings are compared: an S-bend that leaves parallel to its start gives 0.
  const V2 a = at(s0).d, b = at(s1).d;
  return std::acos(std::clamp(dot(a, b), -1.f, 1.f));
}

void Road::straight(V2 a, V2 b) {
  // Arcs that meet in the middle of a leg leave no straight; skipping it avoids normalising a zero
  // vector.
  if (len(b - a) < 1e-3f) return;
  pieces_.push_back({a, b, false});
  append(a, b, norm(b - a));
}

void Road::append(V2 a, V2 b, V2 dEnd) { samples_.push_back({b, dEnd, samples_.back().s + len(b - a)}); }

Json roadPieces(const Road& road, const std::string& name) {
  Json g = object(name);
  const float w = road.width();
  int n = 0;
  for (const RoadPiece& p : road.pieces()) {
    const V2 d = norm(p.b - p.a);
    // Chords are lengthened to overlap, covering the wedges that open on the outside of a bend.
    const float l = len(p.b - p.a) + (p.arc ? 1.2f : 0.f);
    const V2 mid = (p.a + p.b) * 0.5f;
    Json piece = placed(numbered("r", n), mid, 0.f, yawOf(d));
    // One material for the whole road (the slab keeps the texture's scale);
    // every other piece stands 2 mm higher, so where the chords of a bend
    // overlap one of them is always on top.
    addComponent(piece, model("road.slab:" + modelArgs({l, w, n % 2 ? 0.042f : 0.04f}), mat("road")));
    addChild(g, std::move(piece));
    ++n;
  }
  // Round patches where the road starts and ends, so its ends look finished.
  for (float s : {0.f, road.length()}) {
    Json cap = placed(s == 0.f ? "capStart" : "capEnd", road.at(s).p, 0.f, 0.f);
    addComponent(cap, renderer("cylinder", vec3(w, 0.04f, w), mat("asphalt"), vec3(0, 0.02f, 0)));
    addChild(g, std::move(cap));
  }
  return g;
}

Json groundPad(const std::string& name, V2 c, float yaw, float across, float along, const char* material) {
  Json pad = placed(name, c, 0.f, yaw);
  addComponent(pad, renderer("box", vec3(across, 0.03f, along), mat(material), vec3(0, 0.015f, 0)));
  return pad;
}

}  // namespace world
