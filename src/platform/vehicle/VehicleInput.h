// VehicleInput: the player's driving input collector. A VehicleController adds
// one to its own object when there is none (a scene may also place it there);
// the object owns it. The controller calls collect() at the start of each of
// its fixed steps while the vehicle is controllable by the player
// (canControl and not externalController) and takes gas, brake, steering and
// handbrake from it.
//
// Sources, merged (pedals and keys add up to at most 1, steering is the sum of
// the sources, clamped to -1..1):
//   - the on-screen steering wheel: while VehicleSettings::useSteeringWheelForSteering
//     is on, the first active SteeringWheelSource in the scene; it is cached and
//     looked for again only when the cached one is gone (or, at most twice a
//     second, while it is inactive or no source was found);
//   - on-screen pedals and buttons through the public operations below (UI
//     bindings: GasDown/GasUp, BrakeDown/BrakeUp, HandbrakeDown/HandbrakeUp,
//     SteerLeftDown/SteerLeftUp, SteerRightDown/SteerRightUp);
//   - the keyboard while VehicleSettings::useKeyboard is on: "Up"/"W" gas,
//     "Down"/"S" brake (and reverse), "Left"/"A" and "Right"/"D" steering,
//     "Space" handbrake; key steering eases in and back out (below);
//   - a game controller (Gamepad) while one is plugged in: the left stick
//     steers (after its dead zone), the d-pad's left and
//     right steer as the keys do, the right trigger is the gas and the left
//     one the brake (both analogue), X held is the handbrake;
//   - automation ("drive" command): values that hold until changed.
// While held (setHold) none of them counts: the brakes are on.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace eng {

class SteeringWheelSource;

class VehicleInput : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // Key steering: a held key turns the steering in over keySteerSeconds up to
  // keySteerLimit (a share of full lock) and a released one back to the
  // centre over keySteerReturnSeconds, both eased in and out (a smooth step
  // over the ramp), so a held key takes a bend smoothly instead of snapping
  // to full lock.
  float keySteerSeconds = 0.9f;
  float keySteerReturnSeconds = 0.5f;
  float keySteerLimit = 1.f;
  // The player's steering sensitivity: the wheel's (or the tilt's), the keys'
  // and buttons' and the pad's steering is multiplied by it (then clamped to
  // -1..1); automation is not.
  float steerSensitivity = 1.f;

  // Results of the last collect().
  float gas = 0, brake = 0, steer = 0, handbrake = 0;

  // On-screen pedals and buttons.
  void GasDown() { gasPedal_ = true; }
  void GasUp() { gasPedal_ = false; }
  void BrakeDown() { brakePedal_ = true; }
  void BrakeUp() { brakePedal_ = false; }
  void HandbrakeDown() { handbrakePedal_ = true; }
  void HandbrakeUp() { handbrakePedal_ = false; }
  void SteerLeftDown() { leftButton_ = true; }
  void SteerLeftUp() { leftButton_ = false; }
  void SteerRightDown() { rightButton_ = true; }
  void SteerRightUp() { rightButton_ = false; }
  // Releases every pedal and button (the controls were hidden or the game paused).
  void ReleaseAll();
  // The hold: while on, every source is ignored and the vehicle gets full
  // brake and the handbrake, nothing else (the second before a pause panel
  // freezes the game). Turning it off gives the sources back.
  void setHold(bool on);
  bool holding() const { return hold_; }

  // Automation input: holds until changed or cleared.
  void setAutomation(float steer, float throttle, float brake, bool handbrake);
  void clearAutomation() { automation_ = false; }
  bool hasAutomation() const { return automation_; }

  // Reads every source; dt paces the key steering.
  void collect(float dt);
  // The steering wheel now in use (nullptr: none).
  const SteeringWheelSource* steeringWheel() const;
  // How many times the scene was searched for a steering wheel (tests).
  long wheelSearches() const { return searches_; }

  void onDisable() override;

 private:
  void findWheel();
  bool gasPedal_ = false, brakePedal_ = false, handbrakePedal_ = false;
  bool leftButton_ = false, rightButton_ = false;
  bool automation_ = false;
  bool hold_ = false;
  float autoSteer_ = 0, autoThrottle_ = 0, autoBrake_ = 0;
  bool autoHandbrake_ = false;
  float keyRamp_ = 0;  // -1..1: how far along its ramp the key steering is
  float keySteer_ = 0;
  Handle<Component> wheelComp_;
  const SteeringWheelSource* wheel_ = nullptr;
  double nextSearch_ = 0;
  long searches_ = 0;
};

}  // namespace eng
