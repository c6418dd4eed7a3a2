// PlayerBus: the player's bus as the route scripts reach it: the physics body
// of the active object tagged "Player". Freezing the bus makes that body
// kinematic (it stops dead); releasing it lets it move again.
#pragma once

namespace eng {
class RigidBody;
}

namespace world::playerBus {

// The body of the object tagged "Player", or nullptr when there is none.
eng::RigidBody* body();
// Sets the kinematic flag of that body; false (and an error line naming
// `who`) when the scene has no such bus.
bool setKinematic(bool on, const char* who);

}  // namespace world::playerBus
