/*
 * Drives the player's bus along the scene's Guide legs into the bay, one decision per frame. The
 * session collects the bus, the panels and the legs, then loops: look at the panels and limits,
 * set steering and pedals, run one game frame, compare the hit count. Legs are flattened to the
 * ground plane and measured by distance along the line, and both speed and steering work from
 * those distances. Each way out of the loop goes through finish, which releases the automation
 * input.
 */
#include "bot/ParkingBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bot/BusSession.h"
#include "frontend/LevelSelection.h"
#include "missions/Player.h"
#include "missions/uiButtons.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "state/BusDefinition.h"

namespace bot {

using eng::GameObject;
using eng::Handle;
using eng::Vec3;

namespace parkingbot {

constexpr float kCruise = 6.5f;     // m/s forward in a car park
constexpr float kReverse = 2.4f;    // m/s backing up
constexpr float kCreep = 0.9f;      // m/s into the bay's last metres
constexpr float kDecel = 1.3f;      // m/s² planned braking
constexpr float kSideAccel = 1.6f;  // m/s² allowed in bends

Vec3 flat(Vec3 v) { return Vec3(v.x, 0.f, v.z); }

// One stretch of the way in, driven in a single direction. p holds its points on the ground plane
// and s the distance along the line from the first point to each of them, so the two vectors must
// keep the same size.
struct Leg {
  bool reverse = false;
  std::vector<Vec3> p;
  std::vector<float> s;
  float length() const { return s.empty() ? 0.f : s.back(); }
  // Distance along the leg of the point on it nearest to q. Each segment is tried with t clamped
  // to its two ends, so the result lies between 0 and length(). Halfway along a 10 m segment that
  // starts at s = 20 it gives 25.
  float project(const Vec3& q) const {
    float best = 1e9f, at = 0.f;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      const Vec3 ab = p[i + 1] - p[i];
      // Two points at the same place would make this zero; the floor keeps the division below
      // defined.
      const float l2 = std::max(1e-6f, glm::dot(ab, ab));
      const float t = std::clamp(glm::dot(flat(q) - p[i], ab) / l2, 0.f, 1.f);
      const float d = glm::length(flat(q) - (p[i] + ab * t));
      if (d < best) {
        best = d;
        at = s[i] + t * std::sqrt(l2);
      }
    }
    return at;
  }
  Vec3 at(float q) const {
    if (p.size() < 2) return p.empty() ? Vec3(0.f) : p[0];
    if (q >= length()) {  // beyond the end: straight on
      const Vec3 d = glm::normalize(p.back() - p[p.size() - 2]);
      return p.back() + d * (q - length());
    }
    q = std::max(0.f, q);
    // upper_bound finds the first point past q, and the segment starts one before it. With s = {0,
    // 10, 25} and q = 12 it finds index 2, so i is 1 and the result lies 2/15 of the way from p[1]
    // to p[2].
    auto it = std::upper_bound(s.begin(), s.end(), q);
    const size_t i = static_cast<size_t>(std::max<long>(1, it - s.begin())) - 1;
    const float span = s[i + 1] - s[i];
    return p[i] + (p[i + 1] - p[i]) * (span > 1e-6f ? (q - s[i]) / span : 0.f);
  }
  // 1 / radius around q, from the turn of the line over `span` metres each way.
  float curvature(float q, float span = 4.f) const {
    const Vec3 a = at(q - span), b = at(q), c = at(q + span);
    const Vec3 d1 = b - a, d2 = c - b;
    const float l1 = glm::length(d1), l2 = glm::length(d2);
    // At q = 0 the point before is clamped to the leg's first point, the first chord has no
    // length, and the line counts as straight there.
    if (l1 < 1e-3f || l2 < 1e-3f) return 0.f;
    // The cross product of the two chords over their lengths is the sine of the turn between them.
    // A turn of 0.2 rad with a span of 4 m gives 0.05, a radius of 20 m.
    const float cr = std::fabs(d1.x * d2.z - d1.z * d2.x) / (l1 * l2);
    return std::asin(std::clamp(cr, 0.f, 1.f)) / span;
  }
};

// One attempt at one level. Nothing resets the legs, counters and timers, so playParking makes a
// new session for each call.
class Session : public BusSession {
 public:
  Session(const ParkingOptions& o, int level) : opt_(o) { r_.level = level; }

  // The bus it drives, as the mission scene builds it.
  const state::BusDefinition& def_ = state::BusDefinition::drivenBody();

  ParkingReport run() {
    eng::Runtime* rt = eng::Runtime::current();
    if (!rt) return finish("no game running");
    if (!eng::PhysicsWorld::current()) return finish("no physics world in this runner");
    if (opt_.loadScene) {
      frontend::LevelSelection::LevelNo = r_.level;  // as the parking list starts a level
      eng::World::loadScene("GameParking");
      rt->frame(opt_.dt);
    }
    if (eng::World::sceneName() != "GameParking") return finish("GameParking did not load");
    // With loadScene off the level was chosen elsewhere. The bot follows the Guide of r_.level,
    // which would be the wrong way in if another level were running.
    if (frontend::LevelSelection::LevelNo != r_.level)
      return finish("the loaded parking level is " + std::to_string(frontend::LevelSelection::LevelNo) + ", not " +
                    std::to_string(r_.level));
    if (!findParts()) return finish(why_);
    r_.legs = static_cast<int>(legs_.size());
    const double start = eng::Time::time();
    log("parking " + std::to_string(r_.level) + ": " + std::to_string(legs_.size()) + " legs, ends in a \"" +
        r_.finishedBy + "\"");
    lastCount_ = mission::Player::count;
    while (true) {
      if (!sceneStillOurs()) return finish("the scene changed");
      // Completion is looked at before failure and time, so it wins when two panels show in the
      // same frame.
      if (complete_ && complete_->activeInHierarchy()) {
        r_.completed = true;
        return finish("completed");
      }
      // A third hit and a hazard show the same panel; the hit count tells them apart.
      if (fail_ && fail_->activeInHierarchy())
        return finish(r_.hits >= 3 ? "failed: the third hit" : "failed: the bus entered a hazard");
      if (addTime_ && addTime_->activeInHierarchy()) return finish("time up");
      if (r_.seconds > opt_.maxSeconds)
        return finish("gave up after " + std::to_string(static_cast<int>(opt_.maxSeconds)) + " s");
      if (stuck_ > 8.f) return finish("stuck on leg " + std::to_string(leg_ + 1));
      if (overshot_) return finish("drove past the end of the way in without finishing");
      step();
      rt->frame(opt_.dt);
      ++r_.frames;
      r_.seconds = static_cast<float>(eng::Time::time() - start);
      watchHits();
    }
  }

 private:
  bool findParts() {
    if (!findBus(player_, "Player script")) return false;
    control_ = Handle<mission::uiButtons>(eng::World::findObjectOfType<mission::uiButtons>());
    if (!control_) return failParts("the scene has no uiButtons controller");
    complete_ = player_->complete;
    fail_ = player_->fail;
    addTime_ = control_->addTime;
    scene_ = eng::World::scene();
    GameObject* root = eng::World::find("Levels/Level" + std::to_string(r_.level));
    if (!root || !root->activeInHierarchy())
      return failParts("parking level " + std::to_string(r_.level) + " is not switched on");
    GameObject* guide = nullptr;
    for (auto& c : root->children())
      if (c->name() == "Guide") guide = c.get();
    if (!guide) return failParts("the level has no Guide (its way in)");
    for (auto& legObj : guide->children()) {
      Leg leg;
      leg.reverse = legObj->name().rfind("Reverse", 0) == 0;
      for (auto& pt : legObj->children()) leg.p.push_back(flat(pt->transform().position()));
      // A leg needs two points to have a direction. Shorter ones are dropped without failing the
      // level, unless no leg is left at all.
      if (leg.p.size() < 2) continue;
      leg.s.push_back(0.f);
      // Running total of the distances: points 3 m and then 4 m apart give s = {0, 3, 7}.
      for (size_t i = 1; i < leg.p.size(); ++i) leg.s.push_back(leg.s.back() + glm::length(leg.p[i] - leg.p[i - 1]));
      legs_.push_back(std::move(leg));
    }
    if (legs_.empty()) return failParts("the level's Guide has no legs");
    // Read from the scene before driving, so it names the ending the level has, whether or not the
    // bus gets there.
    r_.finishedBy = eng::World::find(root->path() + "/Target/Volume") ? "park" : "Finish";
    return true;
  }

  // Measures the bus against the current leg, deals with the pause and the end of a leg, then
  // chooses a speed, steers and works the pedals. Each path through it sets the automation input
  // exactly once.
  void step() {
    const Leg& leg = legs_[static_cast<size_t>(leg_)];
    const bool last = leg_ + 1 == static_cast<int>(legs_.size());
    const Vec3 pos = flat(bus_->transform().position());
    Vec3 f = flat(bus_->transform().forward());
    f = glm::length(f) > 1e-4f ? glm::normalize(f) : Vec3(0, 0, 1);
    // f turned a quarter on the ground plane: f = (0, 0, 1) gives (1, 0, 0).
    const Vec3 right(f.z, 0.f, -f.x);
    const float v = vc_->forwardSpeed() / 3.6f;  // m/s, negative backwards
    const float dir = leg.reverse ? -1.f : 1.f;
    const Vec3 lead = pos + f * (dir * def_.HalfLength());  // the bumper that goes first
    const Vec3 rear = pos + f * def_.RearAxleZ();
    const float sLead = leg.project(lead);
    const float remaining = leg.length() - sLead;
    if (opt_.trace && r_.frames % 60 == 0) {
      char buf[200];
      std::snprintf(buf, sizeof buf, "leg %d at (%.1f, %.1f) heading (%.2f, %.2f), %.1f m/s, %.1f m to go, gear %d",
                    leg_ + 1, pos.x, pos.z, f.x, f.z, v, remaining, vc_->currentGear);
      log(buf);
    }

    // Between legs: stand still, then change direction.
    if (pause_ > 0.f) {
      pause_ -= static_cast<float>(opt_.dt);
      hold();
      return;
    }
    // Within 0.8 m of its end a leg is braked to a stop, and the next one becomes current once the
    // speed is below 0.25 m/s. The last leg is left out, because there the bus keeps creeping
    // until the level ends.
    if (!last && remaining < 0.8f) {
      if (std::fabs(v) < 0.25f) {
        log("leg " + std::to_string(leg_ + 1) + " done");
        ++leg_;
        ++r_.legsDriven;
        pause_ = 0.4f;
        hint_ = 0;
      }
      // leg still refers to the leg just driven, even when leg_ has moved on, so the pedal matches
      // the gear that is still engaged.
      brake(v, leg.reverse);
      return;
    }
    if (last && remaining < -2.5f) overshot_ = true;

    // Speed along the leg: cruise, slower in bends, stopping at its end.
    float want = leg.reverse ? kReverse : kCruise;
    // Bends are sampled every 3 m up to 24 m ahead. A radius of 20 m (k = 0.05) allows sqrt(1.6 /
    // 0.05) = 5.7 m/s, and a bend 12 m away is allowed 3 m/s more, so the bus slows gradually as
    // it comes closer.
    for (float d = 0.f; d <= 24.f; d += 3.f) {
      const float k = leg.curvature(leg.project(rear) + d);
      if (k > 1e-4f) want = std::min(want, std::sqrt(kSideAccel / k + 0.0f) + d * 0.25f);
    }
    const float stopAt = last ? remaining + 1.0f : remaining;
    // Speed from which kDecel still stops the bus in time: with 5 m to go on a leg before the
    // last, sqrt(2 * 1.3 * 4.7) = 3.5 m/s.
    want = std::min(want, std::sqrt(2.f * kDecel * std::max(0.f, stopAt - 0.3f)));
    if (last) want = std::max(want, kCreep);  // into the bay until the level ends

    // Steering: pure pursuit from the rear axle, facing the way the bus moves.
    const float sRear = leg.project(rear);
    const float look = leg.reverse ? 4.5f : std::clamp(4.f + 0.6f * std::fabs(v), 5.f, 10.f);
    const Vec3 target = leg.at(sRear + look);
    const Vec3 d = target - rear;
    const Vec3 ahead = f * dir;
    // Angle from the way of travel to the target, positive to the bus's right. On a reverse leg
    // only ahead turns round; right stays as it is, because wheels turned right also take the tail
    // to the right, so the steering sign needs no flip.
    const float alpha = std::atan2(glm::dot(d, right), glm::dot(d, ahead));
    const float ld = std::max(1.f, glm::length(d));
    // Wheel angle in degrees for the arc through the target. With an assumed wheelbase of 6 m, a
    // target 7 m away and alpha = 0.2 rad it is atan(0.34), about 18.8 degrees.
    const float delta = std::atan(2.f * def_.Wheelbase() * std::sin(alpha) / ld) * 57.29578f;
    const float vk = std::fabs(v) * 3.6f;
    const float share = std::clamp(vk / std::max(1.f, vc_->highSpeedSteerAngleAtSpeed), 0.f, 1.f);
    // The largest angle is blended from its value at rest to the high-speed one. With 40 and 10
    // degrees, half the high speed leaves 25, so a wanted 12.5 degrees becomes a steer of 0.5.
    const float maxAngle = vc_->maxSteerAngle + (vc_->highSpeedSteerAngle - vc_->maxSteerAngle) * share;
    const float steer = std::clamp(delta / std::max(1.f, maxAngle), -1.f, 1.f);

    // Pedals. The gear must point the way of the leg first: at a standstill the
    // brake pedal selects reverse and the gas pedal forward.
    const bool inReverse = vc_->currentGear < 0;
    if (inReverse != leg.reverse) {
      // While the bus still rolls in the old gear it is braked with that gear's pedal. Only when
      // it is nearly still does half a pedal select the other direction.
      if (std::fabs(v) > 0.4f) {
        brake(v, inReverse);
        return;
      }
      input_->setAutomation(steer, leg.reverse ? 0.f : 0.5f, leg.reverse ? 0.5f : 0.f, false);
      return;
    }
    const float speed = v * dir;  // along the leg's way
    const float e = want - speed;
    float drivePedal = 0.f, slowPedal = 0.f;
    // Being 1 m/s too slow gives 0.65 of the pedal forward, or the cap of 0.6 in reverse. Up to
    // 0.3 m/s too fast the bus just rolls, which keeps the pedals from alternating around the
    // wanted speed.
    if (e > 0.f) drivePedal = std::clamp(0.25f + 0.4f * e, 0.f, leg.reverse ? 0.6f : 1.f);
    else if (e < -0.3f) slowPedal = std::clamp(0.35f * -e, 0.08f, 1.f);
    // In reverse the automatic box swaps the pedals: the brake pedal drives.
    if (leg.reverse) input_->setAutomation(steer, slowPedal, drivePedal, false);
    else input_->setAutomation(steer, drivePedal, slowPedal, false);
    // Only frames that get this far touch the timer: pauses, braking at a leg's end and gear
    // changes neither add to it nor reset it.
    stuck_ = (std::fabs(v) < 0.2f && want > 0.5f) ? stuck_ + static_cast<float>(opt_.dt) : 0.f;
  }

  // Slows the bus to a stop without changing gear: the pedal that brakes in
  // the current gear, and the handbrake once it is nearly still.
  void brake(float v, bool inReverse) {
    // The handbrake takes over here, because a pedal kept down at a standstill would select the
    // other direction.
    if (std::fabs(v) < 0.3f) {
      hold();
      return;
    }
    const float p = std::clamp(0.25f + 0.3f * std::fabs(v), 0.f, 1.f);
    if (inReverse) input_->setAutomation(0.f, p, 0.f, false);
    else input_->setAutomation(0.f, 0.f, p, false);
  }
  void hold() { input_->setAutomation(0.f, 0.f, 0.f, true); }

  void watchHits() {
    const int c = mission::Player::count;
    // The sequence 4, 3, 2 and back to 4 makes three hits. A rise from any value but 2 is not
    // counted.
    if (c < lastCount_) r_.hits += lastCount_ - c;
    else if (c > lastCount_ && lastCount_ == 2) ++r_.hits;  // the failing hit sets the count back to 4
    lastCount_ = c;
  }

  // Also reached before the parts were found or after the scene went away, which is why the
  // handles are tested. Clearing the automation keeps the bot's last pedals from staying on the
  // bus.
  ParkingReport finish(const std::string& result) {
    r_.result = result;
    if (input_) input_->clearAutomation();
    if (control_) r_.timeLeft = control_->timer;
    log(summary(r_));
    return r_;
  }
  void log(const std::string& line) const {
    if (opt_.log) eng::Log::info("bot: " + line);
  }

  ParkingOptions opt_;
  ParkingReport r_;
  Handle<GameObject> complete_, fail_, addTime_;
  Handle<mission::Player> player_;
  Handle<mission::uiButtons> control_;
  std::vector<Leg> legs_;
  int leg_ = 0, hint_ = 0, lastCount_ = 4;
  float pause_ = 0.f, stuck_ = 0.f;
  bool overshot_ = false;
};

}  // namespace parkingbot

ParkingReport playParking(int level, const ParkingOptions& options) {
  parkingbot::Session s(options, level);
  return s.run();
}

std::string summary(const ParkingReport& r) {
  char buf[256];
  // The temporary string with the finish word lives until the whole snprintf call ends, so its
  // c_str() is valid while it is read.
  std::snprintf(buf, sizeof buf, "parking %d: %s%s, %d hit%s, %.1f s left, %.1f s driven", r.level, r.result.c_str(),
                r.completed ? (" (" + r.finishedBy + ")").c_str() : "", r.hits, r.hits == 1 ? "" : "s",
                static_cast<double>(r.timeLeft), static_cast<double>(r.seconds));
  return buf;
}

}  // namespace bot
