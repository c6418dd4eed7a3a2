// docs/scripts.md, the index of the game's scripts, is what `bus-game
// --list-types` writes from the registry: it may not go stale, and every type
// in it is bound in its own class's file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameRegistry.h"
#include "app/ScriptIndex.h"
#include "platform/core/Registry.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(BUS_ASSET_DIR).parent_path();

std::string readWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs bus-game --list-types FILE; returns its exit status, `output` gets its terminal lines.
int listTypes(const fs::path& file, std::string& output) {
  const fs::path log = fs::temp_directory_path() / ("list-types-" + std::to_string(getpid()) + ".log");
  const std::string cmd =
      std::string(BUS_GAME_EXE) + " --list-types '" + file.string() + "' > '" + log.string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  output = readWhole(log);
  fs::remove(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first line where two texts differ, for the failure message.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int n = 1;; ++n) {
    bool ga = static_cast<bool>(std::getline(sa, la)), gb = static_cast<bool>(std::getline(sb, lb));
    if (!ga && !gb) return "none";
    if (!ga || !gb || la != lb)
      return "line " + std::to_string(n) + ":\n  committed: " + (ga ? la : "(end)") +
             "\n  listing:   " + (gb ? lb : "(end)");
  }
}

}  // namespace

TEST(ScriptIndex, TheCommittedFileIsWhatTheListingWrites) {
  const fs::path out = fs::temp_directory_path() / ("scripts-" + std::to_string(getpid()) + ".md");
  std::string output;
  ASSERT_EQ(listTypes(out, output), 0) << output;
  const std::string listing = readWhole(out);
  fs::remove(out);
  EXPECT_NE(output.find("wrote "), std::string::npos) << output;
  const std::string committed = readWhole(kRoot / "docs" / "scripts.md");
  EXPECT_TRUE(committed == listing)
      << "docs/scripts.md is stale: write it again with `build/release/src/bus-game --list-types` and commit it; first "
         "difference at "
      << firstDifference(committed, listing);
}

TEST(ScriptIndex, AFileThatCannotBeWrittenIsAnErrorLine) {
  std::string output;
  EXPECT_EQ(listTypes("/nonexistent-folder/scripts.md", output), 1);
  EXPECT_NE(output.find("--list-types: cannot write /nonexistent-folder/scripts.md"), std::string::npos) << output;
}

// A type or static registered from a folder's list file instead of its own
// class's bind would name register.cpp (or no file) in the index.
TEST(ScriptIndex, EveryTypeAndStaticIsBoundInItsOwnClassFile) {
  app::registerGame();
  const eng::Registry& reg = eng::Registry::get();
  const fs::path src = kRoot / "src";
  ASSERT_GT(reg.typeNames().size(), 100u);
  for (const std::string& name : reg.typeNames()) {
    const eng::TypeInfo* t = reg.find(name);
    ASSERT_NE(t, nullptr);
    SCOPED_TRACE(name + " in " + t->file);
    ASSERT_FALSE(t->file.empty());
    EXPECT_TRUE(fs::path(t->file).is_relative());
    EXPECT_TRUE(fs::exists(src / t->file));
    EXPECT_NE(fs::path(t->file).filename().string().rfind("register", 0), 0u);
    EXPECT_NE(readWhole(src / t->file).find("::bind(eng::Registry& reg)"), std::string::npos);
    for (const eng::FieldInfo& f : t->fields) EXPECT_FALSE(f.type.empty()) << f.name;
  }
  for (const std::string& name : reg.staticNames()) {
    const eng::StaticField* f = reg.findStatic(name);
    ASSERT_NE(f, nullptr);
    SCOPED_TRACE(name + " in " + f->file);
    EXPECT_TRUE(fs::exists(src / f->file));
    EXPECT_NE(fs::path(f->file).filename().string().rfind("register", 0), 0u);
    EXPECT_FALSE(f->type.empty());
  }
}

// What the index says of two scripts whose bindings are known: the file, the
// header's purpose, the fields with their types, the operations with their
// argument and result.
TEST(ScriptIndex, AnEntryNamesFileFieldsAndOperations) {
  app::registerGame();
  const std::string index = app::scriptIndex(kRoot);
  auto entry = [&](const std::string& name) {
    auto at = index.find("\n### " + name + "\n");
    if (at == std::string::npos) return std::string();
    return index.substr(at, index.find("\n### ", at + 1) - at);
  };
  const std::string game = entry("GameControl");
  ASSERT_FALSE(game.empty());
  EXPECT_NE(game.find("`missions/GameControl.cpp` (`missions/GameControl.h`): the controller of the route mission"),
            std::string::npos)
      << game;
  EXPECT_NE(game.find("| `timer` | `float` |"), std::string::npos) << game;
  EXPECT_NE(game.find("| `pauseDia` | `GameObject` |"), std::string::npos) << game;
  EXPECT_NE(game.find("`pause()`"), std::string::npos) << game;
  EXPECT_NE(game.find("Routines: `AdsLoadingoff`, `loadNext`, `pauseLater`."), std::string::npos) << game;

  const std::string quality = entry("QualitySetting");
  EXPECT_NE(quality.find("`SetQuality(int)`"), std::string::npos) << quality;
  EXPECT_NE(quality.find("`GetQuality() → int`"), std::string::npos) << quality;

  const std::string button = entry("Button");
  EXPECT_NE(button.find("Base: `Selectable`."), std::string::npos) << button;
  EXPECT_NE(entry("Graphic").find("Not added on its own"), std::string::npos);

  EXPECT_NE(index.find("| `GameControl.isTimer` | `bool` | `state/SharedStatics.cpp` |"), std::string::npos);
  EXPECT_NE(index.find("- `routeLevel`\n"), std::string::npos);
}
