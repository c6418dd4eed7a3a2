#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/physics/VehicleRig.h"
#include "platform/physics/VehicleWheel.h"
#include "platform/vehicle/VehicleState.h"

namespace eng {

namespace {

std::vector<VehicleController*>& registry() {
  static std::vector<VehicleController*> v;
  return v;
}

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

const std::vector<VehicleController*>& VehicleController::all() { return registry(); }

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

float VehicleController::speed() const { return std::fabs(fwdSpeed_) * 3.6f; }
float VehicleController::forwardSpeed() const { return fwdSpeed_ * 3.6f; }

void VehicleController::KillOrStartEngine() {
  if (engineRunning) KillEngine();
  else StartEngine();
}
void VehicleController::StartEngine() { engineRunning = true; }
void VehicleController::KillEngine() { engineRunning = false; }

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
  changingGear = true;
  co_await WaitSeconds(gearShiftingDelay);
  currentGear = gear;
  direction = gear < 0 ? -1 : 1;
  changingGear = false;
  shift_ = 0;
}

void VehicleController::onPhysicsStep() {
  const float dt = Time::deltaTime();
  if (!(dt > 0)) return;
  direction = currentGear < 0 ? -1 : 1;
  readInputs(dt);
  absAct_ = tcsAct_ = espAct_ = shAct_ = false;

  RigidBody* rb = attachRig();
  if (!rb) return;
  if (rb->isKinematic) {
    holdStill(dt);
    return;
  }

  VehicleState s;
  s.dt = dt;
  s.wheels = rig_->wheelCount();
  s.v = rig_->forwardSpeed();
  s.vk = s.v * 3.6f;
  s.up = rig_->up();
  s.autoBox = !semiAutomaticGear;
  fwdSpeed_ = s.v;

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
      const VehicleRig::Chassis chassis = VehicleRig::chassisOf(*world, *rb);
      if (!chassis.inWorld || chassis.stamp != rig_->stamp()) rig_.reset();
    }
  }
  if (rig_) rig_->placeWheels();
  lights_.update(*this);
  sound_.update(*this);
}

}  // namespace eng
