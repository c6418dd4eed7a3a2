// RoadPieces: roads and ground for the level builders. A Road is a centre line
// through corner points, each corner rounded off by an arc of the road's
// radius, measured in metres from its first point; roadPieces() lays its
// surface as flat boxes (one per straight, one per arc chord) with round caps
// at both ends; groundPad() lays a flat paved area (a car park, a yard).
// Everything lies on the ground (y = 0) and carries no collider: the scene's
// ground plane is what the wheels stand on, so pieces may overlap freely.
#pragma once
#include <string>
#include <vector>

#include "world/LevelJson.h"

namespace world {

struct RoadSample {
  lj::V2 p, d;  // centre point and heading
  float s;      // distance along the centre line
};

struct RoadPiece {
  lj::V2 a, b;  // ends on the centre line
  bool arc;     // a chord of a bend
};

class Road {
 public:
  // road = {"points": [[x, z], ...], "radius": r, "width": w}; throws naming `label`.
  // minRadius: the tightest corner the level kind allows.
  Road(const lj::Json& road, const std::string& label, float minRadius = 8.f);

  float length() const { return samples_.back().s; }
  float width() const { return width_; }
  const std::vector<RoadPiece>& pieces() const { return pieces_; }

  // The centre point and heading at distance s (clamped to the road).
  RoadSample at(float s) const;
  // A point `offset` metres right of the centre line at s.
  lj::V2 side(float s, float offset) const;
  float yaw(float s) const;
  // How much the heading turns within [s0, s1] (radians, absolute).
  float bendWithin(float s0, float s1) const;

 private:
  void straight(lj::V2 a, lj::V2 b);
  void append(lj::V2 a, lj::V2 b, lj::V2 dEnd);

  // The first sample at or beyond each whole metre along the road, so at()
  // starts its search next to the answer, and the answer itself at every
  // whole metre: the builders' checks walk the road in whole metres, asking
  // for the same distances thousands of times a level.
  void index();
  RoadSample between(float s) const;

  float radius_ = 30.f, width_ = 10.f;
  std::vector<RoadSample> samples_;
  std::vector<unsigned> byMetre_;
  std::vector<RoadSample> atMetre_;
  std::vector<RoadPiece> pieces_;
};

// The road's surface: "Road" with pieces r0.. and the caps capStart, capEnd.
lj::Json roadPieces(const Road& road, const std::string& name = "Road");
// A paved rectangle centred at c, turned by yaw, `size` = [across, along].
lj::Json groundPad(const std::string& name, lj::V2 c, float yaw, float across, float along, const char* material);

}  // namespace world
