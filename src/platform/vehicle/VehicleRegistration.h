// The vehicle folder's registrations: the VehicleController and VehicleInput
// types with their scene-set fields and operations, the VehicleSettings
// switches, and the automation "drive" command. The
// game's set-up calls both once at start, after the physics types.
#pragma once

namespace eng {

class Registry;

void registerVehicleTypes(Registry& reg);
// {"op":"drive","steer":-1..1,"throttle":0..1,"brake":0..1,"handbrake":bool}:
// sets the driving input of the vehicle tagged "Player" until changed.
void registerVehicleCommands();

}  // namespace eng
