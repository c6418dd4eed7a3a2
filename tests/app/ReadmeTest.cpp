// The README is where a newcomer starts: it names every option the game's
// --help lists and every document in docs/, so neither can be added unseen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, which the test's first assertion on the
// README catches.
std::string readWhole(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string helpText() {
  std::string out;
  // The pipe carries standard output only, so help printed to standard error would leave the text
  // empty.
  FILE* p = popen((std::string(BUS_GAME_EXE) + " --help").c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

}  // namespace

TEST(Readme, NamesEveryOptionAndEveryDocument) {
  const fs::path root = fs::path(BUS_ASSET_DIR).parent_path();
  const std::string readme = readWhole(root / "README.md");
  ASSERT_FALSE(readme.empty());

  const std::string help = helpText();
  std::set<std::string> options;
  // The group leaves out the space or comma before the option, so " --lang" yields "--lang"; the
  // set then merges repeats.
  const std::regex option(R"((?:^|[ ,])(--[a-z][a-z-]*))");
  for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) options.insert((*it)[1]);
  options.erase("--help");
  // Without a minimum, an empty help text would leave nothing to look for and the loop below would
  // pass.
  ASSERT_GE(options.size(), 5u) << help;
  for (const std::string& o : options)
    EXPECT_NE(readme.find("`" + o), std::string::npos) << o << " is not in the README";

  size_t docs = 0;
  for (const auto& e : fs::directory_iterator(root / "docs")) {
    if (e.path().extension() != ".md") continue;
    // Counted so that a folder without .md files fails at the end.
    ++docs;
    const std::string name = "docs/" + e.path().filename().string();
    EXPECT_NE(readme.find(name), std::string::npos) << name << " is not in the README";
  }
  EXPECT_GT(docs, 0u);
}
