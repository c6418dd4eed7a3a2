// The desktop's opener: which addresses go out, and that an address reaches the
// opener program as one argument, untouched by any shell.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/ApplicationUrlOpener.h"

namespace {

namespace fs = std::filesystem;

// The near misses carry the rule. An upper-case scheme, a missing host, and a space or line break
// anywhere in the address are refused, while shell characters such as $ and ; pass.
TEST(UrlOpener, OnlyWebAddressesWithAHostGoOut) {
  struct Case {
    const char* url;
    bool web;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"https://example.org/a?b=1&c=$(id);id", true},  // odd, but only ever one argument
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-h", false},
      {"--help https://example.org", false},
      {"HTTPS://example.org", false},
      {"https://", false},
      {"https:///etc", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nrm", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::UrlOpener::isWebAddress(c.url), c.web) << c.url;
}

// Points BUS_URL_OPENER at a script of the test's own, so what was started can be read from the
// file the script leaves.
class OpenerProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's directory.
    dir = fs::temp_directory_path() / ("bus-opener-" + std::to_string(::getpid()));
    // Ids are reused, and an args file left by an earlier run would look like a call made by this
    // one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A stand-in for the desktop's opener: it writes each argument on a line.
    const fs::path script = dir / "opener";
    // The script fills args.tmp and then renames it, so args exists only once it is complete and
    // argsSeen cannot read half of it. The temporary stream closes at the end of the statement,
    // before the script can be run.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << (dir / "args.tmp").string() << "'\nmv '" << (dir / "args.tmp").string() << "' '"
                          << (dir / "args").string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    ::setenv("BUS_URL_OPENER", script.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("BUS_URL_OPENER");
    fs::remove_all(dir);
  }
  // The arguments the opener got, once it has written them (empty if it never ran).
  std::string argsSeen() {
    // The opener is a process of its own, so its file is polled for, up to 500 x 10 ms = 5 s.
    for (int i = 0; i < 500 && !fs::exists(dir / "args"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir / "args");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir;
};

TEST_F(OpenerProgram, GetsTheAddressAsItsOneArgumentAndNoShellRunsIt) {
  const std::string marker = (dir / "ran").string();
  const std::string url =
      "https://example.org/a?b=1&c=$(touch%20" + marker + ");touch%20" + marker + "`touch%20" + marker + "`";
  std::string why;
  ASSERT_TRUE(eng::UrlOpener::open(url, &why)) << why;
  // One line is written for each argument, so the address plus a single newline shows both that
  // there was one argument and that no character changed.
  EXPECT_EQ(argsSeen(), url + "\n");
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(OpenerProgram, RefusedAddressesAndMissingProgramsStartNothing) {
  std::string why;
  EXPECT_FALSE(eng::UrlOpener::open("file:///etc/passwd", &why));
  EXPECT_NE(why.find("only http and https"), std::string::npos) << why;
  ::setenv("BUS_URL_OPENER", (dir / "no-such-opener").c_str(), 1);
  why.clear();
  // A program that cannot be started is reported by open itself, with its name in the reason.
  EXPECT_FALSE(eng::UrlOpener::open("https://example.org", &why));
  EXPECT_NE(why.find("no-such-opener"), std::string::npos) << why;
  EXPECT_FALSE(fs::exists(dir / "args"));
}

TEST_F(OpenerProgram, WithoutAHandlerAnAddressIsRecordedAndNothingRuns) {
  eng::Application::setURLHandler(nullptr);  // tests and automation: no desktop opener
  // The list may already hold addresses from other tests, so only its growth is checked.
  const size_t before = eng::Application::openedURLs().size();
  eng::Application::openURL("https://example.org/more");
  ASSERT_EQ(eng::Application::openedURLs().size(), before + 1);
  EXPECT_EQ(eng::Application::openedURLs().back(), "https://example.org/more");
  // Leaves a wrongly started script time to write its file before the file's absence is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(dir / "args"));
}

}  // namespace
