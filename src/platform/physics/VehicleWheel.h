// VehicleWheel: one wheel of a vehicle. Scene files put one on each wheel object,
// a child of the vehicle's object (the one with RigidBody and
// VehicleController); the wheel object owns it; the VehicleController reads it
// when it builds its wheels and drives it every fixed step. The wheel object's
// position at build time is where the suspension is mounted; the controller
// then moves the wheel object along the suspension and turns it (steering and
// rolling) for display, so a wheel object should carry no collider.
//
// A wheel is a ray: it holds the vehicle up with a spring and damper, grips the
// ground with a friction limit, spins with its own angular speed (so it can
// spin under throttle or lock under braking) and takes drive, brake and steering
// from the controller. A disabled wheel (component switched off or object
// inactive) gives no support, grip, drive or braking.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {

class VehicleWheel : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // Scene-set fields.
  float radius = 0.5f;                // metres
  float suspensionDistance = 0.3f;    // rest length of the suspension, metres
  float suspensionTravel = 0.25f;     // how far it may compress or extend from rest
  float suspensionSpring = 350000.f;  // N/m
  float suspensionDamper = 30000.f;   // N·s/m
  float friction = 1.f;               // grip coefficient (1 dry road, 0.3 wet or icy)
  float corneringStiffness = 10.f;    // side force per radian of slip angle, per newton of load
  float inertia = 30.f;               // kg·m², wheel and its share of the drive line
  bool steer = false;                 // turned by the steering
  bool powered = false;               // driven by the engine
  bool handbrake = false;             // held by the handbrake
  float rollInfluence = 0.1f;         // how much side forces roll the body (0..1)

  // State after the last step (read only for scripts).
  bool grounded() const { return grounded_; }
  float angularVelocity() const { return omega_; }  // rad/s, positive rolling forward
  float rpm() const;
  // Longitudinal slip ratio: (wheel speed - ground speed) / ground speed;
  // > 0 spinning under drive, -1 locked while the vehicle moves.
  float slip() const { return slip_; }
  float sideSlip() const { return sideSlip_; }        // m/s sideways at the contact
  float load() const { return load_; }                // suspension force, N
  float steerAngle() const { return steerAngle_; }    // degrees, positive right
  float compression() const { return compression_; }  // 0 fully extended .. 1 fully compressed
  float motorTorque() const { return motorTorque_; }  // N·m applied in the last step
  float brakeTorque() const { return brakeTorque_; }  // N·m available in the last step
  bool sliding() const { return sliding_; }           // friction limit reached in the last step
  Vec3 contactPoint() const { return contact_; }
  // Usable now: enabled and its object active.
  bool working() const;

 private:
  friend class VehicleController;
  friend class VehicleRig;
  bool grounded_ = false, sliding_ = false;
  float omega_ = 0, slip_ = 0, sideSlip_ = 0, load_ = 0, steerAngle_ = 0, compression_ = 0;
  float motorTorque_ = 0, brakeTorque_ = 0;
  float spinAngle_ = 0;  // radians, for display
  Vec3 contact_{0.f};
  // The wheel object's pose under its parent when the vehicle first built it.
  bool restCaptured_ = false;
  float absFactor_ = 1, tcsFactor_ = 1;  // brake and drive shares left by ABS and TCS
  Vec3 restLocalPos_{0.f};
  Quat restLocalRot_{1, 0, 0, 0};
};

}  // namespace eng
