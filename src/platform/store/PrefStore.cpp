// PrefStore over SQLite.
//
// Sections:
//   helpers          printable keys, storage names, damage and reconnect codes,
//                    moving a damaged file aside, statements and pragmas
//   opening          open, wait for a file another process holds, read-only
//                    reads, retrying, attach (schema, damage checks), loadRows
//   life             adopt what was read, update, close, detach
//   reads, writes    getInt/getFloat/getString, setInt/setFloat/setString, deleteAll
//   commit           dirty, pendingCount, commit (one transaction per frame)
#include "platform/store/PrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <sys/statvfs.h>
#include <algorithm>
#include <bit>
#include <cctype>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>
#include <vector>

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

// What SQLite says about the file itself: only these mean the file is damaged
// (or holds something that is not a store) and is moved aside. Everything else
// (a full disk, a lock, a permission, no file handles left, an I/O error) is a
// passing fault that leaves the file as it is.
bool isDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return true;
    default: return false;
  }
}

// A failing commit that a fresh connection may get past (a shared-memory file
// that could only be opened for reading, a file gone read-only): the store lets
// go of its connection and opens the file again at the next try. A lock or a
// full disk passes by itself and keeps the connection.
bool needsReconnect(int rc) {
  switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM: return true;
    default: return false;
  }
}

// SQLite's message, with what the system said when there was a system call.
std::string errorText(sqlite3* db, int rc) {
  std::string out = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int err = db ? sqlite3_system_errno(db) : 0;
  if (err != 0) out += std::string(": ") + std::strerror(err);
  return out;
}

// Once per process, before SQLite's first use: a connection's page cache
// takes its pages one by one as it needs them (a store is a few pages; the
// default bulk of twenty would be written through at the first read), and its
// small-allocation slots are fewer than the default (all of them are written
// as the connection opens). A setting SQLite refuses (it was started already)
// leaves its default.
void prepareSqlite() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 256, 32);
  });
}

// How often a store that is waiting for its file tries it again, at most.
constexpr std::chrono::milliseconds kRetryEvery{1000};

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

// The file as an SQLite URI: an absolute path with every character that a URI
// gives a meaning to ('?', '#', '%', ...) percent-encoded, so no file name can
// add parameters of its own.
std::string fileUri(const fs::path& file) {
  std::error_code ec;
  fs::path abs = fs::absolute(file, ec);
  if (ec) abs = file;
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : abs.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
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

// Whether a store moved aside reads as a sound store, in a few words: one that
// a fault of an older game moved aside may hold the player's whole progress.
std::string asideState(const fs::path& aside) {
  std::error_code ec;
  const bool logged = fs::exists(withSuffix(aside, "-wal"), ec);
  sqlite3* db = nullptr;
  std::string check, count;
  prepareSqlite();
  int rc = sqlite3_open_v2((fileUri(aside) + (logged ? "?mode=ro" : "?immutable=1")).c_str(), &db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc == SQLITE_OK) rc = pragmaText(db, "PRAGMA quick_check", check);
  if (rc == SQLITE_OK && check == "ok")
    rc = pragmaText(db, "SELECT count(*) FROM (SELECT type, key, value FROM prefs)", count);
  std::string out = rc == SQLITE_OK && check == "ok" ? "it reads as a sound store of " + count + " values"
                                                     : "it does not read as a store";
  sqlite3_close(db);
  return out;
}

// Names the stores moved aside at earlier starts that are still in the folder,
// one line each, at every start: the player's progress may be in one of them.
// It counts as back once the file is gone: renamed back to the store's name
// (it is then opened, or moved aside again if it really is damaged) or deleted.
void remindMovedAside(const fs::path& file) {
  constexpr size_t kNamed = 5;
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string prefix = file.filename().string() + ".damaged-";
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    bool side = false;
    for (const std::string tail : {"-wal", "-journal", "-shm"})
      side = side || (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0);
    if (!side) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (size_t i = 0; i < names.size() && i < kNamed; ++i) {
    const fs::path aside = dir / names[i];
    const bool logged = fs::exists(withSuffix(aside, "-wal"), ec);
    Log::info("prefs: " + pathText(aside) + " was moved aside as damaged at an earlier start and is not in use (" +
              asideState(aside) + "); to take it back, close the game and rename it to " +
              printable(file.filename().string()) + (logged ? " (and its -wal file to match)" : "") +
              ", or delete it to drop it");
  }
  if (names.size() > kNamed)
    Log::info("prefs: and " + std::to_string(names.size() - kNamed) + " more stores moved aside in " + pathText(dir));
}

// Moves a damaged store file aside with the one error line that says so (and
// what happens next), or says it cannot and that the settings stay in memory.
bool setDamagedAside(const fs::path& file, const std::string& why, const char* next) {
  fs::path aside;
  std::string err;
  if (!moveAside(file, aside, err)) {
    Log::error("prefs: " + pathText(file) + " is damaged (" + why + ") and cannot be moved aside (" + err +
               "); settings are kept in memory only");
    return false;
  }
  Log::error("prefs: " + pathText(file) + " is damaged (" + why + "); moved it aside to " + pathText(aside) + " and " +
             next);
  return true;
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
  remindMovedAside(file);
  std::error_code ec;
  fs::file_status st = fs::status(file, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    Log::error("prefs: " + pathText(file) + " is not a file; settings are kept in memory only");
    return false;
  }
  file_ = file;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec || !fs::is_directory(file.parent_path(), ec)) {
      // A read-only home, a file where the folder belongs: the game plays on,
      // and the folder is tried again while it runs.
      wait(file, true);
      Log::error("prefs: cannot make the folder " + pathText(file.parent_path()) + " (" +
                 (ec ? ec.message() : std::string("not a folder")) + "); settings are kept in memory and saved into " +
                 pathText(file) + " once the folder can be made");
      return false;
    }
  }

  Loaded loaded;
  std::string why;
  Outcome got = attach(file, loaded, why);
  bool moved = false;
  if (got == Outcome::Damaged) {
    if (!setDamagedAside(file, why, "starting with an empty store")) return false;
    moved = true;
    loaded = Loaded{};
    got = attach(file, loaded, why);
    if (got == Outcome::Damaged) {
      Log::error("prefs: cannot create a fresh " + pathText(file) + " (" + why + "); settings are kept in memory only");
      return false;
    }
  }
  if (got == Outcome::Ok) {
    const size_t found = loaded.size();
    adopt(loaded);
    Log::info("prefs: opened " + pathText(file) + " with " + std::to_string(found) + " values");
    return true;
  }

  // A passing fault (full disk, lock, permission, no file handles, read-only):
  // the file stays as it is. Its values are read when they can be, changes are
  // kept in memory and the file is tried again while the game runs.
  bool read = got == Outcome::ReadOnly;
  if (!read) read = readOnly(file, loaded);
  const bool exists = fs::exists(file, ec);
  const size_t found = loaded.size();
  if (read) adopt(loaded);
  wait(file, !read);
  struct statvfs vfs {};
  const bool frozen =
      statvfs(file.parent_path().empty() ? "." : file.parent_path().c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY);
  if (frozen) why = "the file system is read-only";
  std::string values = !exists ? "it does not exist yet"
                       : read  ? "its " + std::to_string(found) + " values are read"
                               : "its values cannot be read yet";
  Log::error("prefs: cannot " + std::string(got == Outcome::ReadOnly || frozen ? "write " : "open ") + pathText(file) +
             " (" + why + "); " + (moved ? "" : "nothing was moved: ") + values +
             ", the changes of this run are kept in memory and saved into it once it can be opened");
  return false;
}

void PrefStore::wait(const fs::path& file, bool unread) {
  waiting_ = file;
  unread_ = unread;
  failing_ = true;  // its line is out
  nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
}

// Reads the file through a connection that writes nothing. On a read-only file
// system with no write-ahead log beside the file, nothing can change it: it is
// read as immutable (no locks, no shared-memory file, which could not be made
// there). Elsewhere mode=ro comes first, as it also sees the commits still in
// the log; immutable after all when that fails and no log holds commits it
// would miss.
bool PrefStore::readOnly(const fs::path& file, Loaded& out) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;  // nothing to read: an empty store
  const fs::path wal = withSuffix(file, "-wal");
  const bool logged = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0;
  struct statvfs vfs {};
  const bool frozen = statvfs(file.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) && !logged;
  const std::string uri = fileUri(file);
  std::vector<std::string> tries;
  if (frozen) tries.push_back(uri + "?immutable=1");
  tries.push_back(uri + "?mode=ro");
  if (!frozen && !logged) tries.push_back(uri + "?immutable=1");
  prepareSqlite();
  for (const std::string& u : tries) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(u.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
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
  const fs::path file = waiting_;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) return false;
  }
  // Cheap checks first: while a permission is missing, the file is not opened.
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (access(dir.c_str(), W_OK) != 0) return false;
  for (const fs::path& p : {file, withSuffix(file, "-wal"), withSuffix(file, "-shm")})
    if (fs::exists(p, ec) && access(p.c_str(), R_OK | W_OK) != 0) return false;

  Loaded fresh;
  std::string why;
  Outcome got = attach(file, fresh, why);
  if (got == Outcome::Damaged) {
    // It can be read now and turns out damaged: moved aside as at start, and
    // the changes of this run go into a fresh store.
    if (!setDamagedAside(file, why, "saving the changes of this run into a fresh store")) {
      waiting_.clear();
      return false;
    }
    unread_ = false;
    fresh = Loaded{};
    got = attach(file, fresh, why);
  }
  if (got == Outcome::Ok) {
    const size_t found = fresh.size();
    const size_t changes = pendingCount();
    adopt(fresh);
    Log::info("prefs: " + pathText(file) + " can be opened now; " +
              (unread_ ? "its " + std::to_string(found) + " values are read, " : std::string()) + "saving the " +
              std::to_string(changes) + " changes of this run into it");
    waiting_.clear();
    unread_ = false;
    failing_ = false;
    return true;
  }
  if (unread_) {
    // Still not writable, but perhaps readable by now: its values become the
    // base under this run's changes.
    Loaded ro;
    bool read = got == Outcome::ReadOnly;
    if (read) ro = std::move(fresh);
    else read = readOnly(file, ro);
    if (read) {
      const size_t found = ro.size();
      adopt(ro);
      unread_ = false;
      Log::info("prefs: the " + std::to_string(found) + " values of " + pathText(file) +
                " can be read now; changes are still kept in memory");
    }
  }
  return false;
}

PrefStore::Outcome PrefStore::attach(const fs::path& file, Loaded& out, std::string& why) {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  auto letGo = [&] {
    for (sqlite3_stmt** s : {&begin_, &end_, &rollback_, &upsert_, &clear_, &select}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    sqlite3_close(db);
  };
  // Any failure: note why, let go of what was opened, and tell the caller
  // whether the file itself is to blame. Only what SQLite reports about the
  // file's contents is (and a file whose tables are not a store's).
  auto fail = [&](int code, const std::string& reason, bool foreign = false) {
    why = reason.empty() ? errorText(db, code) : reason;
    letGo();
    out = Loaded{};
    if (isDamage(code) || (foreign && (code & 0xff) == SQLITE_ERROR)) return Outcome::Damaged;
    return Outcome::Failed;
  };
  auto prepare = [&](const char* sql, sqlite3_stmt** s) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, s, nullptr);
  };
  // Loads every row; a read error on the way ends the loop and comes back here.
  auto load = [&]() -> int {
    loadRows(select, file, out);
    int r = sqlite3_finalize(select);
    select = nullptr;
    return r;
  };

  prepareSqlite();
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  if (sqlite3_db_readonly(db, "main") == 1) {
    // Nobody may write it here: read what it holds, then let go of it.
    rc = prepare("SELECT type, key, value FROM prefs", &select);
    if (rc == SQLITE_OK) rc = load();
    if (rc != SQLITE_OK) return fail(rc, "");
    why = "it is read-only";
    letGo();
    return Outcome::ReadOnly;
  }

  // Nothing is written before the file is known to be ours, so a damaged or
  // foreign file is moved aside exactly as it was found.
  std::string check;
  rc = pragmaText(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc, "");
  if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + printable(check));

  std::string tables;
  rc = pragmaText(db, "SELECT count(*) FROM sqlite_master", tables);
  if (rc != SQLITE_OK) return fail(rc, "");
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
    if (rc != SQLITE_OK) return fail(rc, std::string("not a preference store: ") + sqlite3_errmsg(db), true);
  }

  std::string mode;
  rc = pragmaText(db, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return fail(rc, "");
  // Without a write-ahead log (a file system that cannot share memory), a
  // rollback journal with full syncs keeps the same promise, more slowly.
  const bool wal = mode == "wal";
  if (!wal) Log::info("prefs: " + pathText(file) + " cannot use a write-ahead log (" + mode + "); using full syncs");
  std::string ignored;
  rc = pragmaText(db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", ignored);
  if (rc != SQLITE_OK) return fail(rc, "");

  if (fresh) {
    rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = prepareAll();
    if (rc != SQLITE_OK) return fail(rc, "");
  }

  rc = load();
  if (rc != SQLITE_OK) return fail(rc, "");
  // It reads; make sure it takes a write too before it counts as open (a
  // shared-memory file this user may only read lets a connection read and
  // refuses every write). Another program writing just now is no fault: the
  // commits wait for it.
  rc = runStatement(begin_);
  if (rc == SQLITE_DONE) {
    runStatement(rollback_);
  } else if ((rc & 0xff) == SQLITE_READONLY) {
    why = errorText(db, rc);
    letGo();
    return Outcome::ReadOnly;
  }
  db_ = db;
  return Outcome::Ok;
}

// Reads every row; a row whose key or value has the wrong type is skipped with
// an error line. A read error stops the loop (the caller sees it on finalize).
void PrefStore::loadRows(sqlite3_stmt* select, const fs::path& file, Loaded& out) {
  auto skip = [&](const std::string& what) { Log::error("prefs: " + pathText(file) + ": skipped " + what); };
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

bool PrefStore::waiting() const {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  return !waiting_.empty();
}

void PrefStore::update() {
  std::lock_guard<std::recursive_mutex> lock(mu_);
  // While the file cannot be opened, or saving fails, the next try waits a
  // while instead of costing every frame a round on the disk.
  const bool forFile = !db_ && !waiting_.empty();
  if (forFile || failing_) {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextTry_) return;
    nextTry_ = now + kRetryEvery;
    if (forFile && !retryOpen()) return;
  }
  if (dirty()) commit();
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
  // Waiting for the file: its line went out when it was opened.
  if (!db_ && (waiting_.empty() || !retryOpen())) return;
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
  for (const auto& k : dirtyInts_) write(kInt, k, [&] { sqlite3_bind_int(upsert_, 3, ints_.at(k)); });
  for (const auto& k : dirtyFloats_)
    write(kFloat, k, [&] { sqlite3_bind_double(upsert_, 3, static_cast<double>(floats_.at(k))); });
  for (const auto& k : dirtyStrings_)
    write(kString, k, [&] {
      const std::string& v = strings_.at(k);
      sqlite3_bind_text(upsert_, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    });
  if (ok()) rc = runStatement(end_);

  if (!ok()) {
    std::string msg = errorText(db_, rc);
    if (!sqlite3_get_autocommit(db_)) runStatement(rollback_);
    if (!failing_) Log::error("prefs: could not save to " + pathText(file_) + " (" + msg + "); will try again");
    if (needsReconnect(rc)) {
      // A new connection may get past it: let go and open the file again at
      // the next try, with this run's changes kept.
      detach();
      waiting_ = file_;
      unread_ = false;
    }
    failing_ = true;
    nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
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
