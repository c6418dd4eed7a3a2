// The physics folder's registrations: component types with their scene-set
// fields and operations, the static settings, and the automation "drive"
// command. The game's set-up calls both once at start.
#pragma once

namespace eng {

class Registry;

void registerPhysicsTypes(Registry& reg);
// {"op":"drive","steer":-1..1,"throttle":0..1,"brake":0..1,"handbrake":bool}:
// sets the driving input of the vehicle tagged "Player" until changed.
void registerPhysicsCommands();

}  // namespace eng
