#include "platform/physics/PathMover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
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

Vec3 PathMover::target() const {
  const Vec3 self = gameObject()->transform().position();
  GameObject* w = waypoint(current);
  if (!w) return self;
  Vec3 p = w->transform().position();
  if (laneOffset != 0.f) {
    // The lane runs along the legs into and out of this waypoint (their
    // bisector at a corner).
    Vec3 d(0.f);
    if (GameObject* prev = waypoint(current - 1)) {
      const Vec3 in = onGround(p - prev->transform().position());
      if (glm::length(in) > 1e-4f) d += glm::normalize(in);
    }
    if (GameObject* after = waypoint(current + 1)) {
      const Vec3 out = onGround(after->transform().position() - p);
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
    t.setPosition(p);
    if (waypoint(1)) {
      current = 1;
      const Vec3 d = onGround(target() - p);
      if (glm::length(d) > 1e-4f) {
        t.setEulerAngles(Vec3(0.f, std::atan2(d.x, d.z) * kPathDegPerRad, 0.f));
      }
    }
  }
}

void PathMover::advance(float dt) {
  if (finished_ || waypoints.empty() || !(dt > 0.f)) return;
  Transform& t = gameObject()->transform();
  Vec3 pos = t.position();
  // Waypoints already reached (or passed) this step are taken first.
  for (size_t guard = 0; guard <= waypoints.size(); ++guard) {
    const Vec3 to = onGround(target() - pos);
    const float dist = glm::length(to);
    bool passed = false;
    if (GameObject* prevW = waypoint(current - 1)) {
      const Vec3 leg = onGround(waypoint(current)->transform().position() - prevW->transform().position());
      passed = glm::dot(leg, to) < 0.f && dist < std::max(reach * 4.f, speed * dt * 2.f);
    }
    if (dist > reach && !passed) break;
    next();
    if (finished_) return;
    pos = t.position();
  }
  const Vec3 to = onGround(target() - pos);
  const float dist = glm::length(to);
  if (dist < 1e-4f) return;
  // Turn toward the target, at most turnRate degrees this step.
  Vec3 fwd = onGround(t.forward());
  if (glm::length(fwd) < 1e-4f) fwd = Vec3(0, 0, 1);
  fwd = glm::normalize(fwd);
  const Vec3 want = to / dist;
  float heading = std::atan2(fwd.x, fwd.z);
  const float goal = std::atan2(want.x, want.z);
  float diff = std::remainder(goal - heading, 6.2831853f);
  const float maxTurn = turnRate / kPathDegPerRad * dt;
  heading += std::clamp(diff, -maxTurn, maxTurn);
  const Vec3 dir(std::sin(heading), 0.f, std::cos(heading));
  t.setEulerAngles(Vec3(0.f, heading * kPathDegPerRad, 0.f));  // vehicles stay upright
  t.setPosition(pos + dir * std::min(speed * dt, dist));
}

void PathMover::onPhysicsStep() { advance(Time::fixedDeltaTime()); }

}  // namespace eng
