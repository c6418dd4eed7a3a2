#include "platform/physics/VehicleRig.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/VehicleWheel.h"
#include "platform/physics/internal/PhysicsRay.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace eng {

namespace {
// An impulse at one wheel changes the chassis speed at the others, so the wheels are solved in
// repeated passes; the cost of a step grows with this number.
constexpr int kTyreIterations = 8;
}

// Wheel rays meet static geometry and kinematic bodies only: never the
// vehicle itself, trigger volumes or loose dynamic bodies (the chassis hits those).
// During a step of the rig the objects under all its wheels are gathered from
// the broadphase once, at the first wheel's ray, and every wheel's ray then
// looks only at those (the same nearest hit as a ray of its own through the
// whole world).
class VehicleRig::Raycaster : public btVehicleRaycaster {
 public:
  Raycaster(btCollisionWorld* w, const btCollisionObject* self)
      : world_(w), accept_([self](const btCollisionObject* o) {
          if (o == self || !o->hasContactResponse()) return false;
          PhysicsRecord* r = PhysicsWorld::Impl::recordOf(o);
          if (!r || r->kind == PhysicsRecord::Trigger) return false;
          return r->kind == PhysicsRecord::Static || r->kinematic;
        }) {}

  // Around one update of the vehicle, whose wheel rays all start from the
  // wheels' places set before the first of them.
  void beginStep(const btRaycastVehicle* v) {
    vehicle_ = v;
    gathered_ = inRegion_ = false;
  }
  void endStep() {
    vehicle_ = nullptr;
    region_.clear();
  }

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    if (vehicle_ && !gathered_) gather();
    PhysicsRayHit h;
    bool hit = false;
    if (inRegion_ && inBox(from) && inBox(to)) hit = region_.closest(from, to, h);
    else hit = physicsRayClosest(*world_, from, to, accept_, h);
    if (!hit) return nullptr;
    result.m_hitPointInWorld = h.point;
    result.m_hitNormalInWorld = h.normal;
    result.m_distFraction = h.fraction;
    return const_cast<btCollisionObject*>(h.object);
  }

 private:
  bool inBox(const btVector3& p) const {
    for (int i = 0; i < 3; ++i)
      if (!(p[i] >= lo_[i] && p[i] <= hi_[i])) return false;
    return true;
  }
  // The box around every wheel's ray of this step, with room to spare.
  void gather() {
    gathered_ = true;
    const int n = vehicle_->getNumWheels();
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
      const btWheelInfo& w = vehicle_->getWheelInfo(i);
      const btVector3 from = w.m_raycastInfo.m_hardPointWS;
      const btVector3 to = from + w.m_raycastInfo.m_wheelDirectionWS * (w.getSuspensionRestLength() + w.m_wheelsRadius);
      btVector3 a = from, b = from;
      a.setMin(to);
      b.setMax(to);
      if (i == 0) {
        lo_ = a;
        hi_ = b;
      } else {
        lo_.setMin(a);
        hi_.setMax(b);
      }
    }
    const btVector3 room(0.5f, 0.5f, 0.5f);
    lo_ -= room;
    hi_ += room;
    inRegion_ = region_.gather(*world_, lo_, hi_, accept_);
  }

  btCollisionWorld* world_;
  PhysicsRayFilter accept_;
  const btRaycastVehicle* vehicle_ = nullptr;
  PhysicsRayRegion region_;
  btVector3 lo_{0, 0, 0}, hi_{0, 0, 0};
  bool gathered_ = false, inRegion_ = false;
};

class VehicleRig::Vehicle : public btRaycastVehicle {
 public:
  // One wheel's solver state. omega is in rad/s, positive when rolling forward, and carries over
  // between steps; motor and brake are torques and steer is in radians, all set by step()
  // beforehand.
  struct Tyre {
    bool on = true;
    float radius = 0.5f, inertia = 30, mu = 1, roll = 0.1f, cornering = 10;
    float omega = 0, motor = 0, brake = 0, steer = 0;
    // Results of the step.
    float slip = 0, side = 0, load = 0;
    bool sliding = false, grounded = false;
  };
  std::vector<Tyre> tyres;

 private:
  // One wheel's contact as the tyre solver works it (kept between steps
  // only so that a step allocates nothing).
  struct Ctx {
    bool active = false;
    btVector3 f, a, rp, rpLat;
    float kx = 0, my = 0, soft = 0, limit = 0, px = 0, py = 0, brakeAcc = 0;
  };
  std::vector<Ctx> ctx_;

 public:
  Vehicle(const btVehicleTuning& t, btRigidBody* chassis, btVehicleRaycaster* rc) : btRaycastVehicle(t, chassis, rc) {}

  // Bullet's update of the vehicle without what the game never reads (each
  // wheel's display transform, its rolling angle and the speed in km/h: the
  // rig places and turns the wheel objects itself): the wheels' rays from
  // their mounts, the suspension and its impulses on the chassis, then our
  // tyres, in Bullet's order and with Bullet's arithmetic.
  void updateVehicle(btScalar step) override {
    for (int i = 0; i < getNumWheels(); ++i) updateWheelTransformsWS(m_wheelInfo[i], false);
    for (int i = 0; i < m_wheelInfo.size(); ++i) rayCast(m_wheelInfo[i]);
    updateSuspension(step);
    btRigidBody* ch = getRigidBody();
    for (int i = 0; i < m_wheelInfo.size(); ++i) {
      btWheelInfo& wheel = m_wheelInfo[i];
      btScalar suspensionForce = wheel.m_wheelsSuspensionForce;
      if (suspensionForce > wheel.m_maxSuspensionForce) suspensionForce = wheel.m_maxSuspensionForce;
      const btVector3 impulse = wheel.m_raycastInfo.m_contactNormalWS * suspensionForce * step;
      const btVector3 relpos = wheel.m_raycastInfo.m_contactPointWS - ch->getCenterOfMassPosition();
      ch->applyImpulse(impulse, relpos);
    }
    updateFriction(step);
  }

  void updateFriction(btScalar dt) override {
    btRigidBody* ch = getRigidBody();
    const btMatrix3x3& basis = ch->getCenterOfMassTransform().getBasis();
    const btVector3 fwdC = basis.getColumn(2), rightC = basis.getColumn(0), upC = basis.getColumn(1);
    const btVector3 com = ch->getCenterOfMassPosition();
    const int n = getNumWheels();
    std::vector<Ctx>& ctx = ctx_;
    ctx.assign(static_cast<size_t>(n), Ctx{});
    for (int i = 0; i < n; ++i) {
      Tyre& t = tyres[static_cast<size_t>(i)];
      btWheelInfo& w = m_wheelInfo[i];
      Ctx& c = ctx[static_cast<size_t>(i)];
      w.m_skidInfo = 1;
      t.grounded = t.on && w.m_raycastInfo.m_isInContact;
      t.load = t.grounded ? std::min(w.m_wheelsSuspensionForce, w.m_maxSuspensionForce) : 0.f;
      t.sliding = false;
      if (!t.on) {
        t.omega *= 0.98f;  // a switched-off wheel only runs down
        t.slip = t.side = 0;
        continue;
      }
      t.omega += t.motor * dt / t.inertia;
      if (!t.grounded) {
        // In the air: the brake stops the wheel, nothing else holds it.
        const float stop = t.brake * dt / t.inertia;
        t.omega = std::fabs(t.omega) <= stop ? 0.f : t.omega - std::copysign(stop, t.omega);
        t.slip = t.side = 0;
        continue;
      }
      const btVector3 nrm = w.m_raycastInfo.m_contactNormalWS;
      btVector3 f = std::cos(t.steer) * fwdC + std::sin(t.steer) * rightC;
      f -= nrm * nrm.dot(f);
      if (f.length2() < 1e-8f) continue;
      f.normalize();
      btVector3 a = nrm.cross(f);
      a.normalize();
      c.f = f;
      c.a = a;
      c.rp = w.m_raycastInfo.m_contactPointWS - com;
      c.rpLat = c.rp - upC * (upC.dot(c.rp) * (1.f - t.roll));
      c.kx = ch->computeImpulseDenominator(com + c.rp, f) + t.radius * t.radius / t.inertia;
      c.my = 1.f / ch->computeImpulseDenominator(com + c.rpLat, a);
      // Side grip is a spring in the slip angle: the side impulse over a step
      // is (side speed / rolling speed) times the cornering stiffness. As a
      // soft constraint it is solved at the end-of-step speeds, which keeps it
      // stable at any speed and lets two fixed rear axles share a turn.
      const float rolling = std::max(std::fabs(ch->getVelocityInLocalPoint(c.rp).dot(f)), 1.f);
      c.soft = rolling / std::max(t.cornering * t.load * dt, 1e-3f);
      c.limit = t.mu * t.load * dt;
      c.active = true;
    }
    // Sequential impulses: each pass stops what it can of each wheel's slip
    // within its brake and friction limits, then the next wheel sees the result.
    for (int it = 0; it < kTyreIterations; ++it) {
      for (int i = 0; i < n; ++i) {
        Ctx& c = ctx[static_cast<size_t>(i)];
        if (!c.active) continue;
        Tyre& t = tyres[static_cast<size_t>(i)];
        if (t.brake > 0) {
          const float cap = t.brake * dt;
          const float nb = std::clamp(c.brakeAcc - t.omega * t.inertia, -cap, cap);
          t.omega += (nb - c.brakeAcc) / t.inertia;
          c.brakeAcc = nb;
        }
        const float vx = ch->getVelocityInLocalPoint(c.rp).dot(c.f);
        const float vy = ch->getVelocityInLocalPoint(c.rpLat).dot(c.a);
        const float sx = vx - t.omega * t.radius;  // the tread slides forward over the ground
        float npx = c.px - sx / c.kx;
        float npy = c.py - (vy + c.soft * c.py) / (1.f / c.my + c.soft);
        const float mag = std::sqrt(npx * npx + npy * npy);
        if (mag > c.limit) {
          // Sliding: the friction limit acts against the way the tread slides
          // (a locked wheel pulls against the travel, not along its heading).
          const float sl = std::sqrt(sx * sx + vy * vy);
          if (sl > 1e-3f) {
            npx = -c.limit * sx / sl;
            npy = -c.limit * vy / sl;
          } else {
            npx *= c.limit / mag;
            npy *= c.limit / mag;
          }
        }
        const float dpx = npx - c.px, dpy = npy - c.py;
        c.px = npx;
        c.py = npy;
        if (dpx != 0) ch->applyImpulse(c.f * dpx, c.rp);
        if (dpy != 0) ch->applyImpulse(c.a * dpy, c.rpLat);
        t.omega -= dpx * t.radius / t.inertia;
      }
    }
    for (int i = 0; i < n; ++i) {
      Ctx& c = ctx[static_cast<size_t>(i)];
      if (!c.active) continue;
      Tyre& t = tyres[static_cast<size_t>(i)];
      const float vx = ch->getVelocityInLocalPoint(c.rp).dot(c.f);
      t.side = ch->getVelocityInLocalPoint(c.rpLat).dot(c.a);
      t.slip = (t.omega * t.radius - vx) / std::max(std::fabs(vx), 1.f);
      t.sliding = std::sqrt(c.px * c.px + c.py * c.py) >= c.limit * 0.999f && c.limit > 0;
      m_wheelInfo[i].m_skidInfo = t.sliding ? 0.5f : 1.f;
    }
  }
};

VehicleRig::Chassis VehicleRig::chassisOf(PhysicsWorld& world, const RigidBody& body) {
  Chassis c;
  c.inWorld = world.impl().bulletBody(body) != nullptr;
  if (c.inWorld) c.stamp = world.impl().bodyStamp(body);
  return c;
}

VehicleRig::VehicleRig(PhysicsWorld& world, const RigidBody& body, const std::vector<VehicleWheel*>& wheels)
    : VehicleRig(world, world.impl().bulletBody(body), world.impl().bodyStamp(body), wheels) {}

VehicleRig::VehicleRig(PhysicsWorld& world, btRigidBody* chassis, uint64_t stamp,
                       const std::vector<VehicleWheel*>& wheels)
    : chassis_(chassis), stamp_(stamp) {
  // The vehicle holds a plain pointer to the raycaster, so raycaster_ must live as long as
  // vehicle_.
  raycaster_ = std::make_unique<Raycaster>(world.impl().bullet(), chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<Vehicle>(tuning, chassis, raycaster_.get());
  // Axis indices for right, up and forward: x, y and z, matching the basis columns read elsewhere
  // here.
  vehicle_->setCoordinateSystem(0, 1, 2);
  chassis->setActivationState(DISABLE_DEACTIVATION);
  const btTransform chassisT = chassis->getCenterOfMassTransform();
  const btTransform inv = chassisT.inverse();
  const Quat chassisRot = fromBt(chassisT.getRotation());
  // A kinematic body has inverse mass 0, so 1 stands in to keep the divisions below finite; step()
  // sets the suspension values again from the real mass.
  const float mass = chassis->getInvMass() > 0 ? 1.f / chassis->getInvMass() : 1.f;
  float steerZ = 0, restZ = 0;
  int steerN = 0, restN = 0;
  for (VehicleWheel* w : wheels) {
    // Built from the wheel's rest pose, not from where the last rig put it.
    const Transform& t = w->gameObject()->transform();
    // Captured once, because placeWheels() writes to this same transform and a later reading would
    // include steering, spin and suspension travel.
    if (!w->restCaptured_) {
      w->restCaptured_ = true;
      w->restLocalPos_ = t.localPosition();
      w->restLocalRot_ = t.localRotation();
    }
    const GameObject* parent = w->gameObject()->parent();
    const Vec3 restPos = parent ? parent->transform().transformPoint(w->restLocalPos_) : w->restLocalPos_;
    const Quat restRot = parent ? parent->transform().rotation() * w->restLocalRot_ : w->restLocalRot_;
    const btVector3 centre = inv * toBt(restPos);
    btWheelInfoConstructionInfo ci;
    // The mount sits one rest length above the wheel centre: a centre at y -0.4 with distance 0.3
    // mounts at -0.1, and the rest length leads back down to -0.4.
    ci.m_chassisConnectionCS = centre + btVector3(0, std::max(w->suspensionDistance, 0.01f), 0);
    ci.m_wheelDirectionCS = btVector3(0, -1, 0);
    ci.m_wheelAxleCS = btVector3(-1, 0, 0);
    ci.m_suspensionRestLength = std::max(w->suspensionDistance, 0.01f);
    // Bullet takes the travel in centimetres, so 0.2 m becomes 20.
    ci.m_maxSuspensionTravelCm = std::max(w->suspensionTravel, 0.01f) * 100.f;
    ci.m_wheelRadius = std::max(w->radius, 0.05f);
    // Bullet multiplies the suspension force by the chassis mass, so spring and damper are divided
    // by it here.
    ci.m_suspensionStiffness = w->suspensionSpring / mass;
    ci.m_wheelsDampingCompression = w->suspensionDamper / mass;
    ci.m_wheelsDampingRelaxation = w->suspensionDamper / mass;
    ci.m_frictionSlip = w->friction;
    // Each wheel can carry up to four times the weight of the whole chassis.
    ci.m_maxSuspensionForce = mass * 9.81f * 4.f;
    ci.m_bIsFrontWheel = w->steer;
    btWheelInfo info(ci);
    // Every field set before the first step (Bullet leaves some to the first update).
    info.m_raycastInfo.m_contactNormalWS = btVector3(0, 1, 0);
    info.m_raycastInfo.m_hardPointWS = chassisT * ci.m_chassisConnectionCS;
    info.m_raycastInfo.m_contactPointWS = info.m_raycastInfo.m_hardPointWS;
    info.m_raycastInfo.m_suspensionLength = ci.m_suspensionRestLength;
    info.m_raycastInfo.m_wheelDirectionWS = chassisT.getBasis() * ci.m_wheelDirectionCS;
    info.m_raycastInfo.m_wheelAxleWS = chassisT.getBasis() * ci.m_wheelAxleCS;
    info.m_raycastInfo.m_isInContact = false;
    info.m_raycastInfo.m_groundObject = nullptr;
    info.m_worldTransform = chassisT;
    info.m_clippedInvContactDotSuspension = 1;
    info.m_suspensionRelativeVelocity = 0;
    info.m_wheelsSuspensionForce = 0;
    info.m_skidInfo = 1;
    info.m_clientInfo = nullptr;
    info.m_rollInfluence = w->rollInfluence;
    vehicle_->m_wheelInfo.push_back(info);
    Vehicle::Tyre tyre;
    // Carries the wheel's spin over when the rig is rebuilt, so a moving vehicle's wheels don't
    // restart from zero.
    tyre.omega = w->omega_;
    vehicle_->tyres.push_back(tyre);
    wheels_.emplace_back(w);
    // Stored relative to the chassis, so placeWheels() can add steering and spin before turning it
    // into the world.
    restRot_.push_back(glm::inverse(chassisRot) * restRot);
    if (w->steer) {
      steerZ += centre.z();
      ++steerN;
    } else {
      restZ += centre.z();
      ++restN;
    }
  }
  // Wheelbase runs from the mean of the unsteered axles to the mean of the steered ones: steered
  // at 3 with rear axles at -2 and -3 gives rearZ_ -2.5 and wheelbase 5.5.
  if (steerN > 0 && restN > 0) {
    rearZ_ = restZ / static_cast<float>(restN);
    wheelbase_ = std::max(0.5f, steerZ / static_cast<float>(steerN) - rearZ_);
  } else {
    // With no steered wheels, or nothing but steered ones, the wheels' extent along the body is
    // used. It starts at 0, so it includes the chassis origin, and an empty list yields the
    // minimum wheelbase of 0.5.
    float lo = 0, hi = 0;
    for (int i = 0; i < wheelCount(); ++i) {
      lo = std::min(lo, wheelZ(i));
      hi = std::max(hi, wheelZ(i));
    }
    rearZ_ = lo;
    wheelbase_ = std::max(0.5f, hi - lo);
  }
}

VehicleRig::~VehicleRig() = default;

int VehicleRig::wheelCount() const { return vehicle_->getNumWheels(); }
Vec3 VehicleRig::forward() const { return fromBt(chassis_->getCenterOfMassTransform().getBasis().getColumn(2)); }
Vec3 VehicleRig::right() const { return fromBt(chassis_->getCenterOfMassTransform().getBasis().getColumn(0)); }
Vec3 VehicleRig::up() const { return fromBt(chassis_->getCenterOfMassTransform().getBasis().getColumn(1)); }
Vec3 VehicleRig::velocity() const { return fromBt(chassis_->getLinearVelocity()); }
Vec3 VehicleRig::angularVelocity() const { return fromBt(chassis_->getAngularVelocity()); }
float VehicleRig::forwardSpeed() const { return glm::dot(velocity(), forward()); }
void VehicleRig::setVelocities(const Vec3& l, const Vec3& a) {
  chassis_->setLinearVelocity(toBt(l));
  chassis_->setAngularVelocity(toBt(a));
}
void VehicleRig::addImpulse(const Vec3& i) { chassis_->applyCentralImpulse(toBt(i)); }
float VehicleRig::wheelX(int i) const { return vehicle_->m_wheelInfo[i].m_chassisConnectionPointCS.x(); }
float VehicleRig::wheelZ(int i) const { return vehicle_->m_wheelInfo[i].m_chassisConnectionPointCS.z(); }
VehicleRig::Mount VehicleRig::mount(int i) const {
  const btWheelInfo& w = vehicle_->m_wheelInfo[i];
  Mount m;
  m.connection = fromBt(w.m_chassisConnectionPointCS);
  m.restLength = w.m_suspensionRestLength1;
  m.travelCm = w.m_maxSuspensionTravelCm;
  m.radius = w.m_wheelsRadius;
  m.stiffness = w.m_suspensionStiffness;
  m.dampingCompression = w.m_wheelsDampingCompression;
  m.dampingRelaxation = w.m_wheelsDampingRelaxation;
  m.frictionSlip = w.m_frictionSlip;
  m.maxSuspensionForce = w.m_maxSuspensionForce;
  m.rollInfluence = w.m_rollInfluence;
  m.steered = w.m_bIsFrontWheel;
  return m;
}

int VehicleRig::groundedWheels() const {
  int n = 0;
  for (auto& t : vehicle_->tyres)
    if (t.grounded) ++n;
  return n;
}

void VehicleRig::step(float dt, const std::vector<WheelCommand>& cmd) {
  const float mass = chassis_->getInvMass() > 0 ? 1.f / chassis_->getInvMass() : 0.f;
  if (mass <= 0) {
    hold();
    return;
  }
  // The chassis must never fall asleep under its own wheels.
  if (chassis_->getActivationState() != DISABLE_DEACTIVATION) chassis_->forceActivationState(DISABLE_DEACTIVATION);
  for (int i = 0; i < wheelCount(); ++i) {
    VehicleWheel* w = wheels_[static_cast<size_t>(i)].get();
    Vehicle::Tyre& t = vehicle_->tyres[static_cast<size_t>(i)];
    btWheelInfo& info = vehicle_->m_wheelInfo[i];
    t.on = w && w->working();
    const WheelCommand c = i < static_cast<int>(cmd.size()) ? cmd[static_cast<size_t>(i)] : WheelCommand{};
    if (w) {
      t.radius = info.m_wheelsRadius;
      t.inertia = std::max(w->inertia, 0.1f);
      t.mu = std::max(w->friction, 0.f);
      t.roll = std::clamp(w->rollInfluence, 0.f, 1.f);
      t.cornering = std::max(w->corneringStiffness, 0.1f);
      // Per unit of chassis mass, as Bullet wants them (the mass may have
      // changed since the build: a kinematic body has none).
      info.m_suspensionStiffness = t.on ? w->suspensionSpring / mass : 0.f;
      info.m_maxSuspensionForce = mass * 9.81f * 4.f;
      info.m_wheelsDampingCompression = info.m_wheelsDampingRelaxation = t.on ? w->suspensionDamper / mass : 0.f;
    }
    t.motor = t.on ? c.motor : 0.f;
    t.brake = t.on ? c.brake : 0.f;
    t.steer = c.steer;
    info.m_steering = c.steer;
  }
  raycaster_->beginStep(vehicle_.get());
  vehicle_->updateVehicle(dt);
  raycaster_->endStep();
  for (int i = 0; i < wheelCount(); ++i) {
    VehicleWheel* w = wheels_[static_cast<size_t>(i)].get();
    if (!w) continue;
    const Vehicle::Tyre& t = vehicle_->tyres[static_cast<size_t>(i)];
    const btWheelInfo& info = vehicle_->m_wheelInfo[i];
    w->grounded_ = t.grounded;
    w->omega_ = t.omega;
    w->slip_ = t.slip;
    w->sideSlip_ = t.side;
    w->load_ = t.load;
    w->sliding_ = t.sliding;
    w->motorTorque_ = t.motor;
    w->brakeTorque_ = t.brake;
    w->steerAngle_ = t.steer * 57.29578f;
    const float travel = std::max(info.m_maxSuspensionTravelCm * 0.01f, 1e-3f);
    w->compression_ =
        std::clamp((info.getSuspensionRestLength() - info.m_raycastInfo.m_suspensionLength) / travel, 0.f, 1.f);
    w->contact_ = fromBt(info.m_raycastInfo.m_contactPointWS);
    w->spinAngle_ = std::fmod(w->spinAngle_ + t.omega * dt, 6.2831853f);
  }
}

// Stops the wheels without touching the chassis. Grounded state, load, compression and spin angle
// keep their last values, so the wheels stay posed as they were.
void VehicleRig::hold() {
  for (size_t i = 0; i < vehicle_->tyres.size(); ++i) {
    vehicle_->tyres[i].omega = 0;
    if (VehicleWheel* w = wheels_[i].get()) {
      w->omega_ = 0;
      w->slip_ = 0;
      w->sideSlip_ = 0;
      w->sliding_ = false;
      w->motorTorque_ = 0;
    }
  }
}

void VehicleRig::placeWheels() {
  const btTransform chassisT = chassis_->getCenterOfMassTransform();
  const Quat chassisRot = fromBt(chassisT.getRotation());
  // The wheels' world pose turned into their parent's frame as
  // Transform::setPosition and setRotation do it, with the parent's inverse
  // worked out once for the wheels that share it (it stays as it is while
  // they move, unless the parent is itself one of them or below one).
  const GameObject* parent = nullptr;
  glm::mat4 toParent(1.f);
  Quat fromParentRot(1, 0, 0, 0);
  for (int i = 0; i < wheelCount(); ++i) {
    VehicleWheel* w = wheels_[static_cast<size_t>(i)].get();
    if (!w) continue;
    const btWheelInfo& info = vehicle_->m_wheelInfo[i];
    const btVector3 centreCS =
        info.m_chassisConnectionPointCS + info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength;
    const Quat steer = glm::angleAxis(info.m_steering, Vec3(0, 1, 0));
    const Quat spin = glm::angleAxis(w->spinAngle_, Vec3(1, 0, 0));
    GameObject* go = w->gameObject();
    Transform& t = go->transform();
    const Vec3 pos = fromBt(chassisT * centreCS);
    const Quat rot = chassisRot * steer * spin * restRot_[static_cast<size_t>(i)];
    const GameObject* p = go->parent();
    if (!p) {
      t.setLocalPosition(pos);
      t.setLocalRotation(rot);
      continue;
    }
    if (p != parent) {
      toParent = glm::inverse(p->transform().worldMatrix());
      fromParentRot = glm::inverse(p->transform().rotation());
      parent = p;
    }
    t.setLocalPosition(Vec3(toParent * glm::vec4(pos, 1.f)));
    t.setLocalRotation(fromParentRot * rot);
    for (const GameObject* a = parent; a; a = a->parent())
      if (a == go) {
        parent = nullptr;  // moved with this wheel: worked out again
        break;
      }
  }
}

}  // namespace eng
