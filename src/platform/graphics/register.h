// The drawing data's part of the runtime's reflection table: MeshRenderer,
// Camera, Light, and the static fields of RenderSettings and QualitySettings.
// Called once by the game at start (and by tests).
#pragma once

namespace eng {

class Registry;

void registerGraphicsTypes(Registry& reg);

}  // namespace eng
