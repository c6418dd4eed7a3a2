// The named steps of VehicleController's fixed step, in the order
// onPhysicsStep runs them. Each reads the controller's fields and what the
// steps before it wrote into the VehicleState, and writes its own part.
//
// Sections:
//   inputs         readInputs: the player's collector or the AI's fields, cleaned
//   rig            attachRig, holdStill: the Bullet side of the vehicle, a held body
//   gearbox        gearboxPedals (pedals, reverse at a standstill), gearboxShift
//   drive line     driveLine, engine: ratio, engine speed and torque, governor
//   steering       steering: the wheel angle and the yaw it asks for
//   wheel forces   stability (ESP), wheelForces (drive, TCS, brakes, ABS, steer)
//   drag           drag: air resistance
//   helpers        steeringHelp: yaw damping and turning the slide back
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleRig.h"
#include "platform/physics/VehicleWheel.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleState.h"

namespace eng {

namespace {

constexpr float kRadToRpm = 9.5492966f;  // 60 / 2π
constexpr float kDeg = 0.017453293f;

float clean01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
float clean11(float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; }
float sgn(float v) { return v < 0 ? -1.f : 1.f; }

// Share of the peak torque across the rev range (x: 0 at idle, 1 at the limit).
float torqueCurve(float x) {
  x = std::clamp(x, 0.f, 1.f);
  return (0.75f + 0.55f * x - 0.6f * x * x) / 0.876f;
}

}  // namespace

// --- inputs ---

void VehicleController::readInputs(float dt) {
  if (playerControlled()) {
    if (VehicleInput* in = input_.get()) {
      in->collect(dt);
      gasInput = in->gas;
      brakeInput = in->brake;
      steerInput = in->steer;
      handbrakeInput = in->handbrake;
    }
  } else if (!externalController) {
    gasInput = brakeInput = steerInput = handbrakeInput = 0;  // nobody drives
  }
  gasInput = clean01(gasInput);
  brakeInput = clean01(brakeInput);
  handbrakeInput = clean01(handbrakeInput);
  steerInput = clean11(steerInput);
}

// --- rig ---

RigidBody* VehicleController::attachRig() {
  if (!body_.get()) body_ = Handle<RigidBody>(gameObject()->getComponent<RigidBody>());
  RigidBody* rb = body_.get();
  PhysicsWorld* world = PhysicsWorld::current();
  const VehicleRig::Chassis chassis =
      (rb && world && rb->isActiveAndEnabled()) ? VehicleRig::chassisOf(*world, *rb) : VehicleRig::Chassis{};
  if (!chassis.inWorld) {
    rig_.reset();
    fwdSpeed_ = 0;
    return nullptr;
  }
  bool wheelsGone = false;
  for (auto& w : wheels_)
    if (!w.get()) wheelsGone = true;
  if (!rig_ || rig_->stamp() != chassis.stamp || wheelsGone) {
    std::vector<VehicleWheel*> found;
    gameObject()->getComponentsInChildren<VehicleWheel>(found, true);
    wheels_.clear();
    for (VehicleWheel* w : found) wheels_.emplace_back(w);
    rig_ = std::make_unique<VehicleRig>(*world, *rb, found);
  }
  return rb;
}

void VehicleController::idleTowards(float target, float dt) { rpm_ += (target - rpm_) * std::min(1.f, dt * 8.f); }

void VehicleController::holdStill(float dt) {
  rig_->hold();
  fwdSpeed_ = 0;
  steerAngle_ = moveTowards(steerAngle_, steerInput * maxSteerAngle, steerAngleSpeed * dt);
  idleTowards(engineRunning ? minEngineRPM + gasInput * (maxEngineRPM - minEngineRPM) * (NGear ? 1.f : 0.3f) : 0.f, dt);
}

// --- gearbox ---

void VehicleController::gearboxPedals(VehicleState& s) {
  // A held vehicle (VehicleInput::setHold) only brakes, in any gear, and
  // chooses no gear.
  const VehicleInput* holder = playerControlled() ? input_.get() : nullptr;
  s.held = holder && holder->holding();
  s.throttle = gasInput;
  s.brake = brakeInput;
  if (s.autoBox && currentGear < 0) std::swap(s.throttle, s.brake);
  if (s.held) {
    s.throttle = 0;
    s.brake = 1;
  }
  if (s.autoBox && !changingGear && engineRunning) {
    const bool still = std::fabs(s.v) < 0.6f;
    const bool wantBack = !s.held && currentGear >= 0 && still && brakeInput > 0.1f && gasInput < 0.05f;
    const bool wantFwd = !s.held && currentGear < 0 && still && gasInput > 0.1f && brakeInput < 0.05f;
    if (wantBack || wantFwd) {
      reverseHold_ += s.dt;
      if (reverseHold_ >= 0.25f) {
        reverseHold_ = 0;
        StartShifting(wantBack ? -1 : 0);
      }
    } else {
      reverseHold_ = 0;
    }
  }
}

void VehicleController::gearboxShift(VehicleState& s) {
  if (s.autoBox && s.engaged && s.gear >= 0 && !changingGear) {
    if (s.wheelRpm > gearShiftUpRPM && s.gear < totalGears() - 1 && s.throttle > 0.05f) StartShifting(s.gear + 1);
    else if (s.wheelRpm < gearShiftDownRPM && s.gear > 0) StartShifting(s.gear - 1);
  }
}

// --- drive line ---

void VehicleController::driveLine(VehicleState& s) {
  float omegaSum = 0;
  for (int i = 0; i < s.wheels; ++i) {
    VehicleWheel* w = wheels_[static_cast<size_t>(i)].get();
    if (w && w->powered && w->working()) {
      ++s.powered;
      omegaSum += w->angularVelocity();
    }
  }
  s.gear = std::clamp(currentGear, -1, std::max(0, totalGears() - 1));
  const float ratio =
      s.gear < 0 ? -reverseGearRatio : (totalGears() > 0 ? gearRatios[static_cast<size_t>(s.gear)] : 1.f);
  s.total = ratio * finalDriveRatio;
  const float wheelOmega = s.powered ? omegaSum / static_cast<float>(s.powered) : 0.f;
  s.wheelRpm = std::fabs(wheelOmega * s.total) * kRadToRpm;
  s.engaged = engineRunning && !NGear && !changingGear && s.powered > 0;
}

// Engine speed follows the throttle (free) or the wheels (in gear); then the
// torque it gives, cut by the rev limiter and the speed governor.
void VehicleController::engine(VehicleState& s) {
  if (!engineRunning) idleTowards(0, s.dt);
  else if (!s.engaged) idleTowards(minEngineRPM + s.throttle * (maxEngineRPM - minEngineRPM), s.dt);
  else
    idleTowards(std::clamp(std::max(s.wheelRpm, minEngineRPM + s.throttle * 500.f), minEngineRPM, maxEngineRPM * 1.05f),
                s.dt);

  if (s.engaged && s.throttle > 0) {
    const float x = (rpm_ - minEngineRPM) / std::max(1.f, maxEngineRPM - minEngineRPM);
    s.engineTorque = s.throttle * maxEngineTorque * torqueCurve(x);
    if (s.wheelRpm > maxEngineRPM) s.engineTorque = 0;  // rev limiter
    const float limit = s.gear < 0 ? maxReverseSpeed : maxSpeed;
    const float over = s.vk * sgn(s.total) - limit;  // speed in the gear's direction above the governor
    if (over > 0) s.engineTorque *= std::clamp(1.f - over / 3.f, 0.f, 1.f);
  }
  s.engineHold = (s.engaged && s.throttle < 0.05f)
                     ? engineBraking * maxEngineTorque * std::fabs(s.total) *
                           std::clamp((s.wheelRpm - minEngineRPM) / std::max(1.f, minEngineRPM), 0.f, 1.f)
                     : 0.f;
}

// --- steering ---

// The angle narrows with speed. The yaw it asks for is the steering's, but no
// more than the road's grip can turn the bus.
void VehicleController::steering(VehicleState& s) {
  const float speedShare = std::clamp(std::fabs(s.vk) / std::max(1.f, highSpeedSteerAngleAtSpeed), 0.f, 1.f);
  const float maxAngle = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * speedShare;
  steerAngle_ = moveTowards(steerAngle_, steerInput * maxAngle, steerAngleSpeed * s.dt);
  s.delta = steerAngle_ * kDeg;

  float grip = 0;
  for (auto& w : wheels_)
    if (VehicleWheel* p = w.get()) grip += p->friction;
  grip = s.wheels > 0 ? grip / static_cast<float>(s.wheels) : 1.f;
  const float yawGeometric = s.v * std::tan(s.delta) / rig_->wheelbase();
  const float yawGrip = 0.85f * 9.81f * grip / std::max(std::fabs(s.v), 1.f);
  s.yawWanted = std::clamp(yawGeometric, -yawGrip, yawGrip);
  s.moving = std::fabs(s.v) > 3.f && rig_->groundedWheels() * 2 >= s.wheels;
}

// --- wheel forces ---

// ESP: when the body yaws faster than the steering asks (oversteer), the front
// wheel on the outside is braked; when it yaws too little (understeer), the
// rear wheel on the inside. Either way some throttle is taken away.
void VehicleController::stability(VehicleState& s) {
  if (!ESP || !s.moving) return;
  const float yaw = glm::dot(rig_->angularVelocity(), s.up);
  const float excess = std::fabs(yaw) - std::fabs(s.yawWanted);
  const bool sameWay = yaw * s.yawWanted > 0 || std::fabs(s.yawWanted) < 0.02f;
  float bestZ = 0;
  if (excess > 0.06f && sameWay) {
    const float outsideSign = yaw > 0 ? -1.f : 1.f;  // yawing right: the left side is outside
    for (int i = 0; i < s.wheels; ++i) {
      if (rig_->wheelX(i) * outsideSign <= 0) continue;
      if (s.espWheel < 0 || rig_->wheelZ(i) > bestZ) {
        s.espWheel = i;
        bestZ = rig_->wheelZ(i);
      }
    }
    s.espBrake = std::clamp(excess * 6.f, 0.f, 1.f) * brakeTorque;
    s.espCut = std::clamp(excess * 3.f, 0.f, 0.8f);
  } else if (-excess > 0.12f && std::fabs(steerInput) > 0.1f && yaw * s.yawWanted >= 0) {
    const float insideSign = s.yawWanted > 0 ? 1.f : -1.f;
    for (int i = 0; i < s.wheels; ++i) {
      if (rig_->wheelX(i) * insideSign <= 0) continue;
      if (s.espWheel < 0 || rig_->wheelZ(i) < bestZ) {
        s.espWheel = i;
        bestZ = rig_->wheelZ(i);
      }
    }
    s.espBrake = std::clamp(-excess * 1.5f, 0.f, 0.4f) * brakeTorque;
    s.espCut = std::clamp(-excess, 0.f, 0.4f);
  }
  espAct_ = s.espWheel >= 0 && s.espBrake > 0;
}

// One command per wheel: drive (through TCS) and engine braking on the driven
// wheels, pedal brake (through ABS), handbrake, ESP, rolling resistance, and
// each steered wheel on its own circle.
void VehicleController::wheelForces(VehicleState& s) {
  s.cmd.assign(static_cast<size_t>(s.wheels), VehicleRig::WheelCommand{});
  for (int i = 0; i < s.wheels; ++i) {
    VehicleWheel* w = wheels_[static_cast<size_t>(i)].get();
    VehicleRig::WheelCommand& c = s.cmd[static_cast<size_t>(i)];
    if (!w) continue;
    float pedalBrake = s.brake * brakeTorque;
    if (w->powered && s.powered > 0) {
      float motor = s.engineTorque * s.total / static_cast<float>(s.powered) * (1.f - s.espCut);
      // TCS: a driven wheel that starts to spin gets less torque until it grips.
      if (TCS && motor != 0) {
        const float spin = w->slip() * sgn(motor);
        float& f = w->tcsFactor_;
        if (spin > 0.12f && std::fabs(w->angularVelocity() * w->radius) > 0.5f) f = std::max(0.05f, f * 0.6f);
        else f = std::min(1.f, f + 2.f * s.dt);
        motor *= f;
        if (f < 0.999f) tcsAct_ = true;
      } else {
        w->tcsFactor_ = 1;
      }
      c.motor = motor;
      c.brake += s.engineHold / static_cast<float>(s.powered);
    }
    // ABS: a braked wheel that starts to lock gets less pressure until it rolls again.
    if (ABS && pedalBrake > 0 && std::fabs(s.v) > 1.5f) {
      float& f = w->absFactor_;
      if (w->slip() < -0.12f) f = std::max(0.05f, f * 0.5f);
      else f = std::min(1.f, f + 3.f * s.dt);
      pedalBrake *= f;
      if (f < 0.999f) absAct_ = true;
    } else {
      w->absFactor_ = 1;
    }
    c.brake += pedalBrake;
    if (w->handbrake) c.brake += handbrakeInput * handbrakeTorque;
    if (i == s.espWheel) c.brake += s.espBrake;
    c.brake += rollingResistance * w->load() * w->radius;
    if (w->steer && std::fabs(s.delta) > 1e-4f) {
      const float L = rig_->wheelZ(i) - rig_->rearZ();
      const float R = L / std::tan(s.delta);
      c.steer = std::atan(L / (R - rig_->wheelX(i)));
    } else if (w->steer) {
      c.steer = s.delta;
    }
  }
}

// --- drag ---

void VehicleController::drag(VehicleState& s) {
  const Vec3 vel = rig_->velocity();
  const float vlen = glm::length(vel);
  if (vlen > 0.01f) rig_->addImpulse(-vel * (airDrag * vlen * s.dt));
}

// --- helpers ---

// Steering helper: takes away yaw beyond what the steering asks and turns the
// travel back toward where the body points.
void VehicleController::steeringHelp(VehicleState& s) {
  if (!steeringHelper || !s.moving) return;
  const Vec3 up = s.up;
  Vec3 lin = rig_->velocity();
  Vec3 ang = rig_->angularVelocity();
  const float yawNow = glm::dot(ang, up);
  const float excess = yawNow - s.yawWanted;
  if (std::fabs(yawNow) > std::fabs(s.yawWanted) && std::fabs(excess) > 0.02f) {
    ang -= up * (excess * (1.f - std::exp(-4.f * s.dt)));
    shAct_ = true;
  }
  // The slide is measured at the rear axle, which follows the heading in a
  // clean turn; more than a couple of degrees there is the tail stepping out.
  const Vec3 rearArm = rig_->forward() * rig_->rearZ();  // the chassis frame sits at the centre of mass
  const Vec3 rearVel = lin + glm::cross(ang, rearArm);
  const Vec3 flat = rearVel - up * glm::dot(rearVel, up);
  const float flatLen = glm::length(flat);
  Vec3 heading = rig_->forward() - up * glm::dot(rig_->forward(), up);
  if (flatLen > 2.f && glm::length(heading) > 1e-3f) {
    heading = glm::normalize(heading) * sgn(glm::dot(flat, heading));
    const Vec3 dir = flat / flatLen;
    const float beta = std::atan2(glm::dot(glm::cross(dir, heading), up), glm::dot(dir, heading));
    if (std::fabs(beta) > 0.035f && std::fabs(beta) < 1.4f) {
      const Vec3 bodyFlat = lin - up * glm::dot(lin, up);
      const Quat turn = glm::angleAxis((beta - std::copysign(0.035f, beta)) * (1.f - std::exp(-2.5f * s.dt)), up);
      lin = up * glm::dot(lin, up) + turn * bodyFlat;
      shAct_ = true;
    }
  }
  if (shAct_) rig_->setVelocities(lin, ang);
}

}  // namespace eng
