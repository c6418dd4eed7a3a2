// The store facing bad files: damaged or foreign files, bad rows, paths it
// cannot use, and a file another program keeps locked.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <functional>
#include <ostream>
#include <set>

#include "platform/store/PrefStore.h"
#include "platform/store/StoreTestDir.h"

namespace eng {
namespace {

using test::LogWatch;
using test::readBytes;
using test::StoreDir;
using test::writeBytes;

// Runs SQL on the file through a connection of its own.
void runSql(const std::filesystem::path& file, const char* sql) {
  // ASSERT_EQ leaves only this helper when it fails, so a test that calls runSql goes on after a
  // failed open.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  // sqlite3_exec runs the statements in order and stops at the first that fails. On failure it
  // hands over a message that must be released with sqlite3_free, which accepts null when there
  // was no error.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// Pseudo-random bytes that depend only on n and seed, so a test can build the expected contents
// again instead of keeping them. Each step wraps at 32 bits and yields bits 16 to 23 of the new
// state: seed 1 becomes 1103527590, whose first byte is 0xC6.
std::string garbage(size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  return s;
}

// One way to spoil the store's file. make must leave a file at the path it gets, because the test
// reads that file before the store opens it; name becomes the suffix of the test's name.
struct DamagedCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
};
// gtest finds this by argument-dependent lookup and prints the case's name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public testing::TestWithParam<DamagedCase> {};

// Opening must succeed despite the damage: the old file moves aside unchanged, one error is
// logged, and the new store is empty and can be saved and opened again.
TEST_P(DamagedFile, IsMovedAsideAndTheStoreStartsEmptyAndSaves) {
  StoreDir dir;
  GetParam().make(dir.file());
  // Taken before open, which moves the file away from this path.
  const std::string before = readBytes(dir.file());
  {
    LogWatch log;
    PrefStore s;
    ASSERT_TRUE(s.open(dir.file()));
    EXPECT_EQ(log.errors("is damaged"), 1);
    auto aside = dir.filesStartingWith("prefs.db.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    // Compared with EXPECT_TRUE so that a failure prints the message and not thousands of binary
    // bytes.
    EXPECT_TRUE(readBytes(aside[0]) == before) << "the file moved aside differs from the damaged one";
    EXPECT_FALSE(s.hasInt("level1"));
    EXPECT_FALSE(s.hasString("player"));
    // No commit or close follows, so the value reaches the file only if the destructor saves it at
    // the end of this scope.
    s.setInt("level1", 1);
  }
  LogWatch log;
  PrefStore s;
  ASSERT_TRUE(s.open(dir.file()));
  // The file that took the damaged one's place opens without an error, so nothing is moved aside a
  // second time.
  EXPECT_EQ(log.errors(), 0);
  EXPECT_EQ(s.getInt("level1"), 1);
}

// The last argument names each test after its case; gtest needs those names to be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile,
                         testing::Values(DamagedCase{"Garbage", [](const auto& f) { writeBytes(f, garbage(4096, 7)); }},
                                         DamagedCase{"ForeignDatabase",
                                                     [](const auto& f) {
                                                       // This is a sound SQLite file and even has a table
                                                       // called prefs. Only the columns differ from the
                                                       // store's, so being able to open the database is not
                                                       // enough to accept it.
                                                       runSql(f, "CREATE TABLE prefs(x); INSERT INTO prefs VALUES(1);");
                                                     }},
                                         DamagedCase{"TruncatedStore",
                                                     [](const auto& f) {
                                                       {
                                                         // The store lives in a scope of its own so that it
                                                         // has saved and closed before the file is read and
                                                         // cut.
                                                         PrefStore s;
                                                         ASSERT_TRUE(s.open(f));
                                                         // The loop index is also the seed, so the values
                                                         // differ; 2000 values of 40 bytes make 80,000 bytes
                                                         // and spread over many pages.
                                                         for (int i = 0; i < 2000; ++i)
                                                           s.setString("player" + std::to_string(i), garbage(40, i));
                                                       }
                                                       std::string bytes = readBytes(f);
                                                       // Makes sure the values are in the main file; a
                                                       // nearly empty file cut in half would be a different
                                                       // case.
                                                       ASSERT_GT(bytes.size(), 20000u);
                                                       // The first half keeps the SQLite header, so the
                                                       // file still looks like a database but its later
                                                       // pages are gone.
                                                       writeBytes(f, bytes.substr(0, bytes.size() / 2));
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Damages the same path twice and expects two files aside, so the second must get a name that is
// not yet taken.
TEST(PrefStoreFile, SecondDamageDoesNotOverwriteTheFirst) {
  StoreDir dir;
  // The round is the seed, which gives each damaged file its own contents. The store closes at the
  // end of a round, before the next one writes garbage over the file it made.
  for (unsigned round = 1; round <= 2; ++round) {
    writeBytes(dir.file(), garbage(1000, round));
    PrefStore s;
    ASSERT_TRUE(s.open(dir.file()));
  }
  auto aside = dir.filesStartingWith("prefs.db.damaged-");
  ASSERT_EQ(aside.size(), 2u);
  // A set, because directory iteration has no fixed order and either file may come first.
  std::set<std::string> contents{readBytes(aside[0]), readBytes(aside[1])};
  EXPECT_TRUE(contents == (std::set<std::string>{garbage(1000, 1), garbage(1000, 2)}));
}

// Adds rows behind the store's back. A bad row costs only itself: the open succeeds, the good rows
// load, and the bad ones stay in the file until a good value replaces them.
TEST(PrefStoreFile, BadRowsAreSkippedWithAnErrorAndGoodOnesLoad) {
  StoreDir dir;
  {
    PrefStore s;
    ASSERT_TRUE(s.open(dir.file()));
    s.setInt("level2", 1);
    s.setString("player", "Ana");
  }
  // The first column is the kind: 0 is read as int, 1 as float, 2 as string. Eight rows are bad:
  // text, 5000000000 (above the int limit of 2147483647) and 1.5 as ints, a blob as float, a
  // number as string, kinds 9 and 'x', and a key that is a blob. The ninth, 'whole', is good.
  runSql(dir.file(),
         "INSERT INTO prefs VALUES(0, 'text', 'abc');"
         "INSERT INTO prefs VALUES(0, 'huge', 5000000000);"
         "INSERT INTO prefs VALUES(0, 'real', 1.5);"
         "INSERT INTO prefs VALUES(1, 'blob', x'00');"
         "INSERT INTO prefs VALUES(2, 'number', 5);"
         "INSERT INTO prefs VALUES(9, 'unknown', 1);"
         "INSERT INTO prefs VALUES('x', 'kind', 1);"
         "INSERT INTO prefs VALUES(0, x'01', 1);"
         "INSERT INTO prefs VALUES(1, 'whole', 3);");
  {
    LogWatch log;
    PrefStore s;
    ASSERT_TRUE(s.open(dir.file()));
    EXPECT_EQ(log.errors("skipped"), 8);
    // The same count without a filter shows that nothing but the skipped rows was reported.
    EXPECT_EQ(log.errors(), 8);
    EXPECT_EQ(s.getInt("level2"), 1);
    EXPECT_EQ(s.getString("player"), "Ana");
    EXPECT_EQ(s.getFloat("whole"), 3.f);  // a whole number is a fine float
    for (const char* k : {"text", "huge", "real"}) EXPECT_FALSE(s.hasInt(k)) << k;
    EXPECT_FALSE(s.hasFloat("blob"));
    EXPECT_FALSE(s.hasString("number"));
    // Saved by the destructor under the same kind and key as the bad row, which leaves 8 - 1 = 7
    // bad rows for the next open.
    s.setInt("text", 4);  // a good value replaces the bad row
  }
  LogWatch log;
  PrefStore s;
  ASSERT_TRUE(s.open(dir.file()));
  EXPECT_EQ(log.errors("skipped"), 7);
  EXPECT_EQ(s.getInt("text"), 4);
}

// A failed open must lose nothing: values set before and after it stay readable and pending, and
// the first open that works takes them to its file.
TEST(PrefStoreFile, UnusablePathKeepsTheStoreInMemoryAndALaterFileGetsItsChanges) {
  StoreDir dir;
  // "plain" is a file, so no prefs.db can be made below it, and folder.db is a folder where a file
  // is needed.
  writeBytes(dir.path() / "plain", "a file, not a folder");
  std::filesystem::create_directories(dir.path() / "folder.db");
  PrefStore s;
  // Set before any open; it has to outlast both failed opens and still be written at the end.
  s.setInt("Sound", 1);
  for (const auto& bad : {dir.path() / "plain" / "prefs.db", dir.path() / "folder.db"}) {
    LogWatch log;
    EXPECT_FALSE(s.open(bad)) << bad;
    EXPECT_EQ(log.errors("kept in memory"), 1) << bad;
  }
  // Neither obstacle may be treated as a damaged store and moved or overwritten.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder.db"));
  EXPECT_EQ(readBytes(dir.path() / "plain"), "a file, not a folder");
  s.setInt("level2", 1);
  // With no file to write to, commit counts nothing and leaves the store dirty; clearing the flag
  // here would lose the changes at the later open.
  s.commit();
  EXPECT_EQ(s.commits(), 0u);
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(s.getInt("Sound"), 1);

  ASSERT_TRUE(s.open(dir.file()));
  s.close();
  PrefStore again;
  ASSERT_TRUE(again.open(dir.file()));
  EXPECT_EQ(again.getInt("Sound"), 1);
  EXPECT_EQ(again.getInt("level2"), 1);
}

TEST(PrefStoreFile, LockedFileFailsTheCommitOnceAndTheNextOneRetries) {
  StoreDir dir;
  PrefStore s;
  // Opened before the lock is taken, so here only the commits meet it.
  ASSERT_TRUE(s.open(dir.file()));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dir.file().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without writing anything, and holds it until the
  // ROLLBACK below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  LogWatch log;
  s.setInt("coins", 5000);
  s.commit();
  // A second change joins the first, so the later commit has two to write.
  s.setInt("Bus1", 1);
  s.commit();
  EXPECT_EQ(s.commits(), 0u);
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(log.errors("could not save"), 1);  // one line, not one a frame

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // One commit saves both waiting changes, so the count goes from 0 to 1, and the recovery is
  // logged as information rather than as an error.
  s.commit();
  EXPECT_EQ(s.commits(), 1u);
  EXPECT_FALSE(s.dirty());
  EXPECT_TRUE(log.info("works again"));
  s.close();
  PrefStore again;
  ASSERT_TRUE(again.open(dir.file()));
  EXPECT_EQ(again.getInt("coins"), 5000);
  EXPECT_EQ(again.getInt("Bus1"), 1);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A store it cannot write is still read, changes wait in memory, the failure
// is reported once (when it is opened) and saving works as soon as the file
// can be written: a
// folder nobody may write (checked as an unprivileged user, in a child), and a
// lock another program holds on a file with a rollback journal.
TEST(PrefStoreFile, UnwritableStoreIsReadAndSavesOnceItCanBeWritten) {
  // exclusive matters only when readOnlyFolder is false.
  struct Case {
    const char* what;
    bool readOnlyFolder;  // else: locked in rollback-journal mode
    bool exclusive;
  } cases[] = {
      {"read-only folder", true, false},
      {"reserved lock, rollback journal", false, false},
      {"exclusive lock, rollback journal", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreDir dir;
    {
      PrefStore first;
      ASSERT_TRUE(first.open(dir.file()));
      first.setInt("coins", 4242);
      first.close();
    }
    if (c.readOnlyFolder) {
      if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
      // Root owns both, so the user the child becomes can enter the folder and read the file but
      // can neither write it nor create the files SQLite needs beside it.
      chmod(dir.path().c_str(), 0755);
      chmod(dir.file().c_str(), 0644);
      // Two pipes keep the processes in step: the child reports that its read-only checks are
      // done, then waits until the parent has changed the permissions.
      int toChild[2], toParent[2];
      ASSERT_EQ(pipe(toChild), 0);
      ASSERT_EQ(pipe(toParent), 0);
      const pid_t pid = fork();
      if (pid == 0) {
        // The group has to go first, because after setuid the process no longer has the right to
        // change it.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
        // gtest results recorded in the child would never reach the parent, so each failed check
        // sets a bit of the exit status. A status of 6, for example, is 2 + 4: the value was not
        // read, and the log or the dirty flag was wrong.
        int fails = 0;
        LogWatch log;
        PrefStore s;
        if (s.open(dir.file())) fails |= 1;         // cannot be written
        if (s.getInt("coins") != 4242) fails |= 2;  // but it is read
        s.setInt("bus", 3);
        s.commit();
        s.commit();
        if (log.errors("prefs:") != 1 || log.errors("nothing was moved") != 1 || !s.dirty()) fails |= 4;
        char go = 0;
        if (write(toParent[1], "a", 1) != 1 || read(toChild[0], &go, 1) != 1) fails |= 8;
        s.commit();  // the folder can be written now
        if (s.dirty() || s.commits() != 1) fails |= 16;
        s.close();
        // _exit runs no destructors, so the child's copy of dir does not delete the folder the
        // parent still uses. For the same reason the store is closed by hand first.
        _exit(fails);
      }
      char ready = 0;
      ASSERT_EQ(read(toParent[0], &ready, 1), 1);
      chmod(dir.path().c_str(), 0777);
      chmod(dir.file().c_str(), 0666);
      ASSERT_EQ(write(toChild[1], "b", 1), 1);
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks, as bits";
      for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
    } else {
      // In rollback-journal mode an exclusive lock shuts out ordinary readers too, while the lock
      // of BEGIN IMMEDIATE stops only writers.
      runSql(dir.file(), "PRAGMA journal_mode=DELETE");
      sqlite3* other = nullptr;
      ASSERT_EQ(sqlite3_open(dir.file().c_str(), &other), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(other, c.exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                SQLITE_OK);
      LogWatch log;
      PrefStore s;
      EXPECT_FALSE(s.open(dir.file()));
      // The default of -1 tells a value that was not read from one that was.
      EXPECT_EQ(s.getInt("coins", -1), 4242) << "read while another program holds the lock";
      s.setInt("bus", 3);
      s.commit();
      s.commit();
      EXPECT_EQ(log.errors("prefs:"), 1) << "one line, at open, and none for the commits that wait";
      EXPECT_EQ(log.errors("nothing was moved"), 1);
      EXPECT_TRUE(s.dirty());
      ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(other);
      s.commit();
      EXPECT_FALSE(s.dirty());
      EXPECT_EQ(s.getInt("coins"), 4242) << "the file's values come in once it can be read";
      s.close();
    }
    // Both ways end here: a fresh store must find the old value and the one that had to wait.
    PrefStore again;
    ASSERT_TRUE(again.open(dir.file()));
    EXPECT_EQ(again.getInt("coins"), 4242);
    EXPECT_EQ(again.getInt("bus"), 3) << "the change of the run was saved";
  }
}

}  // namespace
}  // namespace eng
