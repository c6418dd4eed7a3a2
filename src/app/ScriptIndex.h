// ScriptIndex: the index of the game's scripts that docs/scripts.md holds:
// every registered component type grouped by folder, with the file that binds
// it, what its header says it is for, its fields (name and type), its
// operations and routines, then the static fields reached by "Class.field"
// and the scene builders. `bus-game --list-types` writes it; a test fails
// when the committed file differs from what the registry says.
#pragma once
#include <filesystem>
#include <string>

namespace app {

// The index of everything registered so far (the caller runs registerGame()
// first); the headers' purpose lines are read below `sourceRoot`/src.
std::string scriptIndex(const std::filesystem::path& sourceRoot);

// The source tree the game was built from ("" when unknown).
std::filesystem::path builtSourceTree();

// What --list-types does: registers the game's types and writes the index to
// `out` (empty: docs/scripts.md of the source tree the game was built from).
// Returns the exit status; an error line says what went wrong.
int listTypes(const std::string& out);

}  // namespace app
