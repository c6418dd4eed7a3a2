// The physics folder's registrations: component types with their scene-set
// fields and operations and the static settings. The game's set-up calls it
// once at start (the vehicle controller registers in platform/vehicle).
#pragma once

namespace eng {

class Registry;

void registerPhysicsTypes(Registry& reg);

}  // namespace eng
