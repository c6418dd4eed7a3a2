/*
 * Keeps the archive texts in a map that is loaded once at construction and written back whole
 * after a change. An empty file_ means memory only: the constructor returns before load(), and
 * save() does nothing. A failed save is logged, and the map keeps the change that the file lacks.
 */
#include "sdk/sim/CloudArchive.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

CloudArchive::CloudArchive(fs::path dataDir) {
  if (dataDir.empty()) {
    Log::info("simulated SDK: no data folder, the cloud archive is kept in memory only");
    return;
  }
  file_ = dataDir / "cloud_archive.json";
  load();
}

std::string CloudArchive::get(const std::string& version) const {
  auto it = byVersion_.find(version);
  return it == byVersion_.end() ? std::string() : it->second;
}

void CloudArchive::set(const std::string& version, const std::string& data) {
  byVersion_[version] = data;
  save();
}

void CloudArchive::clear(const std::string& version) {
  // erase returns 0 for an unknown version, so clearing one does not rewrite the file.
  if (byVersion_.erase(version)) save();
}

void CloudArchive::load() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  nlohmann::json j = parseJsonBounded(buf.str());
  // The whole file is checked before an entry is taken: {"1":"a","2":5} is rejected for its one
  // number, so byVersion_ is never half filled.
  bool ok = !j.is_discarded() && j.is_object();
  if (ok)
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!it.value().is_string()) ok = false;
  if (!ok) {
    fs::path aside = file_;
    aside += ".damaged";
    fs::rename(file_, aside, ec);
    Log::error("simulated SDK: the cloud archive " + file_.string() + " is damaged; moved it to " + aside.string() +
               " and started an empty archive");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) byVersion_[it.key()] = it.value().get<std::string>();
}

void CloudArchive::save() const {
  if (file_.empty()) return;
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [v, d] : byVersion_) j[v] = d;
  fs::path tmp = file_;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    // The replace handler substitutes invalid UTF-8 in an archive text; the default one would make
    // dump() throw.
    out << j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Flushing first lets the test below see buffered write errors before the rename replaces the
    // old file.
    out.flush();
    if (!out) {
      Log::error("simulated SDK: could not write the cloud archive " + tmp.string());
      return;
    }
  }
  fs::rename(tmp, file_, ec);
  if (ec) Log::error("simulated SDK: could not replace the cloud archive " + file_.string() + ": " + ec.message());
}

}  // namespace eng
