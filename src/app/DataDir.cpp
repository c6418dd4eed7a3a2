/*
 * Picks the save folder from the override or the environment, refuses it if it lies in the source
 * tree, and only then tries to create it.
 */
#include "app/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

#ifndef BUS_SOURCE_DIR
#define BUS_SOURCE_DIR ""
#endif

namespace app {

namespace fs = std::filesystem;

fs::path defaultDataDir(const char* xdg, const char* home) {
  // A relative XDG value is skipped: "data" with home "/h" gives /h/.local/share/bus-game.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "bus-game";
  if (home && *home) return fs::path(home) / ".local" / "share" / "bus-game";
  return fs::temp_directory_path() / "bus-game";
}

bool insideSourceTree(const fs::path& p) {
  const std::string src = BUS_SOURCE_DIR;
  if (src.empty()) return false;
  std::error_code ec;
  // Resolves symlinks in the part that exists, so a folder not yet created can still be compared.
  fs::path a = fs::weakly_canonical(fs::absolute(p, ec), ec);
  fs::path b = fs::weakly_canonical(fs::path(src), ec);
  auto ai = a.begin();
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
    if (bi->empty()) continue;
    if (ai == a.end() || *ai != *bi) return false;
  }
  // A build folder inside the checkout is fine for tests; only the source folders are refused.
  if (ai == a.end()) return true;
  // With source /w/bus, /w/bus/src/x stops at "src" and is refused, while /w/bus/build/x passes.
  const std::string first = ai->string();
  return first == "src" || first == "assets" || first == "tests" || first == "scripts" || first == "bench" ||
         first == ".git";
}

std::optional<DataDir> resolveDataDir(const std::string& override) {
  fs::path dir =
      override.empty() ? defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : fs::path(override);
  if (insideSourceTree(dir)) {
    eng::Log::error("data folder " + dir.string() +
                    " is inside the game's source tree; choose another with --data-dir");
    return std::nullopt;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The creation error is dropped on purpose: a file in the way still returns the path, with made
  // false.
  return DataDir{dir, fs::is_directory(dir, ec)};
}

}  // namespace app
