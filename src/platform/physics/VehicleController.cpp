/*
 * Turns pedals, steering and gears into wheel torques for a raycast vehicle rig and keeps the
 * wheels, lights and engine sound in step with it. Each physics step reads the input, makes sure
 * the rig matches the current chassis body, settles gear and engine speed, fills one command per
 * wheel with the driving aids applied, runs the rig, and then corrects the body's velocity. Each
 * frame only shows the result. The wheel list and the rig are rebuilt together from the same list,
 * because one index is used for both.
 */
#include "platform/physics/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleInput.h"
#include "platform/physics/VehicleRig.h"
#include "platform/physics/VehicleWheel.h"

namespace eng {

namespace {

constexpr float kRadToRpm = 9.5492966f;  // 60 / 2π
constexpr float kDeg = 0.017453293f;

// Holds raw pointers; they stay valid because onEnable adds and onDisable removes. The static is
// built at first use, so it is ready whenever the first vehicle comes up.
std::vector<VehicleController*>& registry() {
  static std::vector<VehicleController*> v;
  return v;
}

// NaN passes straight through std::clamp, so it is caught first. Infinity becomes 0 too, not full
// pedal.
float clean01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
float clean11(float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; }
// Zero counts as positive, so multiplying by the result never wipes out a value.
float sgn(float v) { return v < 0 ? -1.f : 1.f; }

// Share of the peak torque across the rev range (x: 0 at idle, 1 at the limit).
float torqueCurve(float x) {
  x = std::clamp(x, 0.f, 1.f);
  // The parabola peaks at x = 0.46 with 0.876, and the division makes that peak 1. It gives about
  // 0.86 at idle and 0.80 at the limit.
  return (0.75f + 0.55f * x - 0.6f * x * x) / 0.876f;
}

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

const std::vector<VehicleController*>& VehicleController::all() { return registry(); }

void VehicleController::onCreate() {
  // May find no body yet; the physics step looks again while the handle is empty.
  body_ = Handle<RigidBody>(gameObject()->getComponent<RigidBody>());
  VehicleInput* in = gameObject()->getComponent<VehicleInput>();
  if (!in) in = gameObject()->addComponent<VehicleInput>();
  input_ = Handle<VehicleInput>(in);
}

void VehicleController::onEnable() { registry().push_back(this); }

void VehicleController::onDisable() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  // A shift cut short by switching off lands at once.
  if (changingGear) changingGear = false;
  shift_ = 0;
  // The next physics step after switching on builds a new rig.
  rig_.reset();
}

void VehicleController::onDestroy() { rig_.reset(); }

VehicleInput* VehicleController::input() const { return input_.get(); }

float VehicleController::speed() const { return std::fabs(fwdSpeed_) * 3.6f; }
float VehicleController::forwardSpeed() const { return fwdSpeed_ * 3.6f; }

void VehicleController::KillOrStartEngine() {
  if (engineRunning) KillEngine();
  else StartEngine();
}
void VehicleController::StartEngine() { engineRunning = true; }
void VehicleController::KillEngine() { engineRunning = false; }

// Gears count from 0, with -1 for reverse; any other number is logged and changes nothing. A new
// request replaces a shift still under way, and on an inactive object the gear lands at once,
// without the delay.
void VehicleController::StartShifting(int gear) {
  if (gear < -1 || gear >= totalGears()) {
    Log::error("VehicleController on " + gameObject()->path() + ": no gear " + std::to_string(gear) +
               " (gears run from -1 to " + std::to_string(totalGears() - 1) + ")");
    return;
  }
  if (shift_) stopRoutine(shift_);
  shift_ = 0;
  if (!gameObject()->activeInHierarchy()) {
    currentGear = gear;
    direction = gear < 0 ? -1 : 1;
    changingGear = false;
    return;
  }
  shift_ = startRoutine(shiftRoutine(gear));
}

Routine VehicleController::shiftRoutine(int gear) {
  // While this is set the drive line counts as disengaged, so no engine torque reaches the wheels
  // until the delay is over.
  changingGear = true;
  co_await WaitSeconds(gearShiftingDelay);
  currentGear = gear;
  direction = gear < 0 ? -1 : 1;
  changingGear = false;
  // Cleared so that the next StartShifting does not try to stop a routine that has ended.
  shift_ = 0;
}

bool VehicleController::indicatorLampOn() const {
  if (indicatorsOn == Off) return false;
  // The floor also keeps fmod from dividing by zero. The lamp is lit for the first half of each
  // period: with 0.8 s, from 0 to 0.4 s after the indicators change.
  const double period = indicatorPeriod > 0.05f ? indicatorPeriod : 0.05;
  return std::fmod(Time::time() - blinkStart_, period) < period * 0.5;
}

// With a player the values come from VehicleInput; with an external controller the fields keep
// what it wrote; otherwise they go to zero. Cleaning comes last, so it covers every source.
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

void VehicleController::onPhysicsStep() {
  const float dt = Time::deltaTime();
  // Written this way round so that NaN is turned away as well as zero.
  if (!(dt > 0)) return;
  // Worked out again from the gear, in case currentGear was set without StartShifting.
  direction = currentGear < 0 ? -1 : 1;
  readInputs(dt);
  absAct_ = tcsAct_ = espAct_ = shAct_ = false;

  if (!body_.get()) body_ = Handle<RigidBody>(gameObject()->getComponent<RigidBody>());
  RigidBody* rb = body_.get();
  PhysicsWorld* world = PhysicsWorld::current();
  btRigidBody* chassis = (rb && world && rb->isActiveAndEnabled()) ? world->impl().bulletBody(*rb) : nullptr;
  // The rig keeps a pointer to the Bullet body, so it must go as soon as that body is not
  // available.
  if (!chassis) {
    rig_.reset();
    fwdSpeed_ = 0;
    return;
  }
  bool wheelsGone = false;
  for (auto& w : wheels_)
    if (!w.get()) wheelsGone = true;
  const uint64_t stamp = world->impl().bodyStamp(*rb);
  // A changed stamp means the chassis body was made anew; a vanished wheel would leave a hole in
  // the list. Either one calls for a new rig.
  if (!rig_ || rig_->stamp() != stamp || wheelsGone) {
    std::vector<VehicleWheel*> found;
    gameObject()->getComponentsInChildren<VehicleWheel>(found, true);
    wheels_.clear();
    for (VehicleWheel* w : found) wheels_.emplace_back(w);
    rig_ = std::make_unique<VehicleRig>(*world, chassis, stamp, found);
  }
  const int nw = rig_->wheelCount();

  // Engine speed follows the throttle (free) or the wheels (in gear).
  auto idleTowards = [&](float target) { rpm_ += (target - rpm_) * std::min(1.f, dt * 8.f); };
  // A kinematic body is moved by others, so the wheels get no torque. Steering and revs still
  // follow the input, for looks and sound.
  if (rb->isKinematic) {
    rig_->hold();
    fwdSpeed_ = 0;
    steerAngle_ = moveTowards(steerAngle_, steerInput * maxSteerAngle, steerAngleSpeed * dt);
    idleTowards(engineRunning ? minEngineRPM + gasInput * (maxEngineRPM - minEngineRPM) * (NGear ? 1.f : 0.3f) : 0.f);
    return;
  }

  const float v = rig_->forwardSpeed();
  fwdSpeed_ = v;
  const float vk = v * 3.6f;
  const bool autoBox = !semiAutomaticGear;

  // Pedals: in reverse with the automatic box the brake pedal drives and gas
  // brakes. A held vehicle (VehicleInput::setHold) only brakes, in any gear,
  // and chooses no gear.
  const VehicleInput* holder = playerControlled() ? input_.get() : nullptr;
  const bool held = holder && holder->holding();
  float throttle = gasInput, brakeP = brakeInput;
  if (autoBox && currentGear < 0) std::swap(throttle, brakeP);
  // Comes after the swap: set before it, the full brake would turn into full throttle in reverse.
  if (held) {
    throttle = 0;
    brakeP = 1;
  }
  // Changes between reverse and first gear once the pedal has been held for 0.25 s nearly at rest.
  // It reads the raw pedals, not the swapped ones, and any break in the condition starts the wait
  // again.
  if (autoBox && !changingGear && engineRunning) {
    const bool still = std::fabs(v) < 0.6f;
    const bool wantBack = !held && currentGear >= 0 && still && brakeInput > 0.1f && gasInput < 0.05f;
    const bool wantFwd = !held && currentGear < 0 && still && gasInput > 0.1f && brakeInput < 0.05f;
    if (wantBack || wantFwd) {
      reverseHold_ += dt;
      if (reverseHold_ >= 0.25f) {
        reverseHold_ = 0;
        StartShifting(wantBack ? -1 : 0);
      }
    } else {
      reverseHold_ = 0;
    }
  }

  // Drive line.
  int powered = 0;
  float omegaSum = 0;
  for (int i = 0; i < nw; ++i) {
    VehicleWheel* w = wheels_[static_cast<size_t>(i)].get();
    if (w && w->powered && w->working()) {
      ++powered;
      omegaSum += w->angularVelocity();
    }
  }
  // currentGear may lie outside the gear list; the clamp keeps the index below valid, and an empty
  // list falls back to a ratio of 1.
  const int g = std::clamp(currentGear, -1, std::max(0, totalGears() - 1));
  // The minus sign carries through to the motor torque and is what makes reverse drive backwards.
  const float ratio = g < 0 ? -reverseGearRatio : (totalGears() > 0 ? gearRatios[static_cast<size_t>(g)] : 1.f);
  const float total = ratio * finalDriveRatio;
  const float wheelOmega = powered ? omegaSum / static_cast<float>(powered) : 0.f;
  // For example, wheels at 10 rad/s with a total ratio of 12 give 120 rad/s, about 1146 rpm.
  const float wheelRpm = std::fabs(wheelOmega * total) * kRadToRpm;
  const bool engaged = engineRunning && !NGear && !changingGear && powered > 0;

  if (autoBox && engaged && g >= 0 && !changingGear) {
    // Judged by the wheels' speed, since rpm_ lags behind. The down threshold must lie below the
    // revs left after shifting up, or the box hunts: up at 2000 rpm from ratio 4 to 2.5 leaves
    // 1250.
    if (wheelRpm > gearShiftUpRPM && g < totalGears() - 1 && throttle > 0.05f) StartShifting(g + 1);
    else if (wheelRpm < gearShiftDownRPM && g > 0) StartShifting(g - 1);
  }

  // Throttle adds up to 500 rpm over idle in gear, so the engine does not sit at bare idle when
  // pulling away from rest.
  if (!engineRunning) idleTowards(0);
  else if (!engaged) idleTowards(minEngineRPM + throttle * (maxEngineRPM - minEngineRPM));
  else idleTowards(std::clamp(std::max(wheelRpm, minEngineRPM + throttle * 500.f), minEngineRPM, maxEngineRPM * 1.05f));

  float engineTorque = 0;
  if (engaged && throttle > 0) {
    const float x = (rpm_ - minEngineRPM) / std::max(1.f, maxEngineRPM - minEngineRPM);
    engineTorque = throttle * maxEngineTorque * torqueCurve(x);
    if (wheelRpm > maxEngineRPM) engineTorque = 0;  // rev limiter
    const float limit = g < 0 ? maxReverseSpeed : maxSpeed;
    const float over = vk * sgn(total) - limit;  // speed in the gear's direction above the governor
    // The governor fades the torque out over 3 km/h: with a limit of 80, half is left at 81.5 and
    // none at 83.
    if (over > 0) engineTorque *= std::clamp(1.f - over / 3.f, 0.f, 1.f);
  }

  // Steering: the angle narrows with speed; each steered wheel turns on its own circle.
  const float speedShare = std::clamp(std::fabs(vk) / std::max(1.f, highSpeedSteerAngleAtSpeed), 0.f, 1.f);
  const float maxAngle = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * speedShare;
  steerAngle_ = moveTowards(steerAngle_, steerInput * maxAngle, steerAngleSpeed * dt);
  const float delta = steerAngle_ * kDeg;

  std::vector<VehicleRig::WheelCommand> cmd(static_cast<size_t>(nw));
  // Braking torque with the throttle released: nothing at idle speed, rising to full at twice
  // idle, so it does not drag the vehicle to a halt.
  const float engineHold = (engaged && throttle < 0.05f)
                               ? engineBraking * maxEngineTorque * std::fabs(total) *
                                     std::clamp((wheelRpm - minEngineRPM) / std::max(1.f, minEngineRPM), 0.f, 1.f)
                               : 0.f;
  // Yaw the steering asks for, and the yaw the body has.
  const Vec3 up = rig_->up();
  const float yaw = glm::dot(rig_->angularVelocity(), up);
  // The steering's yaw, but no more than the road's grip can turn the bus.
  float grip = 0;
  for (auto& w : wheels_)
    if (VehicleWheel* p = w.get()) grip += p->friction;
  grip = nw > 0 ? grip / static_cast<float>(nw) : 1.f;
  // At 10 m/s, a 0.1 rad angle and a 5 m wheelbase this asks for 0.2 rad/s, while grip 1 allows
  // 0.83. The floor of 1 m/s below avoids a division by zero.
  const float yawGeometric = v * std::tan(delta) / rig_->wheelbase();
  const float yawGrip = 0.85f * 9.81f * grip / std::max(std::fabs(v), 1.f);
  const float yawWanted = std::clamp(yawGeometric, -yawGrip, yawGrip);
  const bool moving = std::fabs(v) > 3.f && rig_->groundedWheels() * 2 >= nw;
  float espCut = 0;
  int espWheel = -1;
  float espBrake = 0;
  if (ESP && moving) {
    // Positive means the body turns faster than asked, negative slower; the two branches below
    // take one case each.
    const float excess = std::fabs(yaw) - std::fabs(yawWanted);
    const bool sameWay = yaw * yawWanted > 0 || std::fabs(yawWanted) < 0.02f;
    float bestZ = 0;
    if (excess > 0.06f && sameWay) {
      // Oversteer: brake the front wheel on the outside of the yaw.
      const float outsideSign = yaw > 0 ? -1.f : 1.f;  // yawing right: the left side is outside
      for (int i = 0; i < nw; ++i) {
        if (rig_->wheelX(i) * outsideSign <= 0) continue;
        if (espWheel < 0 || rig_->wheelZ(i) > bestZ) {
          espWheel = i;
          bestZ = rig_->wheelZ(i);
        }
      }
      // An excess of 0.1 rad/s brakes the chosen wheel with 60% of the brake torque and cuts the
      // drive by 30%.
      espBrake = std::clamp(excess * 6.f, 0.f, 1.f) * brakeTorque;
      espCut = std::clamp(excess * 3.f, 0.f, 0.8f);
    } else if (-excess > 0.12f && std::fabs(steerInput) > 0.1f && yaw * yawWanted >= 0) {
      // Understeer: brake the rear wheel on the inside of the turn.
      const float insideSign = yawWanted > 0 ? 1.f : -1.f;
      for (int i = 0; i < nw; ++i) {
        if (rig_->wheelX(i) * insideSign <= 0) continue;
        if (espWheel < 0 || rig_->wheelZ(i) < bestZ) {
          espWheel = i;
          bestZ = rig_->wheelZ(i);
        }
      }
      // Weaker than the oversteer case: both the braking and the drive cut stop at 40%.
      espBrake = std::clamp(-excess * 1.5f, 0.f, 0.4f) * brakeTorque;
      espCut = std::clamp(-excess, 0.f, 0.4f);
    }
    espAct_ = espWheel >= 0 && espBrake > 0;
  }

  for (int i = 0; i < nw; ++i) {
    VehicleWheel* w = wheels_[static_cast<size_t>(i)].get();
    VehicleRig::WheelCommand& c = cmd[static_cast<size_t>(i)];
    if (!w) continue;
    float pedalBrake = brakeP * brakeTorque;
    if (w->powered && powered > 0) {
      // Shared evenly between the working driven wheels: 1000 at a ratio of 12 over two wheels is
      // 6000 each.
      float motor = engineTorque * total / static_cast<float>(powered) * (1.f - espCut);
      // TCS: a driven wheel that starts to spin gets less torque until it grips.
      if (TCS && motor != 0) {
        // Multiplying by the motor's sign makes wheelspin positive in reverse as well.
        const float spin = w->slip() * sgn(motor);
        float& f = w->tcsFactor_;
        // Falls by 40% a step and recovers by 2 per second, so from 0.6 it is back to full in 0.2
        // s. The floor of 0.05 leaves some torque.
        if (spin > 0.12f && std::fabs(w->angularVelocity() * w->radius) > 0.5f) f = std::max(0.05f, f * 0.6f);
        else f = std::min(1.f, f + 2.f * dt);
        motor *= f;
        if (f < 0.999f) tcsAct_ = true;
      } else {
        w->tcsFactor_ = 1;
      }
      c.motor = motor;
      c.brake += engineHold / static_cast<float>(powered);
    }
    // ABS: a braked wheel that starts to lock gets less pressure until it rolls again.
    if (ABS && pedalBrake > 0 && std::fabs(v) > 1.5f) {
      float& f = w->absFactor_;
      if (w->slip() < -0.12f) f = std::max(0.05f, f * 0.5f);
      else f = std::min(1.f, f + 3.f * dt);
      pedalBrake *= f;
      if (f < 0.999f) absAct_ = true;
    } else {
      w->absFactor_ = 1;
    }
    c.brake += pedalBrake;
    if (w->handbrake) c.brake += handbrakeInput * handbrakeTorque;
    if (i == espWheel) c.brake += espBrake;
    // The load is the one the rig stored in its last step, so a wheel in the air has no rolling
    // resistance.
    c.brake += rollingResistance * w->load() * w->radius;
    if (w->steer && std::fabs(delta) > 1e-4f) {
      // R is the turning radius at the centre line, and each wheel aims at the same turning centre
      // from its own x. With L = 5 and delta = 0.3, R is 16.2; the wheel at x = 1 gets 0.319 and
      // the one at x = -1 gets 0.283.
      const float L = rig_->wheelZ(i) - rig_->rearZ();
      const float R = L / std::tan(delta);
      c.steer = std::atan(L / (R - rig_->wheelX(i)));
    } else if (w->steer) {
      // Close to straight ahead R grows without bound, so the plain angle is used.
      c.steer = delta;
    }
  }

  // The commands must be complete here. What follows works on the velocities that suspension and
  // tyres have just changed.
  rig_->step(dt, cmd);

  // Air resistance.
  const Vec3 vel = rig_->velocity();
  const float vlen = glm::length(vel);
  // Drag grows with the square of the speed: the vector carries one factor and its length the
  // other.
  if (vlen > 0.01f) rig_->addImpulse(-vel * (airDrag * vlen * dt));

  // Steering helper: takes away yaw beyond what the steering asks and turns the
  // travel back toward where the body points.
  if (steeringHelper && moving) {
    Vec3 lin = rig_->velocity();
    Vec3 ang = rig_->angularVelocity();
    const float yawNow = glm::dot(ang, up);
    const float excess = yawNow - yawWanted;
    if (std::fabs(yawNow) > std::fabs(yawWanted) && std::fabs(excess) > 0.02f) {
      // The exponential removes the same share per second whatever the step length: at 0.02 s,
      // about 7.7% of the excess in each step.
      ang -= up * (excess * (1.f - std::exp(-4.f * dt)));
      shAct_ = true;
    }
    // The slide is measured at the rear axle, which follows the heading in a
    // clean turn; more than a couple of degrees there is the tail stepping out.
    const Vec3 rearArm = rig_->forward() * rig_->rearZ();  // the chassis frame sits at the centre of mass
    // Uses the yaw already reduced above, so the slide is not corrected for turning that is gone.
    const Vec3 rearVel = lin + glm::cross(ang, rearArm);
    const Vec3 flat = rearVel - up * glm::dot(rearVel, up);
    const float flatLen = glm::length(flat);
    Vec3 heading = rig_->forward() - up * glm::dot(rig_->forward(), up);
    if (flatLen > 2.f && glm::length(heading) > 1e-3f) {
      // Reversed when driving backwards, or plain reversing would look like a slide of 180
      // degrees.
      heading = glm::normalize(heading) * sgn(glm::dot(flat, heading));
      const Vec3 dir = flat / flatLen;
      const float beta = std::atan2(glm::dot(glm::cross(dir, heading), up), glm::dot(dir, heading));
      // Above about 80 degrees the vehicle is fully sideways and is left to the tyres.
      if (std::fabs(beta) > 0.035f && std::fabs(beta) < 1.4f) {
        const Vec3 bodyFlat = lin - up * glm::dot(lin, up);
        // Only the part beyond the 0.035 rad dead band is turned: a slide of 0.135 at dt 0.02
        // gives about 0.005 rad.
        const Quat turn = glm::angleAxis((beta - std::copysign(0.035f, beta)) * (1.f - std::exp(-2.5f * dt)), up);
        // The flat part is rotated, not scaled, so speed and vertical motion stay as they were.
        lin = up * glm::dot(lin, up) + turn * bodyFlat;
        shAct_ = true;
      }
    }
    if (shAct_) rig_->setVelocities(lin, ang);
  }
}

void VehicleController::onFrame() {
  // The chassis may have been rebuilt since the last step (a body switched
  // off and on): a rig on an old body is dropped, never used.
  if (rig_) {
    RigidBody* rb = body_.get();
    PhysicsWorld* world = PhysicsWorld::current();
    if (!rb || !world || !rb->isActiveAndEnabled() || !world->impl().bulletBody(*rb) ||
        world->impl().bodyStamp(*rb) != rig_->stamp())
      rig_.reset();
  }
  if (rig_) rig_->placeWheels();
  updateLights();
  updateSound();
}

void VehicleController::updateLights() {
  // Restarts the blink on a change, and must come before indicatorLampOn so that new indicators
  // begin lit.
  if (indicatorsOn != lastIndicators_) {
    lastIndicators_ = indicatorsOn;
    blinkStart_ = Time::time();
  }
  const bool blink = indicatorLampOn();
  auto set = [](std::vector<Handle<GameObject>>& v, bool on) {
    for (auto& h : v)
      if (GameObject* g = h.get()) g->setActive(on);
  };
  set(lowBeamLights, lowBeamHeadLightsOn);
  set(highBeamLights, highBeamHeadLightsOn);
  set(brakeLights, brakeInput > 0.05f || handbrakeInput > 0.05f);
  set(reverseLights, currentGear < 0);
  set(leftIndicatorLights, blink && (indicatorsOn == Left || indicatorsOn == All));
  set(rightIndicatorLights, blink && (indicatorsOn == Right || indicatorsOn == All));
}

void VehicleController::updateSound() {
  AudioSource* s = engineSoundSource.get();
  if (!s) return;
  // Clamped because in gear the revs may run 5% past the limit, which would push the pitch above
  // its maximum.
  const float x = std::clamp((rpm_ - minEngineRPM) / std::max(1.f, maxEngineRPM - minEngineRPM), 0.f, 1.f);
  s->pitch = minEnginePitch + (maxEnginePitch - minEnginePitch) * x;
  // Started only when silent, so the loop is not begun again every frame.
  if (engineRunning && !s->isPlaying() && s->isActiveAndEnabled()) {
    s->loop = true;
    s->play();
  } else if (!engineRunning && s->isPlaying()) {
    s->stop();
  }
}

}  // namespace eng
