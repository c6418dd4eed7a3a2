// VehicleRig: the Bullet side of one vehicle, a btRaycastVehicle on the
// chassis body with the vehicle's wheels. Made and owned by VehicleController
// (rebuilt when the chassis body or the wheel set changes); it runs inside the
// controller's physics-step hook, before the physics world steps.
//
// Bullet casts the wheel rays and works the suspension; the tyres are ours:
// every wheel spins with its own angular speed, takes drive and brake torque,
// and grips the ground through a friction limit (load times the wheel's
// friction) shared by the forward and side directions. A wheel that asks for
// more than that slides: it spins under too much drive, locks under too much
// brake, and then also loses side grip. Its header names no Bullet type but a
// pointer to the chassis; the Bullet side stays in VehicleRig.cpp.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class btRigidBody;

namespace eng {

class PhysicsWorld;
class RigidBody;
class VehicleWheel;

class VehicleRig {
 public:
  struct WheelCommand {
    float motor = 0;  // N·m, positive drives forward
    float brake = 0;  // N·m available to stop the wheel
    float steer = 0;  // radians, positive turns right
  };

  // The chassis a rig would stand on: there while `body` is in `world`, and
  // a stamp that changes whenever the world rebuilds the body (a rig made on
  // another stamp is stale).
  struct Chassis {
    bool inWorld = false;
    uint64_t stamp = 0;
  };
  static Chassis chassisOf(PhysicsWorld& world, const RigidBody& body);

  // A rig on `body`, which is in `world` (chassisOf(...).inWorld).
  VehicleRig(PhysicsWorld& world, const RigidBody& body, const std::vector<VehicleWheel*>& wheels);
  ~VehicleRig();
  VehicleRig(const VehicleRig&) = delete;
  VehicleRig& operator=(const VehicleRig&) = delete;

  uint64_t stamp() const { return stamp_; }
  int wheelCount() const;
  // Chassis frame: the body's forward (+z), right (+x) and up (+y) in the world.
  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  Vec3 velocity() const;
  Vec3 angularVelocity() const;
  float forwardSpeed() const;  // m/s along forward
  void setVelocities(const Vec3& linear, const Vec3& angular);
  void addImpulse(const Vec3& impulse);
  // Steering axle to the rear wheels, metres; a wheel's place in the chassis
  // frame (origin at the centre of mass, +z forward, +x right).
  float wheelbase() const { return wheelbase_; }
  float wheelX(int i) const;
  float wheelZ(int i) const;
  float rearZ() const { return rearZ_; }
  int groundedWheels() const;
  // A wheel's suspension and tyre figures as Bullet holds them: where the
  // suspension is mounted in the chassis frame, its rest length and travel,
  // spring and dampers per unit of chassis mass.
  struct Mount {
    Vec3 connection{0.f};
    float restLength = 0, travelCm = 0, radius = 0;
    float stiffness = 0, dampingCompression = 0, dampingRelaxation = 0;
    float frictionSlip = 0, maxSuspensionForce = 0, rollInfluence = 0;
    bool steered = false;
  };
  Mount mount(int i) const;

  // One step of suspension and tyres with these commands (one per wheel),
  // then the wheels' state is written into their VehicleWheel components.
  void step(float dt, const std::vector<WheelCommand>& cmd);
  // The chassis is held (kinematic): the wheels stop turning.
  void hold();
  // Moves the wheel objects to their suspension, steering and spin.
  void placeWheels();

 private:
  VehicleRig(PhysicsWorld& world, btRigidBody* chassis, uint64_t stamp, const std::vector<VehicleWheel*>& wheels);
  class Vehicle;
  class Raycaster;
  std::unique_ptr<Raycaster> raycaster_;
  std::unique_ptr<Vehicle> vehicle_;
  btRigidBody* chassis_;
  uint64_t stamp_;
  std::vector<Handle<VehicleWheel>> wheels_;
  std::vector<Quat> restRot_;  // wheel rotation relative to the chassis at build
  float wheelbase_ = 1, rearZ_ = 0;
};

}  // namespace eng
