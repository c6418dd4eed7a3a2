// A data folder that cannot be made does not stop the game: it plays on a
// store in memory, says so once, and saves into the folder once it can be made
// during the run, so the next start has every value back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/DataDir.h"
#include "app/GameApp.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/FaultChild.h"
#include "platform/store/PrefStore.h"
#include "platform/store/StoreTestDir.h"

namespace {

namespace fs = std::filesystem;
using eng::test::FaultChild;

enum : int {
  kNoStart = 1,    // start() failed
  kNoMenu = 2,     // the boot scene did not lead to the main menu
  kLines = 4,      // not one line about the folder, or other error lines
  kNotPlayed = 8,  // the boot scene's write is not in the store, or it has a file
  kNotSaved = 16,  // the folder could be made, yet the store did not save into it
};

struct Unmakeable {
  const char* name;
  bool readOnlyHome;     // else: a file where the folder or one of its parents belongs
  const char* dataDir;   // under the test folder (empty: the default folder under $HOME)
  const char* inTheWay;  // the file in the way, under the test folder
};

TEST(DataDir, UnmakeableFolderPlaysInMemoryAndSavesOnceItCanBeMade) {
  const Unmakeable cases[] = {
      {"a file in its place", false, "data", "data"},
      {"a file in place of its parent", false, "plain/bus-game", "plain"},
      {"read-only home", true, "", nullptr},
  };
  for (const Unmakeable& c : cases) {
    SCOPED_TRACE(c.name);
    eng::test::StoreDir dir;
    const fs::path home = dir.path() / "home";
    fs::create_directories(home);
    const fs::path data = c.readOnlyHome ? home / ".local" / "share" / "bus-game" : dir.path() / c.dataDir;
    if (c.inTheWay) eng::test::writeBytes(dir.path() / c.inTheWay, "not a folder");

    FaultChild player([&](FaultChild& self) {
      eng::Log::setEcho(false);
      if (c.readOnlyHome) {
        if (getuid() != 0 || !eng::test::mountReadOnly(home)) return eng::test::kCannotMakeFault;
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
      }
      int fails = 0;
      eng::test::LogWatch log;
      app::Options o;
      o.headless = true;
      if (!c.readOnlyHome) o.dataDir = data.string();
      app::GameApp game(o);
      if (!game.start()) return int{kNoStart};
      for (int i = 0; i < 130; ++i) game.frame(1.0 / 30);
      if (eng::World::sceneName() != "mainMenu") fails |= kNoMenu;
      if (log.errors("cannot make the folder") != 1 || log.errors() != 1) fails |= kLines;
      if (game.store().getInt("Sound") != 1 || !game.store().waiting()) fails |= kNotPlayed;
      game.store().setInt("coins", 4242);
      self.pause();  // the test takes the file out of the way
      if (c.readOnlyHome && !eng::test::mountWritable(home)) return fails | kNotSaved;
      // The store tries its folder again about once a second of play.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while ((game.store().waiting() || game.store().dirty()) && std::chrono::steady_clock::now() < until) {
        game.frame(1.0 / 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (game.store().waiting() || game.store().dirty() || log.errors() != 1) fails |= kNotSaved;
      game.shutdown();
      if (fails)
        for (const auto& l : eng::Log::lines(0))
          if (l.error) std::cerr << "error line of the game's run: " << l.text << "\n";
      return fails;
    });
    ASSERT_TRUE(player.paused()) << "the game's run ended early, status " << player.finish();
    if (c.inTheWay) fs::remove(dir.path() / c.inTheWay);
    player.resume();
    const int status = player.finish();
    if (status == eng::test::kCannotMakeFault) {
      std::cout << "[  SKIPPED ] " << c.name << ": a read-only mount cannot be made here\n";
      continue;
    }
    EXPECT_EQ(status, 0) << "failed checks of the game's run, as bits";

    eng::PrefStore again;
    ASSERT_TRUE(again.open(data / "prefs.sqlite"));
    EXPECT_EQ(again.getInt("Sound"), 1) << "the boot scene's write";
    EXPECT_EQ(again.getInt("coins"), 4242);
  }
}

TEST(DataDir, RefusesTheSourceTreeOnly) {
  eng::test::StoreDir dir;
  eng::test::writeBytes(dir.path() / "file", "x");
  auto inFile = app::resolveDataDir((dir.path() / "file" / "bus-game").string());
  ASSERT_TRUE(inFile.has_value());
  EXPECT_FALSE(inFile->made);
  auto fine = app::resolveDataDir((dir.path() / "ok").string());
  ASSERT_TRUE(fine.has_value());
  EXPECT_TRUE(fine->made);
  EXPECT_TRUE(fs::is_directory(dir.path() / "ok"));
  const fs::path inSources = fs::path(__FILE__).parent_path() / "data";
  if (app::insideSourceTree(inSources)) {
    EXPECT_FALSE(app::resolveDataDir(inSources.string()).has_value());
    EXPECT_FALSE(fs::exists(inSources));
  }
}

}  // namespace
