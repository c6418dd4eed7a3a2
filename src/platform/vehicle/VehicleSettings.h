// VehicleSettings: the vehicle package's global switches, plain static fields
// for the whole run (reachable by name as "VehicleSettings.<field>").
#pragma once

namespace eng {

class Registry;

struct VehicleSettings {
  static void bind(Registry& reg);  // the switches as "VehicleSettings.<field>"

  // Steer with the on-screen wheel (a SteeringWheelSource) instead of keys only.
  static bool useSteeringWheelForSteering;
  // Read the keyboard ("Up"/"W", "Down"/"S", "Left"/"A", "Right"/"D", "Space").
  static bool useKeyboard;
};

}  // namespace eng
