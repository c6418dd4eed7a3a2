// VehicleState: what one fixed step of a VehicleController works out, step by
// step, and hands to the next step. The steps (VehicleSteps.cpp) run in this
// order and each fills its own block: the gearbox the pedals, the drive line the
// ratio and the wheels' engine speed, the engine its torque, the steering the
// wheel angle, the stability control its brake and cut, the wheel forces one
// command per wheel. The controller's fields keep what lasts from step to step
// (gear, engine speed, steering angle); this lives for one step.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/VehicleRig.h"

namespace eng {

struct VehicleState {
  float dt = 0;  // seconds of this step
  int wheels = 0;

  // Motion.
  float v = 0;   // m/s along the body
  float vk = 0;  // km/h along the body
  Vec3 up{0, 1, 0};

  // Pedals after the gearbox (in reverse with the automatic box the brake
  // pedal drives and gas brakes; a held vehicle only brakes).
  bool autoBox = true;
  bool held = false;
  float throttle = 0, brake = 0;

  // Drive line.
  int powered = 0;         // driven wheels that work
  int gear = 0;            // the gear in use, -1 .. totalGears()-1
  float total = 1;         // gear ratio times the final drive, negative in reverse
  float wheelRpm = 0;      // engine speed the driven wheels turn it at
  bool engaged = false;    // drive reaches the wheels
  float engineTorque = 0;  // N·m at the crank
  float engineHold = 0;    // N·m the engine holds back with off throttle

  // Steering.
  float delta = 0;      // front wheel angle, radians
  float yawWanted = 0;  // rad/s of yaw the steering asks for, within grip
  bool moving = false;  // fast enough and on the ground for the aids

  // Stability control.
  float espCut = 0;    // share of the drive taken away
  int espWheel = -1;   // the wheel it brakes, or -1
  float espBrake = 0;  // N·m on that wheel

  std::vector<VehicleRig::WheelCommand> cmd;  // one per wheel
};

}  // namespace eng
