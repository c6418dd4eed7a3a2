// CloudArchive: the simulated publisher SDK's cloud game archive: one text per
// archive version, kept in a JSON file in the data folder
// (<data>/cloud_archive.json) and rewritten whole (through a temporary file and
// a rename) after every change, so a crash leaves the old or the new file,
// never half of one. A damaged file is moved aside with an error line and the
// archive starts empty. Without a data folder it lives in memory only.
//
// Owned by SimHost; used from its worker thread only.
#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace eng {

class CloudArchive {
 public:
  explicit CloudArchive(std::filesystem::path dataDir);
  // The archive text of a version ("" when none).
  std::string get(const std::string& version) const;
  void set(const std::string& version, const std::string& data);
  void clear(const std::string& version);
  const std::filesystem::path& file() const { return file_; }

 private:
  void load();
  void save() const;
  std::filesystem::path file_;  // empty: memory only
  std::map<std::string, std::string> byVersion_;
};

}  // namespace eng
