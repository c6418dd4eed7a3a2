// PrefStore: everything the game remembers between runs. A flat map from
// case-sensitive string keys to ints, floats and strings; an int, a float and a
// string under the same key name are three separate values.
//
// Reads come from memory and writes are visible at once. Changes are saved to
// an SQLite file (write-ahead log, synchronous=NORMAL) in one transaction when
// commit() runs, so a program killed at any moment reopens with every value of
// the last commit that completed. A file that SQLite reports as damaged (not a
// database, corrupt, failing its integrity check) or that holds other tables
// is moved aside with an error line and the store starts empty with a fresh
// file; a store moved aside is named in the log at every start while it is
// still in the folder. Any other fault (a full disk, a lock, a permission, no
// file handles left, a read-only file system, a folder that cannot be made)
// leaves the file as it is: the game plays on the values read from it (when
// they can be read), keeps its changes in memory, and update() tries the file
// again while it runs, laying the changes of the run over the values of the
// file once it opens. Nothing here crashes on a bad file or a bad row.
//
// It does not: share values between processes while running, version or
// migrate values, or flush on its own (the owner calls commit()).
//
// The runtime creates one, owns it for the whole run, opens it on the user's
// data folder and binds it to Prefs. It calls update() at the end of each
// frame, and commit() at pause, focus loss and quit. Tests and tools
// create their own. Used from the main thread; the one other caller is the
// stop-signal watchdog, which may commit while the main thread is stuck, so
// changes and commits take a lock.
#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefStore {
 public:
  PrefStore();   // in memory, no file until open()
  ~PrefStore();  // commits pending changes and closes the file
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Opens (creating it and its folder when missing) the store file and loads
  // it; a file already open is committed and closed first. Changes not yet
  // committed are kept and saved into the new file. A damaged file is renamed
  // to <file>.damaged-<date>-<time>[-n], and the store starts empty on a fresh
  // file. Answers false, with one error line that says what went wrong, when
  // the file cannot be opened for writing: the file is left where it is, its
  // values are read when they can be (read-only, or as an unchanging file on a
  // read-only file system), changes are kept in memory, and update() and
  // commit() try the file again, quietly, until it opens.
  bool open(const std::filesystem::path& file);
  // Waiting for its file (see open()); values and changes are in memory.
  bool waiting() const;
  void close();  // commit, then close the file; values stay readable
  bool isOpen() const { return db_ != nullptr; }
  const std::filesystem::path& file() const { return file_; }

  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0.f) const;
  std::string getString(const std::string& key, const std::string& def = "") const;
  void setInt(const std::string& key, int v);
  void setFloat(const std::string& key, float v);  // NaN is refused with an error line
  void setString(const std::string& key, const std::string& v);
  bool hasInt(const std::string& key) const;
  bool hasFloat(const std::string& key) const;
  bool hasString(const std::string& key) const;

  // A fresh install: empties memory now and the file at the next commit.
  void deleteAll();
  // True when something changed since the last successful commit. Writing a
  // value a key already holds is not a change.
  bool dirty() const;
  // Saves every change since the last commit in one transaction; does nothing
  // when clean. Without a file, or when saving fails (the file is busy, the
  // disk is full), the changes stay pending and the next commit tries again.
  void commit();
  size_t commits() const { return commits_; }  // transactions actually written
  // Once a frame: commits when something changed. While it waits for its
  // file, or saving fails, it tries again at most once a second.
  void update();

 private:
  struct Loaded;
  enum class Outcome { Ok, Damaged, Failed, ReadOnly };
  Outcome attach(const std::filesystem::path& file, Loaded& out, std::string& why);
  void loadRows(sqlite3_stmt* select, const std::filesystem::path& file, Loaded& out);
  void adopt(Loaded& loaded);
  void detach();
  bool readOnly(const std::filesystem::path& file, Loaded& out);
  void wait(const std::filesystem::path& file, bool unread);
  bool retryOpen();
  size_t pendingCount() const;

  std::unordered_map<std::string, int> ints_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, std::string> strings_;
  // Keys changed since the last commit, per type.
  std::unordered_set<std::string> dirtyInts_, dirtyFloats_, dirtyStrings_;
  bool wipe_ = false;  // deleteAll() not yet committed

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* end_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  size_t commits_ = 0;
  bool failing_ = false;  // the last commit failed (its error line is out)
  mutable std::recursive_mutex mu_;
  std::filesystem::path waiting_;  // a file that could not be opened yet
  bool unread_ = false;            // ... nor read
  std::chrono::steady_clock::time_point nextTry_;
};

}  // namespace eng
