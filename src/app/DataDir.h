// DataDir: where the game keeps what it saves (the preference store, the cloud
// archive of the simulated SDK). --data-dir wins; otherwise $XDG_DATA_HOME/bus-game,
// otherwise ~/.local/share/bus-game. A folder inside the source tree is refused, so
// a run from a checkout never writes into it. A folder that cannot be made (a
// read-only home, a file in its place) is no reason not to play: the game runs on
// a store in memory, which the store itself reports once and saves into the
// folder if it can be made later in the run.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct DataDir {
  std::filesystem::path path;
  bool made = false;  // it exists as a folder (else it could not be made just now)
};
// The folder to use, created when missing; nullopt and an error line only when it
// is refused (inside the source tree).
std::optional<DataDir> resolveDataDir(const std::string& override);
// The same rule without touching the disk (tests).
std::filesystem::path defaultDataDir(const char* xdgDataHome, const char* home);
bool insideSourceTree(const std::filesystem::path& p);

}  // namespace app
