// The store under passing faults: the file is never moved aside for them, the
// game plays on a store in memory (on the file's values when they can be
// read), and once the fault is gone the changes of the run are laid over the
// file's values and saved, so the next start has every value back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/FaultChild.h"
#include "platform/store/PrefStore.h"
#include "platform/store/StoreTestDir.h"

namespace eng {
namespace {

using test::FaultChild;
using test::LimitFault;
using test::LogWatch;
using test::readBytes;
using test::StoreDir;
using test::writeBytes;

// The progress saved before the fault, and what the run changes during it.
void seed(const std::filesystem::path& file) {
  PrefStore s;
  ASSERT_TRUE(s.open(file));
  s.setInt("level5", 1);
  s.setInt("NewLevel4", 1);
  s.setInt("coins", 5000);
  s.setInt("TotalCoins", 300);
  s.setFloat("Music", 0.5f);
  s.setString("player", "Bo");
}
void playDuringTheFault(PrefStore& s) {
  s.setInt("coins", 900);
  s.setInt("Bus1", 1);
  s.setString("player", "Ana");
}
// The file's values under the changes of the run; a bit set of what is wrong.
int mergedWrong(const PrefStore& s) {
  int wrong = 0;
  if (s.getInt("level5") != 1 || s.getInt("NewLevel4") != 1 || s.getInt("TotalCoins") != 300) wrong |= 1;
  if (s.getFloat("Music") != 0.5f) wrong |= 2;
  if (s.getInt("coins") != 900 || s.getInt("Bus1") != 1 || s.getString("player") != "Ana") wrong |= 4;
  return wrong;
}
bool seedRead(const PrefStore& s) {
  return s.getInt("level5") == 1 && s.getInt("coins") == 5000 && s.getString("player") == "Bo";
}

// The start after the fault: the store opens cleanly with every value.
void expectEveryValueBack(const StoreDir& dir) {
  LogWatch log;
  PrefStore again;
  ASSERT_TRUE(again.open(dir.file()));
  EXPECT_EQ(log.errors(), 0);
  EXPECT_EQ(mergedWrong(again), 0) << "wrong values, as bits";
  EXPECT_TRUE(dir.filesStartingWith("prefs.db.damaged").empty());
}

// Checks of the player's run, as bits of its exit status.
enum : int {
  kOpened = 1,         // open() answered true under the fault
  kLines = 2,          // not exactly one error line, saying nothing was moved
  kNotRead = 4,        // the file's values were not read though they can be
  kSavedEarly = 8,     // the changes left memory during the fault, or more lines
  kNotSaved = 16,      // the changes were not saved once the fault was gone
  kNotMerged = 32,     // the file's values and the run's changes did not meet
  kNoNews = 64,        // no line that the file opens now
  kCannotLeave = 128,  // the player could not be made
};

struct PassingFault {
  const char* name;
  // As root, before the player's run: changes the files.
  std::function<void(const StoreDir&)> make;
  // In the player's process: a limit of its own, ended by the process itself.
  std::function<std::unique_ptr<LimitFault>()> limit;
  // As root, while the player's run waits: ends the fault.
  std::function<void(const StoreDir&)> end;
  bool readable;  // its values can be read while the fault lasts
};
void PrintTo(const PassingFault& c, std::ostream* os) { *os << c.name; }

class PassingFaultTest : public testing::TestWithParam<PassingFault> {};

TEST_P(PassingFaultTest, LeavesTheFileAndSavesTheRunOnceItIsGone) {
  if (getuid() != 0) GTEST_SKIP() << "needs root, to play as an unprivileged user and give files to another";
  const PassingFault& c = GetParam();
  StoreDir dir;
  seed(dir.file());
  test::giveToPlayer(dir.path());
  if (c.make) c.make(dir);
  const std::string before = readBytes(dir.file());

  FaultChild player([&](FaultChild& self) {
    Log::setEcho(false);
    if (!test::becomePlayer()) return int{kCannotLeave};
    std::unique_ptr<LimitFault> limit = c.limit ? c.limit() : nullptr;
    if (limit && !limit->ok()) return test::kCannotMakeFault;
    int fails = 0;
    LogWatch log;
    PrefStore s;
    if (s.open(dir.file())) fails |= kOpened;
    if (log.errors() != 1 || log.errors("nothing was moved") != 1) fails |= kLines;
    if (c.readable && !seedRead(s)) fails |= kNotRead;
    playDuringTheFault(s);
    s.commit();
    s.update();
    s.commit();
    if (!s.dirty() || !s.waiting() || log.errors() != 1) fails |= kSavedEarly;
    self.pause();  // the test looks at the files and ends a fault of the folder
    if (limit) limit->end();
    s.commit();
    if (s.dirty() || s.waiting() || s.commits() != 1) fails |= kNotSaved;
    if (mergedWrong(s) != 0) fails |= kNotMerged;
    if (!log.info("can be opened now") || log.errors() != 1) fails |= kNoNews;
    return fails;
  });
  ASSERT_TRUE(player.paused()) << "the player's run ended early, status " << player.finish();
  EXPECT_TRUE(readBytes(dir.file()) == before) << "the store file changed during the fault";
  EXPECT_TRUE(dir.filesStartingWith("prefs.db.damaged").empty()) << "a file was moved aside";
  if (c.end) c.end(dir);
  player.resume();
  const int status = player.finish();
  if (status == test::kCannotMakeFault) GTEST_SKIP() << "this fault cannot be made here";
  EXPECT_EQ(status, 0) << "failed checks of the player's run, as bits (see the enum above)";
  expectEveryValueBack(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PassingFaultTest,
    testing::Values(
        // The shared-memory file cannot grow (the disk is full): the same
        // failure as on a full disk, made with a file size limit of a page.
        PassingFault{"FullDiskAtStart", nullptr,
                     [] {
                       signal(SIGXFSZ, SIG_IGN);
                       return std::make_unique<LimitFault>(RLIMIT_FSIZE, 4096);
                     },
                     nullptr, true},
        PassingFault{"Mode000", [](const StoreDir& d) { chmod(d.file().c_str(), 0); }, nullptr,
                     [](const StoreDir& d) { chmod(d.file().c_str(), 0600); }, false},
        PassingFault{"Mode200", [](const StoreDir& d) { chmod(d.file().c_str(), 0200); }, nullptr,
                     [](const StoreDir& d) { chmod(d.file().c_str(), 0600); }, false},
        // Left by a run of the game under another user: the player may read
        // it, not write it.
        PassingFault{
            "ForeignShm",
            [](const StoreDir& d) {
              const auto shm = std::filesystem::path(d.file().string() + "-shm");
              writeBytes(shm, std::string(32768, '\0'));
              test::giveTo(shm, 0, 0);
              chmod(shm.c_str(), 0644);
            },
            nullptr,
            [](const StoreDir& d) { test::giveTo(d.file().string() + "-shm", test::kPlayerUid, test::kPlayerGid); },
            true},
        // Read-only to the player: opened read-only, its values are read.
        PassingFault{"FileOfAnotherUser",
                     [](const StoreDir& d) {
                       test::giveTo(d.file(), 0, 0);
                       chmod(d.file().c_str(), 0644);
                     },
                     nullptr, [](const StoreDir& d) { test::giveTo(d.file(), test::kPlayerUid, test::kPlayerGid); },
                     true},
        PassingFault{"FewFileHandles", nullptr,
                     [] { return std::make_unique<LimitFault>(RLIMIT_NOFILE, test::lowestFreeFd()); }, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The disk fills up during play: the save fails with one line, the changes
// stay in memory, and the first save once there is room again writes them all.
TEST(PrefStoreFault, FullDiskDuringPlayIsSavedOnceThereIsRoom) {
  StoreDir dir;
  seed(dir.file());
  const std::string big(64 * 1024, 'b');  // more than the log has room for
  FaultChild run([&](FaultChild&) {
    Log::setEcho(false);
    int fails = 0;
    PrefStore s;
    if (!s.open(dir.file())) return 1;
    s.setInt("level6", 1);
    s.commit();
    signal(SIGXFSZ, SIG_IGN);
    std::error_code ec;
    LimitFault full(RLIMIT_FSIZE, std::filesystem::file_size(dir.file().string() + "-wal", ec));
    if (!full.ok()) return test::kCannotMakeFault;
    LogWatch log;
    playDuringTheFault(s);
    s.setString("big", big);
    s.commit();
    s.update();
    s.commit();
    if (!s.dirty() || s.commits() != 1 || log.errors() != 1 || log.errors("could not save") != 1) fails |= 2;
    full.end();
    s.commit();
    if (s.dirty() || s.commits() != 2) fails |= 4;
    if (mergedWrong(s) != 0 || s.getString("big") != big || s.getInt("level6") != 1) fails |= 8;
    return fails;
  });
  const int status = run.finish();
  if (status == test::kCannotMakeFault) GTEST_SKIP() << "a file size limit cannot be set here";
  EXPECT_EQ(status, 0) << "failed checks, as bits";
  expectEveryValueBack(dir);
  PrefStore again;
  ASSERT_TRUE(again.open(dir.file()));
  EXPECT_EQ(again.getString("big"), big);
  EXPECT_EQ(again.getInt("level6"), 1);
}

// A file that could not be read at start and turns out damaged once it can:
// it is moved aside then, and the changes of the run go into a fresh store.
TEST(PrefStoreFault, UnreadableFileFoundDamagedLaterIsMovedAsideThen) {
  if (getuid() != 0) GTEST_SKIP() << "needs root, to play as an unprivileged user";
  StoreDir dir;
  const std::string garbage(3000, 'g');
  writeBytes(dir.file(), garbage);
  test::giveToPlayer(dir.path());
  chmod(dir.file().c_str(), 0);
  FaultChild player([&](FaultChild& self) {
    Log::setEcho(false);
    if (!test::becomePlayer()) return int{kCannotLeave};
    int fails = 0;
    LogWatch log;
    PrefStore s;
    if (s.open(dir.file()) || log.errors("nothing was moved") != 1) fails |= 1;
    s.setInt("level2", 1);
    self.pause();
    s.commit();
    if (s.dirty() || s.waiting() || log.errors("is damaged") != 1) fails |= 2;
    return fails;
  });
  ASSERT_TRUE(player.paused());
  EXPECT_TRUE(dir.filesStartingWith("prefs.db.damaged").empty());
  chmod(dir.file().c_str(), 0600);
  player.resume();
  EXPECT_EQ(player.finish(), 0) << "failed checks, as bits";
  auto aside = dir.filesStartingWith("prefs.db.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(readBytes(aside[0]) == garbage);
  PrefStore again;
  ASSERT_TRUE(again.open(dir.file()));
  EXPECT_EQ(again.getInt("level2"), 1);
}

// A store on a read-only file system is read (as an unchanging file when no
// write-ahead log lies beside it, else through a read-only connection that
// sees the log's commits), the run's changes wait in memory and are saved when
// the file system can be written again.
TEST(PrefStoreFault, ReadOnlyMountIsReadAndSavedIntoOnceWritable) {
  if (getuid() != 0) GTEST_SKIP() << "needs root, for a mount namespace of its own";
  struct Case {
    const char* name;
    bool leftLog;  // a run killed after its last commit left the -wal and -shm
  } cases[] = {{"cleanly closed", false}, {"-wal and -shm of a killed run", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreDir dir;
    seed(dir.file());
    if (c.leftLog) {
      FaultChild killed([&](FaultChild&) {
        Log::setEcho(false);
        auto* s = new PrefStore;  // never destroyed: the run ends as if killed
        if (!s->open(dir.file())) return 1;
        s->setInt("NewLevel9", 1);
        s->commit();
        return s->commits() == 1 ? 0 : 2;
      });
      ASSERT_EQ(killed.finish(), 0);
      ASSERT_TRUE(std::filesystem::exists(dir.file().string() + "-wal"));
    }
    FaultChild player([&](FaultChild&) {
      Log::setEcho(false);
      if (!test::mountReadOnly(dir.path())) return test::kCannotMakeFault;
      int fails = 0;
      LogWatch log;
      PrefStore s;
      if (s.open(dir.file())) fails |= kOpened;
      if (log.errors() != 1 || log.errors("read-only") != 1 || log.errors("nothing was moved") != 1) fails |= kLines;
      if (!seedRead(s) || s.getInt("NewLevel9") != (c.leftLog ? 1 : 0)) fails |= kNotRead;
      playDuringTheFault(s);
      s.commit();
      s.update();
      if (!s.dirty() || !s.waiting() || log.errors() != 1) fails |= kSavedEarly;
      if (!test::mountWritable(dir.path())) return fails | kCannotLeave;
      s.commit();
      if (s.dirty() || s.waiting()) fails |= kNotSaved;
      if (mergedWrong(s) != 0) fails |= kNotMerged;
      if (!log.info("can be opened now")) fails |= kNoNews;
      return fails;
    });
    const int status = player.finish();
    if (status == test::kCannotMakeFault) GTEST_SKIP() << "a read-only mount cannot be made here";
    EXPECT_EQ(status, 0) << "failed checks of the player's run, as bits";
    expectEveryValueBack(dir);
    PrefStore again;
    ASSERT_TRUE(again.open(dir.file()));
    EXPECT_EQ(again.getInt("NewLevel9"), c.leftLog ? 1 : 0) << "the commit the killed run left in its log";
  }
}

// A store moved aside is named at every start while it is in the folder, with
// whether it reads as a sound store (an older game moved healthy stores aside
// on passing faults); it is back once it is gone: renamed back, or deleted.
TEST(PrefStoreFault, StoreMovedAsideIsNamedAtEveryStartUntilItIsGone) {
  StoreDir dir;
  const auto sound = dir.path() / "prefs.db.damaged-20260101-120000";
  seed(sound);  // moved aside whole by an older game
  writeBytes(dir.file(), std::string(2048, 'x'));
  {
    PrefStore s;
    ASSERT_TRUE(s.open(dir.file()));  // this one is damaged and moved aside now
    s.setInt("level2", 1);
  }
  auto aside = dir.filesStartingWith("prefs.db.damaged-");
  std::erase(aside, sound);
  ASSERT_EQ(aside.size(), 1u);
  const std::string damaged = aside[0].filename().string();
  for (int start = 0; start < 2; ++start) {
    LogWatch log;
    PrefStore s;
    ASSERT_TRUE(s.open(dir.file()));
    EXPECT_TRUE(
        log.info(damaged + " was moved aside as damaged at an earlier start and is not in use (it does not read"))
        << "start " << start;
    EXPECT_TRUE(log.info(sound.filename().string() +
                         " was moved aside as damaged at an earlier start and is not in use "
                         "(it reads as a sound store of 6 values)"))
        << "start " << start;
    EXPECT_EQ(log.errors(), 0);
  }
  // The player takes the sound one back: its progress is in use and it is no
  // longer named; the damaged one still is, until it is deleted.
  std::filesystem::rename(sound, dir.file());
  {
    LogWatch log;
    PrefStore s;
    ASSERT_TRUE(s.open(dir.file()));
    EXPECT_TRUE(seedRead(s));
    EXPECT_FALSE(log.info(sound.filename().string()));
    EXPECT_TRUE(log.info(damaged));
  }
  std::filesystem::remove(aside[0]);
  LogWatch log;
  PrefStore s;
  ASSERT_TRUE(s.open(dir.file()));
  EXPECT_FALSE(log.info("moved aside")) << "nothing is named once every store moved aside is gone";
}

// The file URI of a read-only connection: a file name with characters that a
// URI gives a meaning to is still the file, and adds no parameter.
TEST(PrefStoreFault, ReadOnlyReadOfAFileWhoseNameLooksLikeAUri) {
  StoreDir dir;
  const auto file = dir.path() / "prefs?mode=memory&x=%41#y.db";
  seed(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    PrefStore s;
    EXPECT_FALSE(s.open(file));  // another program is writing: read through a read-only connection
    EXPECT_TRUE(s.waiting());
    EXPECT_TRUE(seedRead(s));
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  PrefStore again;
  ASSERT_TRUE(again.open(file));
  EXPECT_TRUE(seedRead(again));
}

}  // namespace
}  // namespace eng
