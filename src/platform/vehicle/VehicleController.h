// VehicleController: the drive of a vehicle (the player's bus, an AI bus). Scene
// files put it on the vehicle's object together with a RigidBody, colliders for
// the body and one VehicleWheel per wheel object below it; the object owns it.
// Every fixed step (its onPhysicsStep, before the physics world steps) it takes
// the inputs (from its VehicleInput when the player drives it, else from its
// input fields as an AI set them), runs the engine, gearbox, brakes, steering
// and driving aids, and drives its wheels on a Bullet raycast vehicle; each
// frame it turns the wheel objects, the lights and the engine sound.
//
// One fixed step is a row of named steps over one VehicleState (see
// VehicleState.h): inputs, gearbox, drive line, steering, wheel forces, then
// the rig's step, drag and the steering helper. The lights and the engine
// sound are helpers the controller owns (VehicleLights, EngineSound); they read
// its fields, so the scene-set names stay on the controller.
//
// While its RigidBody is kinematic the vehicle does not move at all (the wheels
// stop, the engine keeps idling). Gears: -1 reverse, 0 first, up to
// totalGears()-1. A shift is a routine of gearShiftingDelay seconds (scaled
// time) during which changingGear is true and no drive reaches the wheels.
// Unless semiAutomaticGear is on, the gearbox shifts by itself, and at a
// standstill holding the brake selects reverse (then the brake pedal drives
// backwards and gas brakes) while gas selects first again. With
// semiAutomaticGear on, the player chooses every gear (StartShifting; the
// clutch still works by itself) and gas always drives the chosen way.
// NGear (neutral) lets the engine rev freely with no drive.
// Driving aids, each acting on the drive: ABS eases a wheel's brake when it
// starts to lock; TCS cuts a driven wheel's torque when it starts to spin; ESP
// brakes single wheels and cuts the throttle when the body yaws faster than the
// steering asks (a slide); the steering helper damps that extra yaw and turns
// the body's travel back toward where it points.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/VehicleLights.h"

namespace eng {

class RigidBody;
class VehicleInput;
class VehicleWheel;
class VehicleRig;
struct VehicleState;

class VehicleController : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  VehicleController();
  ~VehicleController() override;

  // --- switches (the dashboard reads and writes these) ---
  bool canControl = true;           // controllable by the player
  bool externalController = false;  // driven by an AI script through the input fields
  bool engineRunning = true;
  bool ABS = true, ESP = true, TCS = true, steeringHelper = true;
  bool lowBeamHeadLightsOn = false, highBeamHeadLightsOn = false;
  enum IndicatorsOn { Off = 0, Right = 1, Left = 2, All = 3 };
  IndicatorsOn indicatorsOn = Off;

  // --- gearbox ---
  int currentGear = 0;        // -1 reverse, 0 first ...
  bool changingGear = false;  // a shift is under way
  int direction = 1;          // -1 while in reverse gear
  bool semiAutomaticGear = false;
  bool NGear = false;  // neutral
  int totalGears() const { return static_cast<int>(gearRatios.size()); }
  // Starts the timed shift to gear (-1 .. totalGears()-1); a shift under way is replaced.
  void StartShifting(int gear);

  // --- inputs, 0..1 (steer -1..1, positive right); written by the input
  // collector when the player drives, by an AI script otherwise ---
  float gasInput = 0, brakeInput = 0, steerInput = 0, handbrakeInput = 0;

  void KillOrStartEngine();
  void StartEngine();
  void KillEngine();

  // --- tuning (scene-set) ---
  Handle<AudioSource> engineSoundSource;  // volume belongs to other scripts; pitch follows rpm
  float maxEngineTorque = 800.f;          // N·m
  float minEngineRPM = 700.f, maxEngineRPM = 2600.f;
  std::vector<float> gearRatios{3.5f, 2.1f, 1.45f, 1.05f, 0.8f};
  float reverseGearRatio = 3.2f;
  float finalDriveRatio = 8.0f;
  float gearShiftingDelay = 0.3f;  // seconds
  float gearShiftUpRPM = 2250.f, gearShiftDownRPM = 1100.f;
  float maxSpeed = 75.f;                    // km/h, the governor
  float maxReverseSpeed = 20.f;             // km/h
  float brakeTorque = 6000.f;               // N·m per wheel at full brake
  float handbrakeTorque = 15000.f;          // N·m per handbrake wheel
  float engineBraking = 0.12f;              // share of the engine torque that holds back off throttle
  float maxSteerAngle = 36.f;               // degrees at low speed
  float highSpeedSteerAngle = 9.f;          // degrees at highSpeedSteerAngleAtSpeed
  float highSpeedSteerAngleAtSpeed = 80.f;  // km/h
  float steerAngleSpeed = 90.f;             // degrees per second the front wheels turn
  float airDrag = 2.5f;                     // N per (m/s)², air resistance
  float rollingResistance = 0.012f;         // share of the wheel load
  float minEnginePitch = 0.7f, maxEnginePitch = 1.6f;
  float indicatorPeriod = 0.7f;  // seconds per on-off cycle
  // Optional light objects, switched on and off with the state.
  std::vector<Handle<GameObject>> lowBeamLights, highBeamLights, brakeLights, reverseLights;
  std::vector<Handle<GameObject>> leftIndicatorLights, rightIndicatorLights;

  // --- state ---
  float speed() const;         // km/h, always >= 0
  float forwardSpeed() const;  // km/h along the body, negative backwards
  float engineRPM() const { return rpm_; }
  float steerAngle() const { return steerAngle_; }                // degrees of the front wheels, positive right
  bool indicatorLampOn() const { return lights_.lampOn(*this); }  // the blinking indicator lamps are lit now
  // Driving aids that acted in the last step.
  bool ABSAct() const { return absAct_; }
  bool TCSAct() const { return tcsAct_; }
  bool ESPAct() const { return espAct_; }
  bool steeringHelperAct() const { return shAct_; }
  const std::vector<Handle<VehicleWheel>>& wheels() const { return wheels_; }
  // The Bullet side of the vehicle as the last step left it; null while the
  // vehicle has no body in the physics world.
  const VehicleRig* rig() const { return rig_.get(); }
  VehicleInput* input() const;
  // Controllable by the player: canControl and not externalController.
  bool playerControlled() const { return canControl && !externalController; }

  // Every enabled controller in the order they were enabled.
  static const std::vector<VehicleController*>& all();

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onPhysicsStep() override;
  void onFrame() override;

 private:
  friend class VehicleRig;
  Routine shiftRoutine(int gear);

  // The steps of one fixed step, in their order (VehicleSteps.cpp).
  void readInputs(float dt);
  RigidBody* attachRig();  // the body under a rig that is up to date, else null
  void holdStill(float dt);
  void gearboxPedals(VehicleState& s);
  void driveLine(VehicleState& s);
  void gearboxShift(VehicleState& s);
  void engine(VehicleState& s);
  void steering(VehicleState& s);
  void stability(VehicleState& s);
  void wheelForces(VehicleState& s);
  void drag(VehicleState& s);
  void steeringHelp(VehicleState& s);
  void idleTowards(float target, float dt);

  std::unique_ptr<VehicleRig> rig_;
  std::vector<Handle<VehicleWheel>> wheels_;
  Handle<RigidBody> body_;
  Handle<VehicleInput> input_;
  RoutineId shift_ = 0;
  float rpm_ = 0, steerAngle_ = 0, fwdSpeed_ = 0;
  float reverseHold_ = 0;  // seconds the brake was held at a standstill
  bool absAct_ = false, tcsAct_ = false, espAct_ = false, shAct_ = false;
  VehicleLights lights_;
  EngineSound sound_;
};

}  // namespace eng
