#include "platform/store/PrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Value kinds as stored in the `type` column.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
const char* const kKindName[] = {"int", "float", "string"};

// How long a commit waits for another connection's write lock before it gives
// up for this frame and retries at the next one.
constexpr int kBusyTimeoutMs = 50;

// One row per (type, key). `value` has no declared type so a value keeps the
// storage class it was written with, which is what lets loading check it.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "type INTEGER NOT NULL, key TEXT NOT NULL, value NOT NULL, "
    "PRIMARY KEY(type, key)) WITHOUT ROWID";

// A key or path made safe for one log line: control characters escaped,
// length capped.
std::string printable(const std::string& s) {
  constexpr size_t kMax = 80;
  std::string out;
  for (size_t i = 0; i < s.size() && i < kMax; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (s.size() > kMax) out += "...";
  return out;
}

std::string keyText(const std::string& key) {
  std::string out(1, '"');
  out += printable(key);
  out += '"';
  return out;
}

std::string pathText(const fs::path& p) { return printable(p.string()); }

const char* storageName(int t) {
  switch (t) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "null";
  }
}

// Errors that say nothing about the file itself: leave it alone.
bool isTransient(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_READONLY:
      return true;
    default:
      return false;
  }
}

std::string stampNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

// Renames a damaged store file, with its write-ahead log and journal, to a
// name not yet taken. The shared-memory index is only a cache of the log and
// is removed, so the fresh file does not pick up the old one's pages.
bool moveAside(const fs::path& file, fs::path& aside, std::string& err) {
  const std::string base = ".damaged-" + stampNow();
  std::error_code ec;
  for (int n = 1;; ++n) {
    aside = withSuffix(file, n == 1 ? base : base + "-" + std::to_string(n));
    if (!fs::exists(aside, ec) && !fs::exists(withSuffix(aside, "-wal"), ec)) break;
    if (n == 10000) {
      err = "no free name";
      return false;
    }
  }
  fs::rename(file, aside, ec);
  if (ec) {
    err = ec.message();
    return false;
  }
  for (const char* side : {"-wal", "-journal"}) {
    fs::path from = withSuffix(file, side);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, withSuffix(aside, side), ec);
    if (ec) {
      Log::error("prefs: cannot move " + pathText(from) + " aside (" + ec.message() + "); removing it");
      fs::remove(from, ec);
    }
  }
  fs::remove(withSuffix(file, "-shm"), ec);
  return true;
}

// Runs a statement to its end and makes it ready to run again.
int runStatement(sqlite3_stmt* s) {
  int rc;
  do rc = sqlite3_step(s);
  while (rc == SQLITE_ROW);
  sqlite3_reset(s);
  return rc;
}

// Runs a one-row pragma and hands back its text (empty when it has none).
int pragmaText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s);
  out.clear();
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(s, 0);
    if (t) out = reinterpret_cast<const char*>(t);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  return rc;
}

}  // namespace

struct PrefStore::Loaded {
  std::unordered_map<std::string, int> ints;
  std::unordered_map<std::string, float> floats;
  std::unordered_map<std::string, std::string> strings;
  size_t size() const { return ints.size() + floats.size() + strings.size(); }
};

PrefStore::PrefStore() = default;

PrefStore::~PrefStore() {
  close();
  if (Prefs::bound() == this) Prefs::bind(nullptr);
}

bool PrefStore::open(const fs::path& file) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  close();
  std::error_code ec;
  fs::file_status st = fs::status(file, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    Log::error("prefs: " + pathText(file) + " is not a file; settings are kept in memory only");
    return false;
  }
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      Log::error("prefs: cannot create the folder " + pathText(file.parent_path()) + " (" + ec.message() +
                 "); settings are kept in memory only");
      return false;
    }
  }

  Loaded loaded;
  std::string why;
  Outcome got = attach(file, loaded, why);
  if (got == Outcome::ReadOnly || got == Outcome::Failed) {
    // It cannot be written now (read-only, locked by another program): read
    // what it holds, keep changes in memory and try again at each commit.
    bool read = got == Outcome::ReadOnly;
    if (!read) {
      Loaded ro;
      read = readOnly(file, ro);
      if (read) loaded = std::move(ro);
    }
    const size_t found = loaded.size();
    if (read) adopt(loaded);
    unread_ = !read;
    waiting_ = file;
    file_ = file;
    Log::error("prefs: cannot write " + pathText(file) + " (" + (got == Outcome::ReadOnly ? "read-only" : why) + "); " +
               (read ? "its " + std::to_string(found) + " values are read, " : std::string("its values cannot be read yet, ")) +
               "changes are kept in memory and saving is tried again at every commit");
    return false;
  }
  if (got == Outcome::Damaged) {
    fs::path aside;
    std::string err;
    if (!moveAside(file, aside, err)) {
      Log::error("prefs: " + pathText(file) + " is damaged (" + why + ") and cannot be moved aside (" + err +
                 "); settings are kept in memory only");
      return false;
    }
    Log::error("prefs: " + pathText(file) + " is damaged (" + why + "); moved it aside to " + pathText(aside) +
               " and starting with an empty store");
    loaded = Loaded{};
    if (attach(file, loaded, why) != Outcome::Ok) {
      Log::error("prefs: cannot create a fresh " + pathText(file) + " (" + why +
                 "); settings are kept in memory only");
      return false;
    }
  }
  file_ = file;
  const size_t found = loaded.size();
  adopt(loaded);
  Log::info("prefs: opened " + pathText(file) + " with " + std::to_string(found) + " values");
  return true;
}

bool PrefStore::readOnly(const fs::path& file, Loaded& out) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;  // nothing to read: an empty store
  // Plain read-only first; a write-ahead-log file in a folder nobody may write
  // cannot get its shared-memory file, so then as an unchanging file.
  for (const std::string& uri : {"file:" + file.string() + "?mode=ro", "file:" + file.string() + "?immutable=1"}) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* select = nullptr;
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, kBusyTimeoutMs);
      rc = sqlite3_prepare_v2(db, "SELECT type, key, value FROM prefs", -1, &select, nullptr);
    }
    if (rc == SQLITE_OK) {
      Loaded got;
      loadRows(select, file, got);
      rc = sqlite3_finalize(select);
      select = nullptr;
      if (rc == SQLITE_OK) out = std::move(got);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    if (rc == SQLITE_OK) return true;
  }
  return false;
}

bool PrefStore::retryOpen() {
  std::error_code ec;
  // Still not writable: no need to go through the file again.
  const fs::path dir = waiting_.has_parent_path() ? waiting_.parent_path() : fs::path(".");
  if (access(dir.c_str(), W_OK) != 0 || (fs::exists(waiting_, ec) && access(waiting_.c_str(), W_OK) != 0)) return false;
  Loaded fresh;
  std::string why;
  if (attach(waiting_, fresh, why) != Outcome::Ok) return false;
  // The file's values under the changes of this run.
  adopt(fresh);
  unread_ = false;
  Log::info("prefs: " + pathText(waiting_) + " can be written now; saving the changes kept in memory");
  waiting_.clear();
  return true;
}

PrefStore::Outcome PrefStore::attach(const fs::path& file, Loaded& out, std::string& why) {
  std::error_code ec;
  const bool existed = fs::exists(file, ec);
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  // Any failure: note why, let go of what was opened, and tell the caller
  // whether the file itself is to blame.
  auto fail = [&](int code, const std::string& reason) {
    why = reason.empty() ? sqlite3_errstr(code) : reason;
    for (sqlite3_stmt** s : {&begin_, &end_, &rollback_, &upsert_, &clear_, &select}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    sqlite3_close(db);
    out = Loaded{};
    if (isTransient(code)) return Outcome::Failed;
    if ((code & 0xff) == SQLITE_CANTOPEN && !existed) return Outcome::Failed;
    return Outcome::Damaged;
  };
  auto prepare = [&](const char* sql, sqlite3_stmt** s) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, s, nullptr);
  };
  // Loads every row; a read error on the way means a damaged file.
  auto load = [&]() -> int {
    loadRows(select, file, out);
    int r = sqlite3_finalize(select);
    select = nullptr;
    return r;
  };

  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, db ? sqlite3_errmsg(db) : "");
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  if (sqlite3_db_readonly(db, "main") == 1) {
    // Nobody may write it here: read what it holds, then let go of it.
    rc = prepare("SELECT type, key, value FROM prefs", &select);
    if (rc == SQLITE_OK) rc = load();
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    sqlite3_close(db);
    return Outcome::ReadOnly;
  }

  // Nothing is written before the file is known to be ours, so a damaged or
  // foreign file is moved aside exactly as it was found.
  std::string check;
  rc = pragmaText(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
  if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + printable(check));

  std::string tables;
  rc = pragmaText(db, "SELECT count(*) FROM sqlite_master", tables);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
  const bool fresh = tables == "0";

  // On a file holding other tables this is the test that it is ours: a table
  // of another shape, or none, fails to prepare.
  auto prepareAll = [&]() -> int {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {"BEGIN IMMEDIATE", &begin_},
        {"COMMIT", &end_},
        {"ROLLBACK", &rollback_},
        {"INSERT INTO prefs(type, key, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(type, key) DO UPDATE SET value = excluded.value",
         &upsert_},
        {"DELETE FROM prefs", &clear_},
        {"SELECT type, key, value FROM prefs", &select},
    };
    for (const auto& [sql, stmt] : statements) {
      int r = prepare(sql, stmt);
      if (r != SQLITE_OK) return r;
    }
    return SQLITE_OK;
  };
  if (!fresh) {
    rc = prepareAll();
    if (rc != SQLITE_OK) return fail(rc, std::string("not a preference store: ") + sqlite3_errmsg(db));
  }

  std::string mode;
  rc = pragmaText(db, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
  // Without a write-ahead log (a file system that cannot share memory), a
  // rollback journal with full syncs keeps the same promise, more slowly.
  const bool wal = mode == "wal";
  if (!wal) Log::info("prefs: " + pathText(file) + " cannot use a write-ahead log (" + mode + "); using full syncs");
  std::string ignored;
  rc = pragmaText(db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", ignored);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));

  if (fresh) {
    rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = prepareAll();
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
  }

  rc = load();
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
  db_ = db;
  return Outcome::Ok;
}

// Reads every row; a row whose key or value has the wrong type is skipped with
// an error line. A read error stops the loop (the caller sees it on finalize).
void PrefStore::loadRows(sqlite3_stmt* select, const fs::path& file, Loaded& out) {
  auto skip = [&](const std::string& what) {
    Log::error("prefs: " + pathText(file) + ": skipped " + what);
  };
  while (sqlite3_step(select) == SQLITE_ROW) {
    if (sqlite3_column_type(select, 0) != SQLITE_INTEGER) {
      skip("a row whose type is " + std::string(storageName(sqlite3_column_type(select, 0))));
      continue;
    }
    sqlite3_int64 kind = sqlite3_column_int64(select, 0);
    if (kind < kInt || kind > kString) {
      skip("a row of unknown type " + std::to_string(kind));
      continue;
    }
    if (sqlite3_column_type(select, 1) != SQLITE_TEXT) {
      skip("a row of type " + std::string(kKindName[kind]) + " whose key is " +
           storageName(sqlite3_column_type(select, 1)));
      continue;
    }
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(select, 1)));
    const int vt = sqlite3_column_type(select, 2);
    auto wrong = [&] {
      skip(std::string(kKindName[kind]) + " key " + keyText(key) + ": its value is " + storageName(vt));
    };
    if (kind == kInt) {
      if (vt != SQLITE_INTEGER) {
        wrong();
        continue;
      }
      sqlite3_int64 v = sqlite3_column_int64(select, 2);
      if (v < INT_MIN || v > INT_MAX) {
        skip("int key " + keyText(key) + ": " + std::to_string(v) + " is out of range");
        continue;
      }
      out.ints[key] = static_cast<int>(v);
    } else if (kind == kFloat) {
      // Whole numbers are accepted too: someone may have edited the file by hand.
      if (vt != SQLITE_FLOAT && vt != SQLITE_INTEGER) {
        wrong();
        continue;
      }
      const double d = sqlite3_column_double(select, 2);
      // Infinities are kept as written; a finite value beyond a float's range
      // (an edited file) has no float to become.
      if (std::isfinite(d) && std::fabs(d) > static_cast<double>(FLT_MAX)) {
        skip("float key " + keyText(key) + ": " + std::to_string(d) + " is out of range");
        continue;
      }
      out.floats[key] = static_cast<float>(d);
    } else {
      if (vt != SQLITE_TEXT) {
        wrong();
        continue;
      }
      const char* s = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      out.strings[key] = std::string(s ? s : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
    }
  }
}

// The file's values become the store's, with changes not yet committed laid
// over them. After a pending deleteAll() the file's values do not count.
void PrefStore::adopt(Loaded& loaded) {
  if (wipe_) return;
  for (const auto& k : dirtyInts_) loaded.ints[k] = ints_.at(k);
  for (const auto& k : dirtyFloats_) loaded.floats[k] = floats_.at(k);
  for (const auto& k : dirtyStrings_) loaded.strings[k] = strings_.at(k);
  ints_ = std::move(loaded.ints);
  floats_ = std::move(loaded.floats);
  strings_ = std::move(loaded.strings);
}

void PrefStore::close() {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  if (!db_ && waiting_.empty()) return;
  commit();
  if (dirty())
    Log::error("prefs: closing " + pathText(file_) + " with " + std::to_string(pendingCount()) +
               " changes that could not be saved");
  detach();
  waiting_.clear();
  unread_ = false;
}

void PrefStore::detach() {
  for (sqlite3_stmt** s : {&begin_, &end_, &rollback_, &upsert_, &clear_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
  failing_ = false;
}

int PrefStore::getInt(const std::string& key, int def) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? def : it->second;
}

float PrefStore::getFloat(const std::string& key, float def) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? def : it->second;
}

std::string PrefStore::getString(const std::string& key, const std::string& def) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? def : it->second;
}

void PrefStore::setInt(const std::string& key, int v) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  auto [it, added] = ints_.try_emplace(key, v);
  if (!added) {
    if (it->second == v) return;
    it->second = v;
  }
  dirtyInts_.insert(key);
}

void PrefStore::setFloat(const std::string& key, float v) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  if (std::isnan(v)) {
    // The file cannot hold NaN, and one unsavable value would block every save.
    Log::error("prefs: refused NaN for float key " + keyText(key) + "; it keeps its value");
    return;
  }
  auto [it, added] = floats_.try_emplace(key, v);
  if (!added) {
    // Bitwise, so 0 and -0 count as different values.
    if (std::bit_cast<std::uint32_t>(it->second) == std::bit_cast<std::uint32_t>(v)) return;
    it->second = v;
  }
  dirtyFloats_.insert(key);
}

void PrefStore::setString(const std::string& key, const std::string& v) {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  auto [it, added] = strings_.try_emplace(key, v);
  if (!added) {
    if (it->second == v) return;
    it->second = v;
  }
  dirtyStrings_.insert(key);
}

bool PrefStore::hasInt(const std::string& key) const { return ints_.count(key) != 0; }
bool PrefStore::hasFloat(const std::string& key) const { return floats_.count(key) != 0; }
bool PrefStore::hasString(const std::string& key) const { return strings_.count(key) != 0; }

void PrefStore::deleteAll() {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  ints_.clear();
  floats_.clear();
  strings_.clear();
  dirtyInts_.clear();
  dirtyFloats_.clear();
  dirtyStrings_.clear();
  wipe_ = true;
}

bool PrefStore::dirty() const {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  return wipe_ || !dirtyInts_.empty() || !dirtyFloats_.empty() || !dirtyStrings_.empty();
}

size_t PrefStore::pendingCount() const {
  return (wipe_ ? 1 : 0) + dirtyInts_.size() + dirtyFloats_.size() + dirtyStrings_.size();
}

void PrefStore::commit() {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  if (!dirty()) return;
  if (!db_ && !waiting_.empty() && !retryOpen()) {
    if (!failing_)
      Log::error("prefs: could not save to " + pathText(waiting_) + " (it cannot be written); will try again");
    failing_ = true;
    return;
  }
  if (!db_) return;
  int rc = runStatement(begin_);
  auto ok = [&] { return rc == SQLITE_DONE; };
  if (ok() && wipe_) rc = runStatement(clear_);

  auto write = [&](Kind kind, const std::string& key, auto bindValue) {
    if (!ok()) return;
    sqlite3_bind_int(upsert_, 1, kind);
    sqlite3_bind_text(upsert_, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bindValue();
    rc = runStatement(upsert_);
    sqlite3_clear_bindings(upsert_);
  };
  for (const auto& k : dirtyInts_)
    write(kInt, k, [&] { sqlite3_bind_int(upsert_, 3, ints_.at(k)); });
  for (const auto& k : dirtyFloats_)
    write(kFloat, k, [&] { sqlite3_bind_double(upsert_, 3, static_cast<double>(floats_.at(k))); });
  for (const auto& k : dirtyStrings_)
    write(kString, k, [&] {
      const std::string& v = strings_.at(k);
      sqlite3_bind_text(upsert_, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    });
  if (ok()) rc = runStatement(end_);

  if (!ok()) {
    std::string msg = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) runStatement(rollback_);
    if (!failing_)
      Log::error("prefs: could not save to " + pathText(file_) + " (" + msg + "); will try again");
    failing_ = true;
    return;
  }
  dirtyInts_.clear();
  dirtyFloats_.clear();
  dirtyStrings_.clear();
  wipe_ = false;
  ++commits_;
  if (failing_) Log::info("prefs: saving to " + pathText(file_) + " works again");
  failing_ = false;
}

}  // namespace eng
