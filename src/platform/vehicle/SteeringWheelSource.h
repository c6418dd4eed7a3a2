// SteeringWheelSource: something on screen that publishes a steering value, -1
// (full left) to 1 (full right). The game's on-screen steering wheel implements
// it (as a component); the vehicle input collector (VehicleInput) reads the
// first active one it finds while VehicleSettings::useSteeringWheelForSteering
// is on.
#pragma once

namespace eng {

class SteeringWheelSource {
 public:
  virtual ~SteeringWheelSource() = default;
  virtual float steeringWheelInput() const = 0;
  // False for instances that are not a steering wheel (the same class may also
  // be a dashboard button); the collector then looks for another source.
  virtual bool isSteeringWheel() const { return true; }
};

}  // namespace eng
