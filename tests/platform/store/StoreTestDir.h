// Helpers for the preference store tests: a temporary folder per test, removed
// afterwards, and a watch over the log lines written since it was made.
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace eng::test {

class StoreDir {
 public:
  StoreDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("bus-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~StoreDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  StoreDir(const StoreDir&) = delete;
  StoreDir& operator=(const StoreDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file() const { return path_ / "prefs.db"; }

  // Files in the folder whose names start with `prefix`.
  std::vector<std::filesystem::path> filesStartingWith(const std::string& prefix) const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(path_))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
  }

 private:
  std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Log lines written after construction.
class LogWatch {
 public:
  LogWatch() : from_(Log::size()) {}
  // Error lines containing `part`.
  int errors(const std::string& part = "") const {
    int n = 0;
    for (const auto& l : Log::lines(from_))
      if (l.error && l.text.find(part) != std::string::npos) ++n;
    return n;
  }
  bool info(const std::string& part) const {
    for (const auto& l : Log::lines(from_))
      if (!l.error && l.text.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  size_t from_;
};

}  // namespace eng::test
