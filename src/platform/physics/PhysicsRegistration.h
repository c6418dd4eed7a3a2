// The physics folder's registrations: component types with their scene-set
// fields and operations. The game's set-up calls it once at start (the
// vehicle controller, its input and settings register in platform/vehicle).
#pragma once

namespace eng {

class Registry;

void registerPhysicsTypes(Registry& reg);

}  // namespace eng
