/*
 * Copies the packaged assets to a folder on disk, guided by an index that is read and checked in
 * full before the folder is touched. A matching stamp ends the work early; otherwise the folder is
 * emptied and refilled through writeFile. The package is reached through the reader passed in, so
 * the same steps work with any source of files.
 */
#include "app/AssetUnpack.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace app {

namespace fs = std::filesystem;

namespace {

void fail(const std::string& why) { eng::Log::error("assets: " + why); }

std::optional<std::string> readLocal(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool writeFile(const fs::path& p, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  // The bytes go to a neighbouring ".part" file that is renamed once complete, so an interrupted
  // write does not leave half a file under the final name.
  const fs::path tmp = p.string() + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show up only now; the stream is therefore
    // tested again before the rename.
    out.close();
    if (!out) return false;
  }
  fs::rename(tmp, p, ec);
  return !ec;
}

}  // namespace

bool safeAssetPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    // Takes one part between slashes at a time; the last ends at the end of the string. "a/b"
    // gives "a" and "b", while "a//b" gives an empty part and is refused.
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool unpackAssets(const PackageReader& read, const fs::path& dest) {
  const std::optional<std::string> index = read(kAssetIndex);
  if (!index) {
    fail(std::string("the package has no ") + kAssetIndex + "; the game's files cannot be unpacked");
    return false;
  }
  std::istringstream lines(*index);
  std::string format, stamp, line;
  std::getline(lines, format);
  std::getline(lines, stamp);
  if (format != "bus-assets 1" || stamp.empty()) {
    fail(std::string(kAssetIndex) + " does not start with \"bus-assets 1\" and a stamp");
    return false;
  }
  std::vector<std::string> files;
  // Counting starts at 3 because the format and the stamp took the first two lines; the number
  // appears in the error message.
  for (int n = 3; std::getline(lines, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (!safeAssetPath(line)) {
      fail(std::string(kAssetIndex) + " line " + std::to_string(n) + ": \"" + line +
           "\" is not a path inside the assets");
      return false;
    }
    files.push_back(line);
  }
  // The stamp file was written without a line end, so its whole content must equal the stamp. A
  // missing file gives nullopt, which equals no stamp.
  if (readLocal(dest / kAssetStamp) == stamp) return true;  // unpacked before, same assets

  std::error_code ec;
  // This removes the old stamp along with the old files, so a failure further down cannot leave a
  // stamp that matches.
  fs::remove_all(dest, ec);
  fs::create_directories(dest, ec);
  if (ec) {
    fail("the folder " + dest.string() + " cannot be made: " + ec.message());
    return false;
  }
  for (const std::string& f : files) {
    const std::optional<std::string> bytes = read(f);
    if (!bytes) {
      fail("the package has no " + f + " though its index lists it");
      return false;
    }
    if (!writeFile(dest / f, *bytes)) {
      fail("cannot write " + (dest / f).string());
      return false;
    }
  }
  if (!writeFile(dest / kAssetStamp, stamp)) {
    fail("cannot write " + (dest / kAssetStamp).string());
    return false;
  }
  eng::Log::info("assets: " + std::to_string(files.size()) + " files unpacked to " + dest.string());
  return true;
}

}  // namespace app
