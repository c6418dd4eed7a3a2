// A run of the bot (--autoplay, --demo) keeps its saves out of the player's
// save folder: a scratch folder under the temporary folder, gone at the end,
// unless --data-dir names one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/store/PrefStore.h"

namespace fs = std::filesystem;

namespace {

// mkdtemp writes the final name over the X's in place, so it needs a writable buffer and not a
// literal. The result is copied into the returned string before tmpl goes away. The caller removes
// the folder.
std::string makeDir(const char* what) {
  std::string tmpl = std::string("/tmp/bus-game-") + what + "-XXXXXX";
  return mkdtemp(tmpl.data());
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// Runs the real executable with its home and temporary folder pointed at fresh, empty ones, so a
// save in the wrong place can be seen.
TEST(BotSaveFolderProcess, BotRunsSaveIntoAScratchFolderUnlessOneIsGiven) {
  struct Case {
    const char* args;
    bool givenDir;
  } cases[] = {
      {"--headless --autoplay route:1", false},
      {"--headless --demo", false},
      {"--headless --autoplay route:1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.args) + (c.givenDir ? " --data-dir" : ""));
    const fs::path home = makeDir("home"), tmp = makeDir("tmp"), given = makeDir("given");
    // XDG_DATA_HOME is unset because it would take precedence over HOME, and the check on the
    // folder under home would then prove nothing.
    std::string cmd = "env -u XDG_DATA_HOME HOME=" + home.string() + " TMPDIR=" + tmp.string() + " " + BUS_GAME_EXE +
                      " " + c.args + " --host-config splash=false";
    if (c.givenDir) cmd += " --data-dir " + given.string();
    // The error output goes into home and not tmp, since tmp must be found empty after the run.
    cmd += " > /dev/null 2> " + (home / "err.txt").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string err = readAll(home / "err.txt");
    EXPECT_FALSE(fs::exists(home / ".local/share/bus-game")) << "the player's save folder was touched";
    EXPECT_TRUE(fs::is_empty(tmp)) << "the scratch folder outlived the run";
    if (c.givenDir) {
      EXPECT_EQ(err.find("scratch folder"), std::string::npos);
      eng::PrefStore s;
      s.open(given / "prefs.sqlite");
      // The default of -1 tells a missing key from a saved level 1.
      EXPECT_EQ(s.getInt("CurrentLevels", -1), 1) << "the given folder has the bot's level";
    } else {
      EXPECT_NE(err.find("the bot saves into a scratch folder (" + tmp.string()), std::string::npos) << err;
    }
    fs::remove_all(home);
    fs::remove_all(tmp);
    fs::remove_all(given);
  }
}
