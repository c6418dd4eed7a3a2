// DataDir: where the game keeps what it saves (the preference store, the cloud
// archive of the simulated SDK). --data-dir wins; otherwise $XDG_DATA_HOME/bus-game,
// otherwise ~/.local/share/bus-game. A folder inside the source tree is refused, so
// a run from a checkout never writes into it.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The folder to use, created when missing; nullopt and an error line when none can be had.
std::optional<std::filesystem::path> resolveDataDir(const std::string& override);
// The same rule without touching the disk (tests).
std::filesystem::path defaultDataDir(const char* xdgDataHome, const char* home);
bool insideSourceTree(const std::filesystem::path& p);

}  // namespace app
