#include "platform/physics/PathMover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace eng {

namespace {
constexpr float kPathDegPerRad = 57.29578f;
constexpr float kPathPi = 3.14159265f;

Vec3 onGround(Vec3 v) { return Vec3(v.x, 0.f, v.z); }

// The half-angle cosine and sine of the turn about up that faces the unit
// ground direction d (+z ahead), the cosine never below zero.
void halfTurn(const Vec3& d, float& c, float& s) {
  c = std::sqrt(std::max(0.f, (1.f + d.z) * 0.5f));
  s = std::copysign(std::sqrt(std::max(0.f, (1.f - d.z) * 0.5f)), d.x);
}
}  // namespace

GameObject* PathMover::waypoint(int i) const {
  if (i < 0 || i >= static_cast<int>(waypoints.size())) return nullptr;
  return waypoints[static_cast<size_t>(i)].get();
}

void PathMover::onStart() {
  if (waypoints.empty()) Log::error("PathMover on " + gameObject()->path() + ": no waypoints");
  current = std::clamp(current, 0, std::max(0, static_cast<int>(waypoints.size()) - 1));
}

unsigned long PathMover::parentStamp() const {
  // The parent's world pose changes only when its world version does (its
  // own change or one above it); no parent: the scene's space never moves.
  const GameObject* p = gameObject()->parent();
  return p ? p->transform().worldVersion() + 1 : 0;
}

Vec3 PathMover::waypointPosition(int i, unsigned long parentStamp) const {
  GameObject* w = waypoint(i);
  if (!w) return Vec3(0.f);
  GameObject* parent = gameObject()->parent();
  if (seen_.size() != waypoints.size()) seen_.assign(waypoints.size(), Seen{});
  Seen& s = seen_[static_cast<size_t>(i)];
  const unsigned long v = w->transform().worldVersion();
  if (s.object != w || s.version != v || s.parentStamp != parentStamp) {
    s.object = w;
    s.version = v;
    s.parentStamp = parentStamp;
    const Vec3 p = w->transform().position();
    s.position = parent ? parent->transform().inverseTransformPoint(p) : p;
  }
  return s.position;
}

Vec3 PathMover::target() const { return targetFor(parentStamp()); }

Vec3 PathMover::targetFor(unsigned long ps) const {
  const Vec3 self = gameObject()->transform().localPosition();
  GameObject* w = waypoint(current);
  if (!w) return self;
  Vec3 p(0.f);
  if (laneOffset == 0.f) {
    p = waypointPosition(current, ps);
  } else if (laneValid(ps)) {
    p = lane_.point;
  } else {
    p = waypointPosition(current, ps);
    // The lane runs along the legs into and out of this waypoint (their
    // bisector at a corner).
    Vec3 d(0.f);
    if (waypoint(current - 1)) {
      const Vec3 in = onGround(p - waypointPosition(current - 1, ps));
      if (glm::length(in) > 1e-4f) d += glm::normalize(in);
    }
    if (waypoint(current + 1)) {
      const Vec3 out = onGround(waypointPosition(current + 1, ps) - p);
      if (glm::length(out) > 1e-4f) d += glm::normalize(out);
    }
    if (glm::length(d) > 1e-4f) {
      d = glm::normalize(d);
      p += Vec3(d.z, 0.f, -d.x) * laneOffset;
    }
    lane_.point = p;
  }
  p.y = self.y;
  return p;
}

bool PathMover::laneValid(unsigned long ps) const {
  // The lane point stands while the waypoints around the current one and
  // this object's parent stand (and the lane and the waypoint are the same).
  // Either way lane_ is keyed to them now (the caller works the point out
  // anew when it did not stand).
  bool same = lane_.index == current && lane_.offset == laneOffset && lane_.parentStamp == ps;
  for (int k = 0; k < 3; ++k) {
    const GameObject* w = waypoint(current - 1 + k);
    const unsigned long v = w ? w->transform().worldVersion() : 0;
    if (same && lane_.around[k] == w && lane_.versions[k] == v) continue;
    same = false;
    lane_.around[k] = w;
    lane_.versions[k] = v;
  }
  lane_.index = current;
  lane_.offset = laneOffset;
  lane_.parentStamp = ps;
  return same;
}

void PathMover::next() {
  const int n = static_cast<int>(waypoints.size());
  if (current + 1 < n) {
    ++current;
    return;
  }
  if (atEnd == "stop") {
    finished_ = true;
    return;
  }
  current = 0;
  if (atEnd == "restart") {
    // Back to the start of the path, facing along its first leg.
    Transform& t = gameObject()->transform();
    Vec3 p = target();
    t.setLocalPosition(p);
    if (waypoint(1)) {
      current = 1;
      const Vec3 d = onGround(target() - p);
      if (glm::length(d) > 1e-4f) {
        t.setLocalRotation(quatFromEuler(Vec3(0.f, std::atan2(d.x, d.z) * kPathDegPerRad, 0.f)));
      }
    }
  }
}

void PathMover::advance(float dt) {
  if (finished_ || waypoints.empty() || !(dt > 0.f)) return;
  // Everything in the space of the object's parent: no world matrices per step.
  Transform& t = gameObject()->transform();
  const unsigned long ps = parentStamp();  // the mover only moves itself, never its parents
  Vec3 pos = t.localPosition();
  Vec3 goal = targetFor(ps);
  Vec3 to(0.f);
  float dist = 0.f;
  bool measured = false;  // to and dist hold for pos and goal
  // Waypoints already reached (or passed) this step are taken first.
  for (size_t guard = 0; guard <= waypoints.size(); ++guard) {
    to = onGround(goal - pos);
    dist = glm::length(to);
    measured = true;
    bool passed = false;
    if (dist <= reach) {
      passed = true;
    } else if (dist < std::max(reach * 4.f, speed * dt * 2.f)) {
      if (waypoint(current - 1) && waypoint(current))
        passed = glm::dot(onGround(waypointPosition(current, ps) - waypointPosition(current - 1, ps)), to) < 0.f;
    }
    if (!passed) break;
    next();
    if (finished_) return;
    pos = t.localPosition();
    goal = targetFor(ps);
    measured = false;
  }
  if (!measured) {
    to = onGround(goal - pos);
    dist = glm::length(to);
  }
  if (dist < 1e-4f) return;
  // Turn toward the target, at most turnRate degrees this step. The heading
  // is the one it gave itself last step unless something else turned it.
  // It is kept as the half-angle cosine and sine of the turn about up (the
  // rotation itself), so a step needs no angles: the turn is the rotation
  // of the most it may turn, or straight onto the target when that is nearer.
  if (t.version() != headingVersion_) {
    Vec3 fwd = onGround(t.localRotation() * Vec3(0, 0, 1));
    if (glm::length(fwd) < 1e-4f) fwd = Vec3(0, 0, 1);
    fwd = glm::normalize(fwd);
    halfTurn(fwd, halfCos_, halfSin_);
  }
  if (turnRate != stepRate_ || dt != stepDt_) {
    stepRate_ = turnRate;
    stepDt_ = dt;
    const float maxTurn = turnRate / kPathDegPerRad * dt;
    stepCosMax_ = maxTurn >= kPathPi ? -2.f : std::cos(std::max(maxTurn, 0.f));  // -2: any turn fits
    stepHalfCos_ = std::cos(std::max(maxTurn, 0.f) * 0.5f);
    stepHalfSin_ = std::sin(std::max(maxTurn, 0.f) * 0.5f);
  }
  const Vec3 want = to / dist;
  float c = halfCos_, s = halfSin_;
  const float fx = 2.f * s * c, fz = c * c - s * s;  // facing now
  const float cosDiff = fx * want.x + fz * want.z;
  if (cosDiff >= stepCosMax_) {
    halfTurn(want, c, s);  // faces the target
  } else {
    // Toward the target's side (the left one when it is right behind).
    const float side = want.x * fz - want.z * fx < 0.f ? -1.f : 1.f;
    const float ds = side * stepHalfSin_;
    const float nc = c * stepHalfCos_ - s * ds;
    const float ns = s * stepHalfCos_ + c * ds;
    const float inv = 1.f / std::sqrt(nc * nc + ns * ns);
    c = nc * inv;
    s = ns * inv;
    if (c < 0.f) {  // the same turn, kept within half a turn either way
      c = -c;
      s = -s;
    }
  }
  // Vehicles stay upright: a turn about the up axis alone. The direction of
  // travel comes from the same half-angle sine and cosine as the turn.
  const Vec3 dir(2.f * s * c, 0.f, c * c - s * s);
  t.setLocalRotation(Quat(c, 0.f, s, 0.f));
  t.setLocalPosition(pos + dir * std::min(speed * dt, dist));
  halfCos_ = c;
  halfSin_ = s;
  headingVersion_ = t.version();
}

void PathMover::onPhysicsStep() { advance(Time::fixedDeltaTime()); }

void PathMover::bind(eng::Registry& reg) {
  reg.type<PathMover>("PathMover")
      .field("waypoints", &PathMover::waypoints)
      .field("speed", &PathMover::speed)
      .field("turnRate", &PathMover::turnRate)
      .field("laneOffset", &PathMover::laneOffset)
      .field("reach", &PathMover::reach)
      .field("atEnd", &PathMover::atEnd)
      .field("current", &PathMover::current)
      .method("switchOff", &PathMover::switchOff)
      .method("switchOn", &PathMover::switchOn);
}

}  // namespace eng
