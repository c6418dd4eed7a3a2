// keepAcrossLoadsSoon: moves an object into the set that survives scene loads
// at the start of the next frame (before any scene load can happen) instead of
// at once. For components that keep their own object from their creation
// hook: the runtime creates a scene's objects in one pass over its roots, and
// a root that leaves the scene during that pass makes the pass skip the next
// root. A dead object by then is left alone.
#pragma once
#include "platform/core/GameObject.h"

namespace KesSDK {

void keepAcrossLoadsSoon(eng::GameObject* go);

}  // namespace KesSDK
