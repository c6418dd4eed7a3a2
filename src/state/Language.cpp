#include "state/Language.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Strings.h"
#include "state/PlayerSettings.h"

namespace state::lang {

namespace {

std::string gRun;                   // --lang of this run
std::vector<std::string> gLocales;  // the window's, best first

}  // namespace

bool setRunLanguage(const std::string& code) {
  if (!eng::Strings::known(code)) {
    eng::Log::error("--lang " + code + ": no such language (en or zh-Hans)");
    return false;
  }
  gRun = code;
  return true;
}

void clearRunLanguage() { gRun.clear(); }

void setSystemLocales(const std::vector<std::string>& locales) { gLocales = locales; }

std::string systemLanguage() {
  for (const std::string& l : gLocales) {
    const std::string code = eng::Strings::fromLocale(l);
    if (!code.empty()) return code;
  }
  // The usual order of the environment: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    const std::string code = eng::Strings::fromLocale(v);
    if (!code.empty()) return code;
  }
  return eng::Strings::kEnglish;
}

std::string saved() { return state::settings::language(); }

void install() {
  static bool done = false;
  if (done) return;
  done = true;
  // The start of a scene applies the saved settings: the language that applies
  // now (a run's --lang still holds then).
  state::settings::setLanguageSwitch([](const std::string&) { apply(); });
  // A choice of the player's (the settings dialog) is shown at once and ends the run's --lang.
  state::settings::addListener([](const std::string& key) {
    if (key != state::settings::LanguageKey) return;
    clearRunLanguage();
    apply();
  });
}

std::string wanted() {
  if (!gRun.empty()) return gRun;
  const std::string s = saved();
  return s.empty() ? systemLanguage() : s;
}

void apply() {
  const std::string w = wanted();
  // English that was never looked up yet is read at its first lookup; a
  // table that could not be read is tried again.
  if (w != eng::Strings::current() || (eng::Strings::loaded() && eng::Strings::table().entries().empty()))
    eng::Strings::use(w);
}

bool choose(const std::string& code) {
  install();
  return state::settings::setLanguage(code) && eng::Strings::current() == code;
}

}  // namespace state::lang
