// AssetUnpack: a phone's package keeps the game's assets inside the APK, where
// no file path reaches them, while the game opens its scene and level files by
// path. On start the files are copied to a folder of the app's own storage,
// once for each build of the assets.
//
// The package holds, beside the assets, "asset-index.txt" (made by the Android
// build):
//
//   bus-assets 1        the format
//   <stamp>             changes whenever any asset does (a digest of them all)
//   scenes/Boot.json    one relative path a line, '/' between folders
//   ...
//
// unpackAssets compares the stamp with the one it wrote last in `dest`; when
// they differ it empties `dest`, copies every listed file and writes the stamp
// last, so an unpack cut short is done again on the next start. A path that
// is absolute, climbs out ("..") or is otherwise malformed is refused: nothing
// is ever written outside `dest`.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace app {

// Reads a file of the package by its relative path; nullopt when it cannot.
using PackageReader = std::function<std::optional<std::string>(const std::string& path)>;

constexpr const char* kAssetIndex = "asset-index.txt";
constexpr const char* kAssetStamp = ".asset-stamp";

// True when `dest` holds the package's assets (unpacked now or before); false
// with an error line for each fault (no index, a bad index line, a file that
// cannot be read or written).
bool unpackAssets(const PackageReader& read, const std::filesystem::path& dest);

// A relative path of the index that stays inside the folder it is read in.
bool safeAssetPath(const std::string& path);

}  // namespace app
