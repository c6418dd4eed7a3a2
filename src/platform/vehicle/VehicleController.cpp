/*
 * Runs a vehicle's life cycle, its gear shifts and the order of work in each physics step and
 * frame. A physics step reads the inputs, makes sure there is a rig on the current body, then
 * passes one VehicleState through the drive steps, the rig and the after-effects. A frame does no
 * driving: it drops a rig whose body has changed, then updates wheels, lights and sound. Shifts
 * run as a routine beside both, meeting them through currentGear, direction and changingGear.
 * Enabled controllers are also kept in one shared list.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleRig.h"
#include "platform/physics/VehicleWheel.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleState.h"

namespace eng {

namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
// It holds plain pointers: onEnable adds and onDisable must remove, or the list would keep a
// dangling entry.
std::vector<VehicleController*>& registry() {
  static std::vector<VehicleController*> v;
  return v;
}

}  // namespace

// Both are defined here because the header only forward-declares VehicleRig, and destroying the
// unique_ptr needs the complete type.
VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

// This is the live list, not a copy. Enabling or disabling a controller while looping over it
// changes the vector and can invalidate the iterators.
const std::vector<VehicleController*>& VehicleController::all() { return registry(); }

// Reuses a VehicleInput already on the object, with its scene-set tuning, and adds one with
// default values only when there is none.
void VehicleController::onCreate() {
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
  rig_.reset();
}

void VehicleController::onDestroy() { rig_.reset(); }

VehicleInput* VehicleController::input() const { return input_.get(); }

// The stored speed is in metres per second: -5 gives 18 km/h here and -18 from forwardSpeed().
float VehicleController::speed() const { return std::fabs(fwdSpeed_) * 3.6f; }
float VehicleController::forwardSpeed() const { return fwdSpeed_ * 3.6f; }

void VehicleController::KillOrStartEngine() {
  if (engineRunning) KillEngine();
  else StartEngine();
}
void VehicleController::StartEngine() { engineRunning = true; }
void VehicleController::KillEngine() { engineRunning = false; }

// A gear out of range is logged and ignored, leaving any shift under way alone. With five ratios
// the valid gears are -1 to 4; with none, only reverse is accepted.
void VehicleController::StartShifting(int gear) {
  if (gear < -1 || gear >= totalGears()) {
    Log::error("VehicleController on " + gameObject()->path() + ": no gear " + std::to_string(gear) +
               " (gears run from -1 to " + std::to_string(totalGears() - 1) + ")");
    return;
  }
  // The earlier shift has to be stopped first, or it would finish later and overwrite the newer
  // choice with its own gear.
  if (shift_) stopRoutine(shift_);
  shift_ = 0;
  // On an inactive object no routine is started; the gear takes effect at once, without the delay.
  if (!gameObject()->activeInHierarchy()) {
    currentGear = gear;
    direction = gear < 0 ? -1 : 1;
    changingGear = false;
    return;
  }
  shift_ = startRoutine(shiftRoutine(gear));
}

// currentGear keeps the old gear during the wait; gear and direction then change together.
// Clearing shift_ last tells StartShifting that there is nothing left to stop.
Routine VehicleController::shiftRoutine(int gear) {
  changingGear = true;
  co_await WaitSeconds(gearShiftingDelay);
  currentGear = gear;
  direction = gear < 0 ? -1 : 1;
  changingGear = false;
  shift_ = 0;
}

void VehicleController::onPhysicsStep() {
  const float dt = Time::deltaTime();
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  // currentGear is a public, bound field that can be set without StartShifting, so direction is
  // worked out afresh each step.
  direction = currentGear < 0 ? -1 : 1;
  readInputs(dt);
  // Cleared before the early returns below, so a step without a body, or with a kinematic one,
  // does not go on reporting aids from an earlier step.
  absAct_ = tcsAct_ = espAct_ = shAct_ = false;

  RigidBody* rb = attachRig();
  if (!rb) return;
  if (rb->isKinematic) {
    holdStill(dt);
    return;
  }

  // This state lives for one step. What must last longer, such as the forward speed, is copied to
  // a member.
  VehicleState s;
  s.dt = dt;
  s.wheels = rig_->wheelCount();
  s.v = rig_->forwardSpeed();
  s.vk = s.v * 3.6f;
  s.up = rig_->up();
  s.autoBox = !semiAutomaticGear;
  fwdSpeed_ = s.v;

  // The order matters: the steps share s, and the rig takes s.cmd in rig_->step(). A wheel command
  // written after that call would be lost, as s ends with this function. Drag and steering help
  // come after the rig's step.
  gearboxPedals(s);
  driveLine(s);
  gearboxShift(s);
  engine(s);
  steering(s);
  stability(s);
  wheelForces(s);
  rig_->step(dt, s.cmd);
  drag(s);
  steeringHelp(s);
}

void VehicleController::onFrame() {
  // The chassis may have been rebuilt since the last step (a body switched
  // off and on): a rig on an old body is dropped, never used.
  if (rig_) {
    RigidBody* rb = body_.get();
    PhysicsWorld* world = PhysicsWorld::current();
    if (!rb || !world || !rb->isActiveAndEnabled()) {
      rig_.reset();
    } else {
      // The same RigidBody can still be there with a new chassis under it, so checking the
      // component is not enough; the stamp shows whether the rig was made for this one.
      const VehicleRig::Chassis chassis = VehicleRig::chassisOf(*world, *rb);
      if (!chassis.inWorld || chassis.stamp != rig_->stamp()) rig_.reset();
    }
  }
  // Must follow the check above, which may just have dropped the rig. Lights and sound are updated
  // even without one.
  if (rig_) rig_->placeWheels();
  lights_.update(*this);
  sound_.update(*this);
}

// The strings are the names by which scene files and other callers reach these members, so
// changing one breaks its users even if the C++ still compiles. Live state such as currentGear and
// gasInput is bound as well and can therefore change from outside between steps.
void VehicleController::bind(eng::Registry& reg) {
  reg.type<VehicleController>("VehicleController")
      .field("canControl", &VehicleController::canControl)
      .field("externalController", &VehicleController::externalController)
      .field("engineRunning", &VehicleController::engineRunning)
      .field("ABS", &VehicleController::ABS)
      .field("ESP", &VehicleController::ESP)
      .field("TCS", &VehicleController::TCS)
      .field("steeringHelper", &VehicleController::steeringHelper)
      .field("lowBeamHeadLightsOn", &VehicleController::lowBeamHeadLightsOn)
      .field("highBeamHeadLightsOn", &VehicleController::highBeamHeadLightsOn)
      .field("indicatorsOn", &VehicleController::indicatorsOn)
      .field("currentGear", &VehicleController::currentGear)
      .field("changingGear", &VehicleController::changingGear)
      .field("direction", &VehicleController::direction)
      .field("semiAutomaticGear", &VehicleController::semiAutomaticGear)
      .field("NGear", &VehicleController::NGear)
      .field("gasInput", &VehicleController::gasInput)
      .field("brakeInput", &VehicleController::brakeInput)
      .field("steerInput", &VehicleController::steerInput)
      .field("handbrakeInput", &VehicleController::handbrakeInput)
      .field("engineSoundSource", &VehicleController::engineSoundSource)
      .field("maxEngineTorque", &VehicleController::maxEngineTorque)
      .field("minEngineRPM", &VehicleController::minEngineRPM)
      .field("maxEngineRPM", &VehicleController::maxEngineRPM)
      .field("gearRatios", &VehicleController::gearRatios)
      .field("reverseGearRatio", &VehicleController::reverseGearRatio)
      .field("finalDriveRatio", &VehicleController::finalDriveRatio)
      .field("gearShiftingDelay", &VehicleController::gearShiftingDelay)
      .field("gearShiftUpRPM", &VehicleController::gearShiftUpRPM)
      .field("gearShiftDownRPM", &VehicleController::gearShiftDownRPM)
      .field("maxSpeed", &VehicleController::maxSpeed)
      .field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
      .field("brakeTorque", &VehicleController::brakeTorque)
      .field("handbrakeTorque", &VehicleController::handbrakeTorque)
      .field("engineBraking", &VehicleController::engineBraking)
      .field("maxSteerAngle", &VehicleController::maxSteerAngle)
      .field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
      .field("highSpeedSteerAngleAtSpeed", &VehicleController::highSpeedSteerAngleAtSpeed)
      .field("steerAngleSpeed", &VehicleController::steerAngleSpeed)
      .field("airDrag", &VehicleController::airDrag)
      .field("rollingResistance", &VehicleController::rollingResistance)
      .field("minEnginePitch", &VehicleController::minEnginePitch)
      .field("maxEnginePitch", &VehicleController::maxEnginePitch)
      .field("indicatorPeriod", &VehicleController::indicatorPeriod)
      .field("lowBeamLights", &VehicleController::lowBeamLights)
      .field("highBeamLights", &VehicleController::highBeamLights)
      .field("brakeLights", &VehicleController::brakeLights)
      .field("reverseLights", &VehicleController::reverseLights)
      .field("leftIndicatorLights", &VehicleController::leftIndicatorLights)
      .field("rightIndicatorLights", &VehicleController::rightIndicatorLights)
      .method("KillOrStartEngine", &VehicleController::KillOrStartEngine)
      .method("StartEngine", &VehicleController::StartEngine)
      .method("KillEngine", &VehicleController::KillEngine)
      .method("StartShifting", &VehicleController::StartShifting)
      .method("totalGears", &VehicleController::totalGears)
      .method("speed", &VehicleController::speed)
      .method("forwardSpeed", &VehicleController::forwardSpeed)
      .method("engineRPM", &VehicleController::engineRPM)
      .method("playerControlled", &VehicleController::playerControlled);
}

}  // namespace eng
