// The language of the game's texts: the system's at a first start, the
// player's choice saved under "Language" and brought back at the next start,
// a run's --lang that saves nothing, and the language applied again as every
// scene starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/GameApp.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Strings.h"
#include "platform/ui/Text.h"
#include "state/Language.h"
#include "state/LanguageSetting.h"
#include "state/PlayerSettings.h"

namespace {

namespace fs = std::filesystem;

// Sets (or clears, with nullptr) an environment variable for one test.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct LanguageTest : ::testing::Test {
  fs::path dir;
  std::unique_ptr<app::GameApp> game;
  void SetUp() override {
    eng::Log::setEcho(std::getenv("BUS_TEST_ECHO") != nullptr);
    dir = fs::temp_directory_path() / ("bus-lang-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override {
    game.reset();
    state::lang::clearRunLanguage();
    state::lang::setSystemLocales({});
    fs::remove_all(dir);
  }
  // A start of the game in the test's data folder (the store kept between starts).
  void start(const std::string& runLang = "", const std::string& saved = "") {
    game.reset();
    if (!saved.empty()) {
      startGame("");
      eng::Prefs::setString(state::lang::kKey, saved);
      game.reset();
    }
    startGame(runLang);
  }
  void startGame(const std::string& runLang) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.host = "none";
    o.startScene = "mainMenu";
    o.lang = runLang;
    game = std::make_unique<app::GameApp>(o);
    ASSERT_TRUE(game->start());
  }
  void load(const std::string& scene) {
    eng::World::loadScene(scene);
    game->frame(1.0 / 60);
    game->frame(1.0 / 60);
  }
};

TEST_F(LanguageTest, TheSystemsLanguageTheSavedChoiceAndTheRunsLanguage) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* saved;    // "" none
    const char* runLang;  // --lang, "" none
    const char* shown;
  };
  const Case cases[] = {
      {nullptr, nullptr, "zh_CN.UTF-8", "", "", "zh-Hans"},  // a Chinese system, first start
      {nullptr, nullptr, "en_US.UTF-8", "", "", "en"},
      {nullptr, nullptr, "de_DE.UTF-8", "", "", "en"},             // a language the game lacks: English
      {nullptr, nullptr, nullptr, "", "", "en"},                   // no locale at all
      {"zh_CN.UTF-8", nullptr, "en_US.UTF-8", "", "", "zh-Hans"},  // LC_ALL overrides LANG
      {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", "", "", "zh-Hans"},  // and so does LC_MESSAGES
      {"C", nullptr, "zh_CN.UTF-8", "", "", "zh-Hans"},            // "C" names no language: the next one counts
      {nullptr, nullptr, "zh_CN.UTF-8", "en", "", "en"},           // the saved choice beats the system
      {nullptr, nullptr, "en_US.UTF-8", "zh-Hans", "", "zh-Hans"},
      {nullptr, nullptr, "en_US.UTF-8", "zh-Hans", "en", "en"},  // --lang beats the saved choice
      {nullptr, nullptr, "en_US.UTF-8", "", "zh-Hans", "zh-Hans"},
      {nullptr, nullptr, "zh_CN.UTF-8", "Klingon", "", "zh-Hans"},  // a damaged saved value: the system's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang ? c.lang : "-") + " saved " + c.saved + " --lang " + c.runLang);
    EnvVar a("LC_ALL", c.lcAll), m("LC_MESSAGES", c.lcMessages), l("LANG", c.lang);
    fs::remove_all(dir);
    start(c.runLang, c.saved);
    if (HasFatalFailure()) return;
    EXPECT_EQ(eng::Strings::current(), c.shown);
    // Nothing but the player's own choice is saved: neither the system's nor --lang.
    EXPECT_EQ(eng::Prefs::getString(state::lang::kKey), c.saved);
    load("ModeSelection");
    EXPECT_EQ(eng::Strings::current(), c.shown) << "after a scene change";
  }
}

TEST_F(LanguageTest, AChoiceIsShownAtOnceSavedAndBroughtBack) {
  EnvVar a("LC_ALL", nullptr), m("LC_MESSAGES", nullptr), l("LANG", "en_US.UTF-8");
  start();
  ASSERT_EQ(eng::Strings::current(), "en");
  eng::Text label;
  label.text = "Settings";
  state::LanguageSetting row;
  row.SetLanguage("zh-Hans");
  EXPECT_EQ(label.shown(), "\xE8\xAE\xBE\xE7\xBD\xAE") << "shown at once";
  EXPECT_EQ(row.GetLanguage(), "zh-Hans");
  EXPECT_EQ(eng::Prefs::getString(state::lang::kKey), "zh-Hans");
  // A code the game does not have: refused, nothing changes.
  const size_t logAt = eng::Log::size();
  row.SetLanguage("fr");
  EXPECT_EQ(eng::Strings::current(), "zh-Hans");
  EXPECT_EQ(eng::Prefs::getString(state::lang::kKey), "zh-Hans");
  EXPECT_TRUE(eng::Log::contains("language \"fr\" is not en or zh-Hans; unchanged", logAt));
  // The names the row shows, each in its own language.
  ASSERT_EQ(row.Languages(), (std::vector<std::string>{"en", "zh-Hans"}));
  EXPECT_EQ(row.LanguageName("en"), "English");
  EXPECT_EQ(row.LanguageName("zh-Hans"), "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87");

  // The next start brings the choice back; a choice made during a --lang run
  // ends that run's language.
  start();
  EXPECT_EQ(eng::Strings::current(), "zh-Hans");
  start("en");
  EXPECT_EQ(eng::Strings::current(), "en");
  state::lang::choose("zh-Hans");
  load("ModeSelection");
  EXPECT_EQ(eng::Strings::current(), "zh-Hans");
  // A settings row may save through the player's settings themselves: shown at once too.
  ASSERT_TRUE(state::settings::setLanguage("en"));
  EXPECT_EQ(eng::Strings::current(), "en");
  EXPECT_EQ(label.shown(), "Settings");
}

TEST_F(LanguageTest, EverySceneAppliesTheSavedLanguageAsItStarts) {
  EnvVar a("LC_ALL", nullptr), m("LC_MESSAGES", nullptr), l("LANG", "en_US.UTF-8");
  start();
  const std::pair<const char*, const char*> steps[] = {
      {"zh-Hans", "ModeSelection"}, {"en", "garage"}, {"zh-Hans", "GamePlayScene"}, {"", "mainMenu"}};
  for (const auto& [saved, scene] : steps) {
    eng::Prefs::setString(state::lang::kKey, saved);  // written behind the game's back (another screen, a test tool)
    load(scene);
    EXPECT_EQ(eng::Strings::current(), std::string(*saved ? saved : "en")) << scene;
  }
}

}  // namespace
