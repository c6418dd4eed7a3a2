// GameRegistry: registers every component type, static field and builder of the
// game with the runtime's registry (once per program).
#pragma once

namespace app {

void registerGame();

}  // namespace app
