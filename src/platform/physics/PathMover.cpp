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

Vec3 onGround(Vec3 v) { return Vec3(v.x, 0.f, v.z); }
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
  Vec3 p = waypointPosition(current, ps);
  if (laneOffset != 0.f) {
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
  }
  p.y = self.y;
  return p;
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
  // Waypoints already reached (or passed) this step are taken first.
  for (size_t guard = 0; guard <= waypoints.size(); ++guard) {
    const Vec3 to = onGround(goal - pos);
    const float dist = glm::length(to);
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
  }
  const Vec3 to = onGround(goal - pos);
  const float dist = glm::length(to);
  if (dist < 1e-4f) return;
  // Turn toward the target, at most turnRate degrees this step. The heading
  // is the one it gave itself last step unless something else turned it.
  float heading = heading_;
  if (t.version() != headingVersion_) {
    Vec3 fwd = onGround(t.localRotation() * Vec3(0, 0, 1));
    if (glm::length(fwd) < 1e-4f) fwd = Vec3(0, 0, 1);
    fwd = glm::normalize(fwd);
    heading = std::atan2(fwd.x, fwd.z);
  }
  const Vec3 want = to / dist;
  const float aim = std::atan2(want.x, want.z);
  const float diff = std::remainder(aim - heading, 6.2831853f);
  const float maxTurn = turnRate / kPathDegPerRad * dt;
  heading += std::clamp(diff, -maxTurn, maxTurn);
  // Vehicles stay upright: a turn about the up axis alone. The direction of
  // travel comes from the same half-angle sine and cosine as the turn.
  const float half = heading * 0.5f;
  const float s = std::sin(half), c = std::cos(half);
  const Vec3 dir(2.f * s * c, 0.f, c * c - s * s);
  t.setLocalRotation(Quat(c, 0.f, s, 0.f));
  t.setLocalPosition(pos + dir * std::min(speed * dt, dist));
  heading_ = std::remainder(heading, 6.2831853f);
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
