// The audio part of the runtime's reflection table: AudioSource.
// Called once by the game at start (and by tests).
#pragma once

namespace eng {

class Registry;

void registerAudioTypes(Registry& reg);

}  // namespace eng
