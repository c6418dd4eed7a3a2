// TiltSteering: steering by tilting the phone, the third steering mode beside
// the on-screen wheel and the left and right buttons. It reads the
// accelerometer (eng::Sensor) every frame and turns the phone's roll (turning
// it like a steering wheel held in landscape, screen towards the player) into
// a steering value for the vehicle input collector, as the wheel does.
//
// The roll is the angle of gravity in the screen's plane, in degrees, 0 with
// the phone held level in landscape (either way round), positive turned
// clockwise, -90..90. Steering = the roll less `calibration`, wrapped to
// -180..180; within `deadZone` degrees of it the bus goes straight, beyond it
// the rest up to `fullLock` degrees maps onto 0..1, times `sensitivity`,
// clamped to full lock; the bus's input then applies the player's steering
// sensitivity, as to every other way of steering. A phone lying nearly flat (gravity almost along the
// screen's normal) has no roll: the bus goes straight.
//
// `Calibrate` ("hold the phone as you drive and press Calibrate") takes the
// roll of this moment as straight ahead and saves it as "TiltCalibration"
// (state/PlayerSettings.h);
// the settings dialog calls it (or calibrateNow() without an instance).
// Where the device has no accelerometer tilt steering is not offered
// (available() is false) and the component steers nothing.
//
// The driving screen holds one, switched on by SteeringSetup in tilt mode
// (`inUse`); the scene owns it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/vehicle/SteeringWheelSource.h"

namespace ctl {

class TiltSteering : public eng::Behaviour, public eng::SteeringWheelSource {
 public:
  static void bind(eng::Registry& reg);

  float deadZone = 3.f;     // degrees of roll that still go straight
  float fullLock = 35.f;    // degrees of roll (from the calibration) for full lock
  float sensitivity = 1.f;  // this screen's own factor (the player's sensitivity acts on the bus's input)
  float calibration = 0.f;  // the roll that goes straight ("TiltCalibration")
  bool inUse = false;       // tilt is the steering mode of this run
  float roll = 0.f;         // the last roll measured, degrees
  bool hasRoll = false;     // false while the phone lies flat or there is no sensor
  float input = 0.f;        // the steering published, -1..1

  void onFrame() override;
  void onDisable() override { input = 0.f; }

  // Takes the present roll as straight ahead and saves it; false (nothing
  // changes) without a sensor or with the phone lying flat.
  bool Calibrate();

  float steeringWheelInput() const override { return input; }
  bool isSteeringWheel() const override { return inUse && available(); }
  // available(), for automation and scene bindings.
  bool Available() const { return available(); }

  // Whether this device can steer by tilting (the settings dialog shows the choice only then).
  static bool available();
  // The roll of an accelerometer reading; false when it has none (lying flat).
  static bool rollOf(float x, float y, float z, float& degrees);
  // The steering for a roll, with the rules above.
  static float steerFor(float roll, float calibration, float deadZone, float fullLock, float sensitivity);
  // Calibrate from anywhere (the settings dialog): saves the present roll.
  static bool calibrateNow();
  // Lets the settings know whether tilting can be offered (the sensor's presence).
  static void installProbe();
};

}  // namespace ctl
