// GameRegistry: registers every component type, static field and builder of the
// game with the runtime's registry (once per program).
#pragma once

void registerGame();
